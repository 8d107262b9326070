/*
 * Turns one window's stored fields into a coloured picture on the open drawing, be it a screen
 * surface or a printer page. DrawWindowGraph wraps the work in view setup, caption, busy state and
 * status text; RenderPicture picks the grid, the kernel and one of four drawing paths and passes
 * them to RenderRows. The rows come back through the sink, which colours and draws them and
 * answers whether to stop. The windows are reached through Hooks, whose functions may be empty, so
 * each is tested before it is called.
 */
#include "programs/Complex/Figure.h"

#include <QImage>
#include <algorithm>

#include "platform/CursorGuard.h"
#include "platform/InputGate.h"
#include "platform/Round.h"
#include "programs/Complex/RenderCore.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"

namespace cplane {

GraphHooks Hooks;

namespace {

using platform::Round;

// ColorRef keeps red in the low byte, while the bitmap's 32-bit pixel keeps blue there, so the
// outer bytes trade places and the top byte is set opaque: 0x00332211 becomes 0xFF112233.
std::uint32_t PixelOf(ColorRef c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

enum class Path { ScreenPixels, ScreenBlocks, PrinterPixels, PrinterScaled };

// Hands each finished row to the picture by the drawing path.
class PictureSink : public RowSink {
 public:
  PictureSink(Program program, int n, Path path, const Grid& g, const ComplexFields& f)
      : program_(program),
        n_(n),
        path_(path),
        grid_(g),
        width_(f.PictureWidth),
        colours_(Colouring{f.UnderThreshold, f.UnderColour, f.OverThreshold, f.OverColour,
                           f.ColourScheme, f.IterationCount}) {
    // Only this path collects the picture in memory first; on the others the bitmap stays null. It
    // is one pixel larger each way than the picture, and a negative size counts as 0, so it holds
    // at least one pixel.
    if (path_ == Path::ScreenPixels) {
      bitmap_ = QImage(std::max(f.PictureWidth, 0) + 1, std::max(f.PictureHeight, 0) + 1,
                       QImage::Format_RGB32);
      bitmap_.fill(0xFF000000u);
    }
  }

  void Progress(std::int32_t r, double p) override {
    if (Hooks.ShowStatus) Hooks.ShowStatus(ProgressText(p));
    if (path_ == Path::ScreenPixels) {
      // Copies a band of about a tenth of hh that ends near row r. With hh 200 and r 100 the band
      // starts at row 79 and is 21 or 22 rows high, depending on the program.
      const double tenth = grid_.hh / 10.0;
      const int extra = program_ == Program::Dunmerrow ? 1 : 2;
      CopyBand(Round(r - tenth) - 1, Round(tenth) + extra);
    }
    ShowPicture();
  }

  void Row(std::int32_t r, std::span<const std::int32_t> counts) override {
    const int dot = grid_.dot;
    if (path_ == Path::ScreenPixels) {
      // Column 2 hw and row 2 hh can lie one past the bitmap (odd W or H).
      if (r < 0 || r >= bitmap_.height()) return;
      auto* line = reinterpret_cast<std::uint32_t*>(bitmap_.scanLine(r));
      const std::int64_t limit = bitmap_.width();
      for (std::size_t q = 0; q < counts.size(); ++q) {
        // The index is widened to 64 bits before the multiplication, and it only grows with q, so
        // the first column past the bitmap ends the row.
        const std::int64_t i = static_cast<std::int64_t>(q) * dot;
        if (i >= limit) break;
        line[i] = PixelOf(colours_(counts[q]));
      }
      return;
    }
    for (std::size_t q = 0; q < counts.size(); ++q) {
      // Each count becomes a rectangle that reaches one unit into the next: with dot 3, column 2
      // spans 6 to 10 and column 3 starts at 9.
      const double i = static_cast<double>(q) * dot;
      plot::SetFillBrush(colours_(counts[q]), 1);
      switch (path_) {
        case Path::ScreenBlocks:
          plot::DrawDeviceRect(i, r, i + dot + 1, r + dot + 1);
          break;
        case Path::PrinterPixels:
          plot::DrawScreenRect(i, r, i + dot + 1, r + dot + 1);
          break;
        case Path::PrinterScaled:
          // At spacing 1 the rectangle is centred on the point instead, so column 5 spans 4 to 6.
          if (dot == 1)
            plot::DrawPixelRect(i - 1, r - 1, i + 1, r + 1);
          else
            plot::DrawPixelRect(i, r, i + dot + 1, r + dot + 1);
          break;
        case Path::ScreenPixels:
          break;
      }
    }
  }

  bool Stop() override {
    return Hooks.EscapePressed ? Hooks.EscapePressed() : plot::EscapePressed();
  }

  // The computed picture's top left W x H onto the window.
  void Finish() {
    if (path_ != Path::ScreenPixels) return;
    CopyBand(0, bitmap_.height() - 1);
  }

  // The window repaints only when told: after the last row and after a
  // stop it must show what its picture now holds.
  void ShowPicture() {
    if (!IsPrinting() && Hooks.RefreshPicture) Hooks.RefreshPicture(n_);
  }

 private:
  static bool IsPrinting() { return shell::WindowTable.IsPrinting != 0; }

  // Copies a band of rows, clipped to the bitmap. The bottom is worked out before top is raised to
  // 0, so a band from -1 with height 22 still ends at 21. The width is the picture's own, which
  // leaves out the bitmap's extra column.
  void CopyBand(int top, int height) {
    platform::Canvas* canvas = plot::TargetDC();
    if (!canvas || bitmap_.isNull()) return;
    const int bottom = std::min(top + height, bitmap_.height());
    top = std::max(top, 0);
    const int w = std::min(width_, bitmap_.width());
    if (bottom <= top || w <= 0) return;
    canvas->DrawImage(0, top, bitmap_.copy(0, top, w, bottom - top));
  }

  Program program_;
  int n_;
  Path path_;
  // Held by reference, so the grid must outlive the sink; RenderPicture declares it first for that
  // reason.
  const Grid& grid_;
  int width_;
  ColourTable colours_;
  QImage bitmap_;
};

}  // namespace

bool RenderPicture(Program program, int n) {
  if (n < 0 || n >= shell::SlotCount()) return false;
  // A copy, so the values stay the same for the whole run even if a hook changes the record
  // meanwhile.
  const ComplexFields f = Fields(shell::Record(n));
  const bool printing = shell::WindowTable.IsPrinting != 0;
  int hw = Round(f.PictureWidth / 2.0);
  int hh = Round(f.PictureHeight / 2.0);
  int dot = f.DotSpacing;
  // The path follows the spacing as stored; 0 or less counts as single pixels and is raised to 1
  // further down.
  Path path = dot <= 1 ? Path::ScreenPixels : Path::ScreenBlocks;
  if (printing && Hooks.ComputeAtPrinterResolution) {
    // Here the grid itself grows to the printer's size: with a fit scale of 4, a width of 600
    // gives hw 1200 instead of 300. The spacing is kept at 2 or more. Without this choice,
    // printing keeps the screen's grid.
    dot = std::max(dot, 2);
    hw = Round(plot::PrintFitScale() * f.PictureWidth / 2);
    hh = Round(plot::PrintFitScale() * f.PictureHeight / 2);
    path = Path::PrinterPixels;
  } else if (printing) {
    path = Path::PrinterScaled;
  }
  dot = std::max(dot, 1);
  const Kernel kernel =
      program == Program::Sorrelgate ? EscapeKernelOf(f.Degree) : NewtonKernelOf(f.ModelIndex);
  const Grid grid = MakeGrid(hw, hh, dot, f.HalfWidth, f.CentreX, f.CentreY, f.EscapeLimit,
                             f.IterationCount, kernel);
  plot::SetLineStyle(0, 0, 0);
  PictureSink sink(program, n, path, grid, f);
  const bool finished = RenderRows(grid, Hooks.Threads, sink);
  // A stopped picture skips the final copy and keeps the bands copied so far, but the window is
  // refreshed in both cases.
  if (finished) sink.Finish();
  sink.ShowPicture();
  return finished;
}

void DrawWindowGraph(Program program, int n) {
  plot::CopyViewParams(n);
  // Sent before the new picture is computed, so that the window drops what it remembers of the old
  // one before progress starts to show. Printing leaves the screen picture alone and sends
  // nothing.
  if (shell::WindowTable.IsPrinting == 0 && Hooks.PictureRedrawn) Hooks.PictureRedrawn(n);
  if (program == Program::Dunmerrow && n >= 0 && n < shell::SlotCount()) {
    shell::ScreenWindow* w = shell::Record(n).ScreenForm;
    if (w && shell::Hooks.SetCaption) shell::Hooks.SetCaption(w, ModelWindowCaption(n));
  }
  {
    platform::InputGate::BusyScope busy;
    platform::CursorGuard hourglass;
    RenderPicture(program, n);
  }
  if (Hooks.ShowStatus) Hooks.ShowStatus("");
}

}  // namespace cplane
