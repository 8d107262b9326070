// The full redraw of the default window (1024 x 738 at the default zoom,
// axes on) with one function of 80 x 80 divisions: sampling, faces, depth
// sort and drawing into the window's picture, saved as a PNG, against
// gnuplot drawing the same 81 x 81 grid as a hidden-surface splot into a PNG
// of the same size, measured in the same run; and the time of one step of a
// view-angle drag (a full redraw one degree on).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/QtCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Quillfen/DrawLoop.h"
#include "programs/Quillfen/FaceDrawing.h"
#include "programs/Quillfen/FaceSort.h"
#include "programs/Quillfen/Quillfen.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/SurfaceFaces.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/View3D.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::Screen;
using benchsupport::Seconds;

// Runs a gnuplot script; false when gnuplot is not there or fails.
bool RunGnuplot(const QString& script) {
  QProcess p;
  p.start(QStringLiteral("gnuplot"), {script});
  if (!p.waitForFinished(60000)) return false;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool WriteFile(const QString& path, const std::string& text) {
  std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "w");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();
  const shell::ProgramSetup setup(quillfen::Descriptor());
  shell::InitWindowTable(shell::WindowTable);
  // 6400 cells do not fit beside the axes: the user keeps what fits.
  auto boxes = std::make_unique<platform::ScriptedMessageBoxes>();
  boxes->WhileShown = [&b = *boxes](const platform::ScriptedMessageBoxes::Shown&) {
    b.Answer(platform::BoxResult::Ignore);
  };
  platform::SetMessageBoxes(std::move(boxes));

  const int w = shell::FullScreenWidth, h = shell::FullScreenHeight;
  Screen screen(w, h);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;
  quillfen::FunctionRecord& f = quillfen::Fields(r).Function(1);
  f.ExpressionX = "SIN(X)*COS(Y)*3";
  f.DomainMinS = f.DomainMinT = "-5";
  f.DomainMaxS = f.DomainMaxT = "5";
  f.DivisionsS = f.DivisionsT = 80;

  QTemporaryDir dir;
  const QString ourPng = dir.filePath(QStringLiteral("ours.png"));
  plot::DrawWindow(0);
  // With a folder argument, the pictures of line and paint mode are kept there.
  if (argc > 1) {
    screen.canvas.Image()->save(QDir(argv[1]).filePath("surface-lines.png"), "PNG");
    quillfen::Fields(r).PaintFaces = 1;
    plot::DrawWindow(0);
    screen.canvas.Image()->save(QDir(argv[1]).filePath("surface-paint.png"), "PNG");
    quillfen::Fields(r).CutByPlane = 1;
    plot::DrawWindow(0);
    screen.canvas.Image()->save(QDir(argv[1]).filePath("surface-cut.png"), "PNG");
    quillfen::Fields(r).PaintFaces = 0;
    quillfen::Fields(r).CutByPlane = 0;
  }

  // gnuplot: the same grid and size, hidden surfaces removed, non-antialiased
  // PNG terminal like our picture. Its start-up is measured apart and taken off.
  const std::string common =
      "set terminal png size " + std::to_string(w) + "," + std::to_string(h) +
      "\nset hidden3d\nset isosamples 81,81\nset samples 81,81\nset xrange [-5:5]\n"
      "set yrange [-5:5]\nset zrange [-8:8]\nset view 70,20\nunset key\n";
  const QString empty = dir.filePath(QStringLiteral("empty.gp"));
  const QString plots = dir.filePath(QStringLiteral("plots.gp"));
  constexpr int PlotsPerRun = 10;
  WriteFile(empty, common + "set output '" + dir.filePath("e.png").toStdString() + "'\n");
  WriteFile(plots, common + "do for [i=1:" + std::to_string(PlotsPerRun) + "] {\n  set output '" +
                       dir.filePath("g").toStdString() +
                       "'.i.'.png'\n  splot sin(x)*cos(y)*3 with lines\n}\n");
  const bool haveGnuplot = RunGnuplot(plots);

  double redraw = 1e30, redrawPng = 1e30, gnuplot = 1e30, startup = 1e30, runs = 1e30;
  for (int round = 0; round < 7; ++round) {
    redraw = std::min(redraw, Seconds([] { plot::DrawWindow(0); }));
    redrawPng = std::min(redrawPng, Seconds([&] {
                           plot::DrawWindow(0);
                           screen.canvas.Image()->save(ourPng, "PNG");
                         }));
    if (haveGnuplot) {
      startup = std::min(startup, Seconds([&] { RunGnuplot(empty); }));
      runs = std::min(runs, Seconds([&] { RunGnuplot(plots); }));
    }
  }
  if (haveGnuplot) gnuplot = std::max(runs - startup, 1e-9) / PlotsPerRun;

  // Where a redraw spends its time, stage by stage on one drawing's tables.
  double sample = 1e30, faces = 1e30, sort = 1e30, draw = 1e30;
  {
    auto tables = quillfen::MakeFaceTables();
    quillfen::QuillfenFields& fields = quillfen::Fields(r);
    plot::BeginDrawing(0);
    plot::SetupView3DAngles(fields.ViewAngles[0], fields.ViewAngles[1]);
    quillfen::SurfaceDrawing sd{
        *tables,
        quillfen::SurfaceView::FromAngles(fields.ViewAngles[0], fields.ViewAngles[1]),
        r,
        fields,
        r.ZoomPercent / 100.0,
        std::nullopt};
    for (int round = 0; round < 7; ++round) {
      sample = std::min(sample, Seconds([&] {
                          sd.Sampled = quillfen::SampleFunction(fields, 1, tables->Sampled);
                        }));
      sd.NS = sd.NT = 81;
      faces =
          std::min(faces, Seconds([&] {
                     tables->FaceCount = 0;
                     quillfen::AddFloorFaces(sd);
                     quillfen::AddFaces(sd, {f.LineWidth, f.DrawKind, f.LineColor, f.EdgeFaces});
                   }));
      std::vector<quillfen::FaceSortEntry> built(tables->Order.begin(),
                                                 tables->Order.begin() + tables->FaceCount);
      sort = std::min(sort, Seconds([&] { quillfen::SortFaces(*tables, false); }));
      draw = std::min(draw, Seconds([&] {
                        quillfen::DrawFaces(sd);
                        quillfen::DrawAxisNumbers(sd);
                      }));
      std::copy(built.begin(), built.end(), tables->Order.begin());
    }
    plot::EndDrawing();
  }

  // A drag across the horizontal scroll bar: one degree a step, each a full redraw.
  double dragTotal = 0, dragWorst = 0;
  constexpr int Steps = 72;
  for (int i = 0; i < Steps; ++i) {
    auto& angles = quillfen::Fields(r).ViewAngles;
    angles[1] = static_cast<std::int16_t>((angles[1] + 1) % 360);
    const double s = Seconds([] { plot::DrawWindow(0); });
    dragTotal += s;
    dragWorst = std::max(dragWorst, s);
  }

  std::printf(
      "full redraw of the default %dx%d window with one 80 x 80 function (sampling, %d faces "
      "sorted and drawn, axes) %.2f ms, %.2f ms with saving it as a PNG, against gnuplot's "
      "hidden-surface splot of the same 81 x 81 grid into a PNG of the same size %s; a "
      "view-angle drag step %.2f ms on average, %.2f ms at worst (%d steps); stages: sampling "
      "%.2f ms, faces %.2f ms, sort %.2f ms, drawing %.2f ms\n",
      w, h, quillfen::MaxFaces, redraw * 1e3, redrawPng * 1e3,
      haveGnuplot ? (std::to_string(gnuplot * 1e3).substr(0, 6) + " ms a plot").c_str()
                  : "(gnuplot not found)",
      dragTotal / Steps * 1e3, dragWorst * 1e3, Steps, sample * 1e3, faces * 1e3, sort * 1e3,
      draw * 1e3);
  if (haveGnuplot) std::printf("surface-vs-gnuplot: %.3f\n", redrawPng / gnuplot);
  r.ScreenForm = nullptr;
  return 0;
}
