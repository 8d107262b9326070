// The escape-time picture of degree 2, drawn through the program's draw
// entry, against a bare loop of the same kernel, against itself on one
// core, and against the packaged peer fractal zoomer rendering the same
// region at the same size and iteration limit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "platform/QtCanvas.h"
#include "platform/Services.h"
#include "platform/SystemMetrics.h"
#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/EscapeKernels.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/RenderCore.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/WindowTable.h"

namespace {

using benchsupport::BestSeconds;
using benchsupport::Clock;
using benchsupport::Screen;
using cplane::Real;

struct Picture {
  const char* name;
  int W, H, N;
  Real cx, cy, half;
  int runs;
};

// The same points as the draw entry, with the same kernel, counts stored.
std::int64_t ReferenceLoop(const Picture& p, std::vector<std::int32_t>& out) {
  const int hw = p.W / 2, hh = p.H / 2;
  const Real step = p.half / hw;
  std::vector<Real> columns(static_cast<std::size_t>(2 * hw + 1));
  for (int k = -hw; k <= hw; ++k) columns[static_cast<std::size_t>(k + hw)] = k * step + p.cx;
  out.assign(static_cast<std::size_t>((2 * hw + 1) * (2 * hh + 1)), 0);
  std::size_t at = 0;
  std::int64_t sum = 0;
  for (int j = -hh; j <= hh; ++j) {
    const Real y = j * step - p.cy;
    for (int i = 0; i <= 2 * hw; ++i) {
      const std::int32_t k =
          cplane::EscapeCountOf<2>(columns[static_cast<std::size_t>(i)], y, 10, p.N);
      out[at++] = k;
      sum += k;
    }
  }
  return sum;
}

void Prepare(const Picture& p) {
  cplane::ComplexFields& f = cplane::Fields(0);
  f.Degree = 2;
  f.DotSpacing = 1;
  f.IterationCount = p.N;
  f.PictureWidth = p.W;
  f.PictureHeight = p.H;
  f.CentreX = p.cx;
  f.CentreY = p.cy;
  f.HalfWidth = p.half;
}

// The peer's batch render of one frame; seconds of its process, less the
// same process for a 16 x 16 frame (start-up and file writing), or -1 when
// it is not installed.
double PeerSeconds(const Picture& p, int threads) {
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("xaos"));
  if (exe.isEmpty()) return -1;
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("frame.xaf"));
  QFile f(script);
  if (!f.open(QIODevice::WriteOnly)) return -1;
  const double width = static_cast<double>(2 * p.half), height = width * p.H / p.W;
  f.write(QStringLiteral(
              "(initstate)\n(formula 'mandel)\n(maxiter %1)\n(view %2 %3 %4 %5)\n(usleep 100000)\n")
              .arg(p.N)
              .arg(static_cast<double>(p.cx), 0, 'g', 17)
              .arg(static_cast<double>(p.cy), 0, 'g', 17)
              .arg(width, 0, 'g', 17)
              .arg(height, 0, 'g', 17)
              .toUtf8());
  f.close();
  auto run = [&](const QString& size) {
    QProcess proc;
    proc.setWorkingDirectory(dir.path());
    proc.setProcessChannelMode(QProcess::MergedChannels);
    const auto t0 = Clock::now();
    proc.start(exe, {QStringLiteral("-render"), script, QStringLiteral("-size"), size,
                     QStringLiteral("-basename"), dir.filePath(QStringLiteral("out")),
                     QStringLiteral("-renderframerate"), QStringLiteral("10"),
                     QStringLiteral("-alwaysrecalc"), QStringLiteral("-threads"),
                     QString::number(threads)});
    proc.waitForFinished(600000);
    return std::chrono::duration<double>(Clock::now() - t0).count();
  };
  double full = 1e30, empty = 1e30;
  for (int i = 0; i < 3; ++i) {
    full = std::min(full, run(QStringLiteral("%1x%2").arg(p.W).arg(p.H)));
    empty = std::min(empty, run(QStringLiteral("16x16")));
  }
  return std::max(full - empty, 1e-6);
}

std::string LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return "unknown";
  return f.readLine().trimmed().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QApplication app(argc, argv);
  platform::ScreenMetrics m;
  m.ScreenCx = 1920;
  m.ScreenCy = 1080;
  platform::SetMetrics(std::make_unique<platform::FixedSystemMetrics>(m));
  const shell::ProgramSetup setup(cplane::BaseDescriptor(cplane::Program::Sorrelgate));
  shell::InitWindowTable(shell::WindowTable);
  Screen screen(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::Record(0).InUse = 1;
  shell::Record(0).ScreenForm = &screen;
  cplane::Hooks.EscapePressed = [] { return false; };

  const int cores = cplane::CoreCount();
  const Picture pictures[] = {
      {"default picture 960x540, dot 1, N=100, region -2..2", 960, 540, 100, 0, 0, 2, 9},
      {"deep interior 480x270, dot 1, N=5000, centre -0.2, half width 0.1", 480, 270, 5000, -0.2L,
       0, 0.1L, 9},
  };
  std::printf(
      "Escape-time pictures of z^2 + c. Ours: every point's exact count in 80-bit long double, no "
      "guessing (an orbit stops early only when z repeats bit for bit, which is the same count), "
      "counts coloured and written through the draw entry. "
      "Reference: a bare loop of the same kernel storing counts. Peer: xaos -render of the same "
      "region, size and iteration limit (its defaults: solid guessing of uniform areas, "
      "periodicity "
      "checking, its own precision), on the same number of threads, start-up measured away. "
      "Cores: %d (goal of escapeN: %.2f), load average before the run: %s.\n",
      cores, 0.75 * cores, LoadAverage().c_str());
  // The engine's part of every drawing (the hatched background of the
  // whole screen), the same for every program: a 10 x 10 picture.
  double engine = 0;
  {
    Picture tiny{"tiny", 10, 10, 100, 0, 0, 2, 5};
    Prepare(tiny);
    cplane::Hooks.Threads = 1;
    engine = BestSeconds(20, [] { plot::DrawWindow(0); });
    std::printf("  a drawing of a 10x10 picture (the engine's background and set-up): %.4f s\n",
                engine);
  }
  double one = 0, all = 0, reference = 0, peer = 0, rowsOne = 0, rowsAll = 0, oneOwn = 0;
  bool peerRan = true;
  for (const Picture& p : pictures) {
    Prepare(p);
    std::vector<std::int32_t> counts;
    std::int64_t sink = 0;
    const double ref = BestSeconds(p.runs, [&] { sink += ReferenceLoop(p, counts); });
    cplane::Hooks.Threads = 1;
    const double t1 = BestSeconds(p.runs, [] { plot::DrawWindow(0); });
    cplane::Hooks.Threads = 0;
    const double tn = BestSeconds(p.runs * 3, [] { plot::DrawWindow(0); });
    const double tp = PeerSeconds(p, cores);
    // The renderer's rows alone, without the engine's background.
    const cplane::Grid g =
        cplane::MakeGrid(p.W / 2, p.H / 2, 1, p.half, p.cx, p.cy, 10, p.N, cplane::Kernel::Escape2);
    const double rows1 = BestSeconds(p.runs, [&] { cplane::ComputeCounts(g, 1); });
    const double rowsN = BestSeconds(p.runs * 3, [&] { cplane::ComputeCounts(g, 0); });
    std::printf(
        "  %s: reference %.4f s; drawing on one thread %.4f s, on %d %.4f s; rows alone on "
        "one thread %.4f s, on all %.4f s; peer %s (check %lld)\n",
        p.name, ref, t1, cores, tn, rows1, rowsN,
        tp < 0 ? "not installed" : (std::to_string(tp) + " s").c_str(),
        static_cast<long long>(sink % 1000));
    rowsOne += rows1;
    rowsAll += rowsN;
    reference += ref;
    one += t1;
    oneOwn += t1 - engine;
    all += tn;
    if (tp < 0)
      peerRan = false;
    else
      peer += tp;
  }
  // One thread's drawing less the engine's background, over the bare loop.
  std::printf("escape1: %.3f\n", oneOwn / reference);
  // All cores against one: the rows (the parallel work), and the whole
  // drawing, whose background fill by the engine is serial.
  std::printf("escapeN: %.2f\n", rowsOne / rowsAll);
  std::printf("escapeN-drawing: %.2f\n", one / all);
  if (peerRan) std::printf("escape-vs-xaos: %.3f\n", all / peer);
  shell::Record(0).ScreenForm = nullptr;
  return 0;
}
