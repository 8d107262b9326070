// The draw entry and the per-window draw loop: which functions are drawn,
// the face-capacity warning, a drawing asked for inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "programs/Quillfen/QvxDocument.h"
#include "tests/Quillfen/SurfaceFixture.h"

namespace surfacetest {
namespace {

using namespace quillfen;

// Drives whole drawings through Redraw, FacesBuilt or PrintWindows and then reads three traces
// they leave: the lines on the recording canvas, the texts in warnings_ and the FunctionSampled
// flags of the window. A flag tells that the loop reached a function, even where no face of it was
// drawn.
class DrawLoop : public SurfaceFixture {
 protected:
  // Functions count from 1 and the flags from 0, hence f - 1. The result is ascending, so it
  // compares directly with a literal list.
  std::vector<int> SampledFunctions(int n = 0) {
    std::vector<int> out;
    for (int f = 1; f <= FunctionCount; ++f)
      if (W(n).FunctionSampled[f - 1]) out.push_back(f);
    return out;
  }
  // Clears window 0 alone. Called before a repeated drawing, so that a flag found afterwards was
  // set by that drawing.
  void ClearSampled() { W().FunctionSampled.fill(0); }
};

// Types 0 and 2 depend on the first text alone: Y and Z filled with X empty still count as no
// expression. For types 1 and 3 another text is enough, as the rows with just Z or just Y show.
TEST(FunctionHasExpression, DependsOnTheTypeAndTheTexts) {
  struct Case {
    const char *x, *y, *z;
    int type;
    bool has;
  };
  for (const Case& c :
       {Case{"", "Y", "Z", 0, false}, Case{"X", "", "", 0, true}, Case{"", "Y", "", 2, false},
        Case{"X", "", "", 2, true}, Case{"", "", "Z", 1, true}, Case{"", "", "", 1, false},
        Case{"", "Y", "", 3, true}, Case{"", "", "", 3, false}}) {
    EXPECT_EQ(c.has, FunctionHasExpression(c.x, c.y, c.z, c.type))
        << c.x << "|" << c.y << "|" << c.z << " type " << c.type;
  }
}

TEST_F(DrawLoop, OnlyTheFunctionsThatPassEveryTestAreSampled) {
  struct Case {
    const char* name;
    std::function<void(QuillfenFields&)> setup;
    std::vector<int> sampled;
  };
  const std::vector<Case> cases = {
      {"all", [](QuillfenFields&) {}, {1, 2, 3}},
      {"filter 3", [](QuillfenFields& w) { w.FunctionFilter = 3; }, {3}},
      {"filter 10", [](QuillfenFields& w) { w.FunctionFilter = 10; }, {1, 2, 3}},
      {"shown bytes",
       [](QuillfenFields& w) {
         // The bytes count from 0, so entry 1 shows function 2.
         w.AllFunctionsShown = 0;
         w.FunctionShown[1] = 1;
       },
       {2}},
      {"hidden in paint",
       [](QuillfenFields& w) {
         // In paint mode HiddenInPaint drops function 1, while DrawKind 2 does not hold function 2
         // back. The next case makes the same two settings without paint, and the outcome swaps.
         w.PaintFaces = 1;
         w.Function(1).HiddenInPaint = 1;
         w.Function(2).DrawKind = 2;
       },
       {2, 3}},
      {"hidden in line mode",
       [](QuillfenFields& w) {
         w.Function(1).HiddenInPaint = 1;
         w.Function(2).DrawKind = 2;
       },
       {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table and window for each case keep one setup from leaking into the next, and screen_
    // has to follow the new window. The setup runs after Graph because it changes records that
    // Graph has filled.
    shell::InitWindowTable(shell::WindowTable);
    screen_ = &Open(0);
    for (int f = 1; f <= 3; ++f) Graph(f, "X+Y", 4, 4);
    c.setup(W());
    Redraw("polygon");
    EXPECT_EQ(c.sampled, SampledFunctions());
  }
}

// The 416 floor and axis faces plus 80 x 80 = 6400 exceed the table's 5461. Ignore leaves the
// table full, Cancel goes back to the 416. With both answers the loop stops there, so function 2
// is not sampled.
TEST_F(DrawLoop, TheFullTableWarnsOnceAndIgnoreKeepsItsFaces) {
  SetAxesAndGrid(true, true);
  Graph(1, "X*Y/10", 80, 80);
  Graph(2, "1", 4, 4);
  struct Case {
    platform::BoxResult answer;
    int faces;
  };
  for (const Case& c :
       {Case{platform::BoxResult::Ignore, MaxFaces}, Case{platform::BoxResult::Cancel, 416}}) {
    // Both traces are emptied before FacesBuilt runs the drawing, so the single warning and the
    // single flag belong to this answer.
    warnings_.clear();
    ClearSampled();
    answer_ = c.answer;
    EXPECT_EQ(c.faces, FacesBuilt());
    EXPECT_EQ((std::vector<std::string>{FaceLimitText}), warnings_);
    EXPECT_EQ((std::vector<int>{1}), SampledFunctions());
  }
}

// No face is refused here: functions 1 and 2 fit exactly. The full table alone brings the warning
// and ends the loop before function 3.
TEST_F(DrawLoop, TheWarningComesAlsoWhenTheLastFaceFilledTheTable) {
  SetAxesAndGrid(false, false);
  Graph(1, "X*Y/10", 80, 68);
  Graph(2, "1", 3, 7);  // 5440 + 21 = 5461
  Graph(3, "2", 2, 2);
  answer_ = platform::BoxResult::Ignore;
  EXPECT_EQ(MaxFaces, FacesBuilt());
  EXPECT_EQ(1u, warnings_.size());
  EXPECT_EQ((std::vector<int>{1, 2}), SampledFunctions());
  // One face less and nothing warns.
  Graph(2, "1", 4, 5);
  // Without this the 2 x 2 faces of function 3 would take 5460 to 5464 and warn again.
  F(3).ExpressionX = "";
  warnings_.clear();
  ClearSampled();
  EXPECT_EQ(5440 + 20, FacesBuilt());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(DrawLoop, ADrawingAskedForInsideTheWarningDoesNotStart) {
  SetAxesAndGrid(true, false);
  Graph(1, "X*Y/10", 80, 80);
  testsupport::FakeScreen& other = OpenOther(1);
  // Sixteen faces in the second window are far below the limit, so if the nested call drew, they
  // would show on its canvas.
  Graph(1, "X", 4, 4, "-5", "5", 1);
  int asked = 0;
  duringWarning_ = [&] {
    ++asked;
    plot::DrawWindow(0);
    plot::DrawWindow(1);
  };
  answer_ = platform::BoxResult::Ignore;
  const auto polygons = Redraw("polygon");
  EXPECT_EQ(1, asked);
  // The 92 axis entries take up places in the table but draw lines, so they are missing from the
  // polygon count.
  EXPECT_EQ(MaxFaces - 92, static_cast<int>(polygons.size()));
  EXPECT_TRUE(other.canvas.Lines("polygon").empty());
  EXPECT_TRUE(SampledFunctions(1).empty());
  EXPECT_EQ(0, shell::CurrentWindow);
  // Outside a drawing, window 2 draws as usual.
  duringWarning_ = nullptr;
  EXPECT_EQ(16u, Redraw("polygon", 1).size());
}

TEST_F(DrawLoop, EveryPrintedCopyRunsTheDrawingWithItsWarning) {
  SetAxesAndGrid(true, false);
  Graph(1, "X*Y/10", 80, 80);
  answer_ = platform::BoxResult::Cancel;
  plot::PrintWindows(1, 1, 2, 100, false, false);
  EXPECT_EQ(2u, warnings_.size());
  // Stops here on a wrong count, since the loop below would check nothing if there were no
  // documents.
  ASSERT_EQ(2u, printer_->Documents().size());
  for (const auto& doc : printer_->Documents()) {
    // Cancel leaves the floor and axes: no function face reaches the page.
    EXPECT_EQ(0, std::count_if(doc.Log.begin(), doc.Log.end(),
                               [](const std::string& l) { return l.rfind("polygon", 0) == 0; }));
    // The axis lines prove that the page was drawn; an empty page would also have no polygons.
    EXPECT_GT(std::count_if(doc.Log.begin(), doc.Log.end(),
                            [](const std::string& l) { return l.rfind("line", 0) == 0; }),
              50);
  }
}

TEST_F(DrawLoop, AWindowWithAFunctionInItsRecordDrawsTheSurface) {
  Graph(1, "SIN(X)*COS(Y)", 20, 20);
  const auto polygons = Redraw("polygon");
  EXPECT_EQ(400u, polygons.size());
  EXPECT_EQ(1, screen_->copies);
  // Numbers and letters over the faces: they come after the last polygon.
  const auto& log = screen_->canvas.Log();
  auto lastPolygon = std::find_if(log.rbegin(), log.rend(),
                                  [](const std::string& l) { return l.rfind("polygon", 0) == 0; });
  auto lastText = std::find_if(log.rbegin(), log.rend(),
                               [](const std::string& l) { return l.rfind("text", 0) == 0; });
  // Both distances are counted from the end of the log, so the smaller one is the later line. A
  // log without text gives the full length and fails.
  EXPECT_LT(lastText - log.rbegin(), lastPolygon - log.rbegin());
}

TEST_F(DrawLoop, RotationsDrawTheirSurfacesWithFaces) {
  SetAxesAndGrid(false, false);
  for (const int type : {RotationX, RotationY}) {
    SCOPED_TRACE(type);
    FunctionRecord& f = F(1);
    f.FunctionType = static_cast<std::int16_t>(type);
    f.ExpressionX = "1+X^2/4";
    f.DomainMinS = "-4";
    f.DomainMaxS = "4";
    f.DivisionsS = 8;
    f.DivisionsT = 12;
    // One face a cell: the whole surface lies in the box.
    for (const std::uint8_t paint : {0, 1}) {
      W().PaintFaces = paint;
      // The pass before leaves the cut on, which would spoil the count of 8 x 12 = 96.
      W().CutByPlane = 0;
      const auto polygons = Redraw("polygon");
      EXPECT_EQ(96u, polygons.size()) << "paint " << int{paint};
      if (paint) {
        // Lit from one side, the faces round the axis are shaded apart.
        const auto brushes = screen_->canvas.Lines("brush");
        EXPECT_GT(std::set<std::string>(brushes.begin(), brushes.end()).size(), 4u);
      }
      // The cut keeps the half towards the viewer.
      W().CutByPlane = 1;
      const auto cut = Redraw("polygon");
      EXPECT_GT(cut.size(), 0u);
      EXPECT_LT(cut.size(), polygons.size());
    }
  }
}

// The document beside the tests, written by the program's save: one window
// with a surface of each rotation.
TEST_F(DrawLoop, TheRevolutionDocumentDrawsBothSurfaces) {
  const std::string path =
      (std::filesystem::path(__FILE__).parent_path() / "data" / "revolution.qvx").string();
  DocumentImage image;
  ASSERT_TRUE(ReadDocumentFile(path, image).Ok);
  // The next line dereferences the first window, so a failed read or another count has to end the
  // test before it.
  ASSERT_EQ(image.WindowCount(), 1);
  TakeOverWindow(*image.Windows[0], R());
  EXPECT_EQ(F(1).FunctionType, RotationX);
  EXPECT_EQ(F(2).FunctionType, RotationY);
  SetAxesAndGrid(false, false);
  // One face a cell: 384 for the first surface and 192 for the second, 576 together.
  EXPECT_EQ(Redraw("polygon").size(), 16u * 24 + 8u * 24);
  EXPECT_EQ(SampledFunctions(), (std::vector<int>{1, 2}));
}

TEST_F(DrawLoop, NothingShownDrawsNothingOfItsOwn) {
  SetAxesAndGrid(false, false);
  Redraw("polygon");
  for (const std::string& l : screen_->canvas.Primitives()) {
    EXPECT_EQ(0u, l.rfind("rect", 0)) << l;  // only the engine's background
  }
}

TEST_F(DrawLoop, CutByPlaneChoosesTheCuttingDrawingAtEveryDrawing) {
  Graph(1, "X/4", 10, 10);
  const std::size_t plain = Redraw("polygon").size();
  EXPECT_EQ(100u, plain);
  W().CutByPlane = 1;  // the default plane x' = 0 keeps the half towards the viewer
  const auto cut = Redraw("polygon");
  EXPECT_LT(cut.size(), plain);
  EXPECT_GT(cut.size(), 0u);
  // The full 100 faces must return, so a cut drawing may leave nothing behind that affects the
  // next one.
  W().CutByPlane = 0;
  EXPECT_EQ(plain, Redraw("polygon").size());
}

TEST_F(DrawLoop, APlaneWithoutANormalDrawsOnlyTheFloor) {
  SetAxesAndGrid(true, true);
  Graph(1, "X/4", 10, 10);
  W().CutByPlane = 1;
  // With all three coefficients zero there is no direction to cut along, whatever PlaneD holds.
  // The function is not even sampled, and the 416 floor and axis faces remain; they draw no
  // polygons.
  W().PlaneA = W().PlaneB = W().PlaneC = 0;
  W().PlaneD = 3;
  const auto polygons = Redraw("polygon");
  EXPECT_TRUE(polygons.empty());
  EXPECT_TRUE(SampledFunctions().empty());
  EXPECT_EQ(416, FacesBuilt(true));
}

}  // namespace
}  // namespace surfacetest
