#pragma once

// The 3D graph program's drawing on recording screens: its record defaults
// in the window table, its draw entry in the engine, no widget. The
// warning's box answers from a script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/Quillfen/CuttingPlane.h"
#include "programs/Quillfen/DrawLoop.h"
#include "programs/Quillfen/FaceTables.h"
#include "programs/Quillfen/Figure.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/SurfaceFaces.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"
#include "shared/plot/WindowDrawing.h"
#include "tests/support/ProgramEngineFixture.h"

namespace surfacetest {

class SurfaceFixture : public testsupport::ProgramEngineFixture {
 protected:
  void SetUp() override {
    ProgramEngineFixture::SetUp();
    shell::ProgramFolder = "/opt/quillfen/";
    screen_ = &StartOnScreen(quillfen::Descriptor());
    boxes_->WhileShown = [this](const platform::ScriptedMessageBoxes::Shown& box) {
      if (box.Text != quillfen::FaceLimitText) return;
      warnings_.push_back(box.Text);
      EXPECT_EQ(box.Caption, quillfen::FaceLimitCaption);
      EXPECT_EQ(box.Buttons, platform::BoxButtons::CancelIgnore);
      if (duringWarning_) duringWarning_();
      boxes_->Answer(answer_);
    };
  }

  void TearDown() override {
    if (drawingOpen_) plot::EndDrawing();
    ProgramEngineFixture::TearDown();
  }

  quillfen::QuillfenFields& W(int n = 0) { return quillfen::Fields(shell::Record(n)); }
  quillfen::FunctionRecord& F(int f, int n = 0) { return W(n).Function(f); }
  shell::MDIrec1& R(int n = 0) { return shell::Record(n); }

  // Function f of window n as z = text over [lo, hi]^2 with the divisions.
  quillfen::FunctionRecord& Graph(int f, const char* z, int ds, int dt, const char* lo = "-5",
                                  const char* hi = "5", int n = 0) {
    quillfen::FunctionRecord& r = F(f, n);
    r.FunctionType = quillfen::GraphXY;
    r.ExpressionX = z;
    r.DomainMinS = r.DomainMinT = lo;
    r.DomainMaxS = r.DomainMaxT = hi;
    r.DivisionsS = static_cast<std::uint16_t>(ds);
    r.DivisionsT = static_cast<std::uint16_t>(dt);
    return r;
  }

  void SetAxesAndGrid(bool axes, bool grid, int n = 0) {
    W(n).Show3DAxes = axes ? 1 : 0;
    W(n).Show3DGrid = grid ? 1 : 0;
  }

  // A drawing of window 0 on its recording screen, as the draw entry sets
  // it up, with tables that the test can read afterwards.
  quillfen::SurfaceDrawing& Drawing(bool cutting = false) {
    if (!drawingOpen_) {
      plot::BeginDrawing(0);
      drawingOpen_ = true;
    }
    tables_ = quillfen::MakeFaceTables();
    const auto& a = W().ViewAngles;
    plot::SetupView3DAngles(a[0], a[1]);
    drawing_ = std::make_unique<quillfen::SurfaceDrawing>(
        quillfen::SurfaceDrawing{*tables_, quillfen::SurfaceView::FromAngles(a[0], a[1]), R(), W(),
                                 R().ZoomPercent / 100.0, std::nullopt});
    if (cutting) drawing_->Cut = quillfen::CutPlaneOf(W(), drawing_->View);
    return *drawing_;
  }

  // The faces that one run of the draw loop builds for window 0.
  int FacesBuilt(bool cutting = false) {
    quillfen::SurfaceDrawing& d = Drawing(cutting);
    quillfen::DrawFunctions(d);
    return d.Tables.FaceCount;
  }

  // The lines of one kind that a full redraw of window n logs.
  std::vector<std::string> Redraw(const char* kind, int n = 0) {
    testsupport::FakeScreen& s = n == 0 ? *screen_ : *others_.at(static_cast<std::size_t>(n));
    s.canvas.ClearLog();
    plot::DrawWindow(n);
    return s.canvas.Lines(kind);
  }

  testsupport::FakeScreen& OpenOther(int n) {
    if (others_.size() <= static_cast<std::size_t>(n))
      others_.resize(static_cast<std::size_t>(n) + 1);
    others_[static_cast<std::size_t>(n)] = &Open(n);
    return *others_[static_cast<std::size_t>(n)];
  }

  testsupport::FakeScreen* screen_ = nullptr;
  std::vector<testsupport::FakeScreen*> others_{nullptr};
  std::unique_ptr<quillfen::FaceTables> tables_;
  std::unique_ptr<quillfen::SurfaceDrawing> drawing_;
  bool drawingOpen_ = false;
  std::vector<std::string> warnings_;
  platform::BoxResult answer_ = platform::BoxResult::Cancel;
  std::function<void()> duringWarning_;
};

}  // namespace surfacetest
