// Printing a Koch-type curve of 10^8 pieces (ten pieces of 1/6 a step, eight
// levels) from its window to a PDF file at 300 dots an inch, as the print
// command does: the time the job takes and the peak memory of the process,
// each against what a print may take (20 s, 200 MB).
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "bench/support/BenchSupport.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "programs/Nettlebrin/Figure.h"
#include "programs/Nettlebrin/KochCurve.h"
#include "programs/Nettlebrin/Nettlebrin.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/table/WindowTable.h"

namespace {

constexpr double AllowedSeconds = 20.0;
constexpr double AllowedMegabytes = 200.0;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::UseOffscreenPlatform();
  QGuiApplication app(argc, argv);
  benchsupport::UseFixedMetrics();
  // The file is kept when it is named on the command line (to look at it).
  QTemporaryDir dir;
  const std::string pdf = argc > 1
                              ? std::string(argv[1])
                              : QDir(dir.path()).filePath(QStringLiteral("koch.pdf")).toStdString();
  platform::SetPrinter(platform::MakePdfPrinter(pdf, 300));

  const shell::ProgramSetup setup(nettlebrin::Descriptor());
  shell::InitWindowTable(shell::WindowTable);
  benchsupport::Screen screen(shell::FullScreenWidth, shell::FullScreenHeight);
  shell::MDIrec1& r = shell::Record(0);
  r.InUse = 1;
  r.ScreenForm = &screen;
  // Ten pieces of 1/6 with right-angle turns (two square bumps, one up and
  // one down, between straight pieces), from (-3, 0) to (3, 0), eight levels.
  nettlebrin::NettlebrinFields& f = nettlebrin::Fields(0);
  f.AngleDivision = 2;
  f.Division = 6;
  f.StepCount = 9;
  const int turns[] = {0, 1, 3, 3, 0, 1, 1, 3, 0};
  for (int i = 0; i < 9; ++i) f.StepTurns[static_cast<std::size_t>(i + 1)] = turns[i];
  f.CalcLevel = 8;
  const double pieces = nettlebrin::KochCurve(nettlebrin::GeneratorOf(f)).PieceCount();

  const double before = PeakMegabytes();
  const double seconds =
      benchsupport::Seconds([] { plot::PrintWindows(1, 1, 1, 100, true, true); });
  const double peak = PeakMegabytes();
  const auto bytes = QFileInfo(QString::fromStdString(pdf)).size();
  std::printf(
      "Printing a Koch curve of %.0f pieces to a PDF file at 300 dpi: %.2f s (allowed %.0f s), "
      "peak memory of the process %.1f MB (%.1f MB before the print; allowed %.0f MB), "
      "the file %.1f kB\n",
      pieces, seconds, AllowedSeconds, peak, before, AllowedMegabytes, bytes / 1024.0);
  std::printf("koch_print_time: %.2f\n", seconds / AllowedSeconds);
  std::printf("koch_print_memory: %.2f\n", peak / AllowedMegabytes);
  r.ScreenForm = nullptr;
  return 0;
}
