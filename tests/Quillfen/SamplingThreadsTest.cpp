// Two windows' functions sampled on two threads at once, each in a place of
// its own, give the grids that one thread gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include "programs/Quillfen/FormulaCells.h"
#include "programs/Quillfen/Sampling.h"
#include "tests/Quillfen/QuillfenFixture.h"

namespace {

using namespace quillfen;

bool SameGrids(const SampledGrids& a, const SampledGrids& b) {
  return std::memcmp(&a, &b, sizeof(SampledGrids)) == 0;
}

// One window's sampling: its own cells, generator and grids.
struct Worker {
  QuillfenFields* Window = nullptr;
  CellTable Cells;
  std::uint32_t Seed = 0;
  std::unique_ptr<SampledGrids> Grids = std::make_unique<SampledGrids>();

  bool Run(std::uint32_t seed) {
    Seed = seed;
    Cells = CellTable{};
    *Grids = SampledGrids{};
    return SampleFunction(*Window, 1, *Grids, SamplingPlace{Cells, Seed});
  }
};

class SamplingThreads : public testsupport::QuillfenFixture {
 protected:
  void SetUp() override {
    QuillfenFixture::SetUp();
    // A surface over a variable of the window, with math errors on a line.
    FunctionRecord& g = Function(1, 0);
    g.FunctionType = GraphXY;
    g.ExpressionX = "A*SIN(X)*COS(Y)+1/(X-Y)";
    g.DomainMinS = g.DomainMinT = "-3";
    g.DomainMaxS = g.DomainMaxT = "3";
    g.DivisionsS = g.DivisionsT = 80;
    Window(0).VariableValues[RowOfLetter('A')] = 2.5;
    // A parametric surface with RANDOM, whose generator is the place's.
    FunctionRecord& p = Function(1, 1);
    p.FunctionType = Parametric;
    p.ExpressionX = "S*COS(T)";
    p.ExpressionY = "S*SIN(T)";
    p.ExpressionZ = "SQRT(S)+RANDOM/10";
    p.DomainMinS = "0";
    p.DomainMaxS = "8";
    p.DomainMinT = "0";
    p.DomainMaxT = "2*PI";
    p.DivisionsS = p.DivisionsT = 80;
  }
};

TEST_F(SamplingThreads, TwoWindowsOnTwoThreadsGiveTheOneThreadGrids) {
  Worker a, b;
  a.Window = &Window(0);
  b.Window = &Window(1);
  ASSERT_TRUE(a.Run(11));
  ASSERT_TRUE(b.Run(22));
  const SampledGrids expectedA = *a.Grids;
  const SampledGrids expectedB = *b.Grids;
  const std::uint32_t seedAfterB = b.Seed;
  ASSERT_NE(seedAfterB, 22u);  // RANDOM advanced the place's generator
  EXPECT_EQ(a.Cells.Cells[CellX].Kind, CellKind::Number);

  // The program's cells and generator are not a sampling's place.
  const std::uint32_t shared = shell::RandSeed;
  for (int round = 0; round < 20; ++round) {
    bool okA = false, okB = false;
    std::thread ta([&] { okA = a.Run(11); });
    std::thread tb([&] { okB = b.Run(22); });
    ta.join();
    tb.join();
    ASSERT_TRUE(okA && okB);
    ASSERT_TRUE(SameGrids(*a.Grids, expectedA)) << "round " << round;
    ASSERT_TRUE(SameGrids(*b.Grids, expectedB)) << "round " << round;
    ASSERT_EQ(b.Seed, seedAfterB);
  }
  EXPECT_EQ(shell::RandSeed, shared);
  EXPECT_EQ(FormulaSlot.Cells[CellX].Kind, CellKind::Empty);
  EXPECT_EQ(FormulaSlot.Cells[CellS].Kind, CellKind::Empty);
}

// The program's place is the program's cells: what the single-threaded
// sampling leaves there is the same as what a place of its own holds.
TEST_F(SamplingThreads, TheProgramsPlaceHoldsWhatAPlaceOfItsOwnHolds) {
  Worker a;
  a.Window = &Window(0);
  ASSERT_TRUE(a.Run(5));
  auto grids = std::make_unique<SampledGrids>();
  ASSERT_TRUE(SampleFunction(Window(0), 1, *grids));
  EXPECT_TRUE(SameGrids(*grids, *a.Grids));
  for (int row : {BoundCell, ExpressionCell, CellX, CellY}) {
    EXPECT_EQ(FormulaSlot.Cells[static_cast<std::size_t>(row)].Kind,
              a.Cells.Cells[static_cast<std::size_t>(row)].Kind);
    EXPECT_EQ(FormulaSlot.Cells[static_cast<std::size_t>(row)].Value,
              a.Cells.Cells[static_cast<std::size_t>(row)].Value);
  }
}

}  // namespace
