#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "programs/Complex/EscapeKernels.h"

namespace cplane {

using platform::ColorRef;

// What each point of a picture counts with.
enum class Kernel {
  Escape2,
  Escape3,
  Escape4,
  Escape5,
  Escape6,
  Milnor,
  Thurston,
  ExpMinusOne,
  Sine,
};
// Sorrelgate's kernel of a degree (2..6 kept to that range) and
// Dunmerrow's of a model (0..3 kept to that range).
Kernel EscapeKernelOf(int degree);
Kernel NewtonKernelOf(int model);

// The computed grid of one picture: points i = 0, dot, .. <= 2 hw across and
// rows r = 0, dot, .. <= 2 hh down, point (i, r) being
// c = (i - hw) step + CentreX + i ((r - hh) step - CentreY).
struct Grid {
  std::int32_t hw = 0, hh = 0, dot = 1;
  Real step = 0;
  Real centreX = 0, centreY = 0;
  Real limit = 10;  // the escape limit L; the Newton models do not read it
  std::int32_t iterations = 100;
  Kernel kernel = Kernel::Escape2;

  std::int32_t Columns() const { return 2 * hw / dot + 1; }  // computed points a row
  std::int32_t Rows() const { return 2 * hh / dot + 1; }     // computed rows
  // The pixel row of computed row index q.
  std::int32_t PixelRow(std::int32_t q) const { return q * dot; }
};

// The grid of a picture W x H: hw, hh the rounded halves (ties to even),
// dot at least 1, step = halfWidth / hw.
Grid MakeGrid(std::int32_t hw, std::int32_t hh, std::int32_t dot, Real halfWidth, Real centreX,
              Real centreY, Real limit, std::int32_t iterations, Kernel kernel);

// The real part of c for every pixel column 0 .. 2 hw.
std::vector<Real> ColumnCache(const Grid& g);

// The counts of computed row q (Columns() values) into out.
void ComputeRow(const Grid& g, const Real* columns, std::int32_t q, std::int32_t* out);

// The colouring of counts: under and over thresholds, else the scheme.
struct Colouring {
  double under = 0;
  ColorRef underColour = 0;
  double over = 30001;
  ColorRef overColour = 0;
  int scheme = 0;
  std::int32_t maximum = 100;  // m of the scheme: the iteration count

  ColorRef Of(std::int32_t k) const;
};

// Colours of the counts -1 .. maximum, looked up instead of computed at
// every point; a count outside is computed.
class ColourTable {
 public:
  explicit ColourTable(const Colouring& c);
  ColorRef operator()(std::int32_t k) const {
    const std::int64_t at = static_cast<std::int64_t>(k) + 1;
    if (at >= 0 && at < static_cast<std::int64_t>(table_.size()))
      return table_[static_cast<std::size_t>(at)];
    return colouring_.Of(k);
  }

 private:
  Colouring colouring_;
  std::vector<ColorRef> table_;
};

// The renderer's progress and stop, in the order of the rows: before row
// r the progress step when due, after it the row's counts, then the
// question whether to stop.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // The progress mark p reached at pixel row r.
  virtual void Progress(std::int32_t r, double p) = 0;
  // The counts of pixel row r, one a computed point.
  virtual void Row(std::int32_t r, std::span<const std::int32_t> counts) = 0;
  // Asked after every row; true stops the picture there.
  virtual bool Stop() = 0;
};

// Every core computes rows ahead; the caller's thread hands them to the
// sink strictly in order, so the sink sees what one thread would show.
// threads 0 means every core. False when the sink stopped the picture.
bool RenderRows(const Grid& g, int threads, RowSink& sink);

// The cores the renderer uses for threads = 0.
int CoreCount();

// The status text of progress mark p: "[ESC]中断  計算中!(<(p+1)*50>%)".
std::string ProgressText(double p);

// All counts of a grid, row after row (for tests and benchmarks).
std::vector<std::int32_t> ComputeCounts(const Grid& g, int threads);

}  // namespace cplane
