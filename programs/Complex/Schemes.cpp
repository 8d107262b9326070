/*
 * Turns a count k out of a maximum m into a colour by one of eight schemes. ApplyScheme is the
 * common entry: it raises m to at least 2 and picks the scheme by index. The schemes scale k to a
 * fraction of m, or of a band or half of it, and round through RoundSafe, which keeps odd values
 * away from the integer cast.
 */
#include "programs/Complex/Schemes.h"

#include <cmath>

#include "platform/Round.h"
#include "shared/plot/ViewParams.h"

namespace cplane {

namespace {

using platform::Rgb;

// Rounding a value that the schemes compute from k and m; a value beyond
// the int range (a count far outside 0..m) cannot reach Round's cast.
int RoundSafe(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 2e9) return 2000000000;
  if (v < -2e9) return -2000000000;
  return platform::Round(v);
}

// mod 256 with the sign of the dividend, as the colour formulas take it.
int Mod256(int v) { return v % 256; }

// The band of k: the first b of 1..6 with k <= b*c, else 7.
int BandOf(std::int32_t k, double c) {
  for (int b = 1; b <= 6; ++b)
    if (k <= b * c) return b;
  return 7;
}

ColorRef BandColour(int band, int v) {
  switch (band) {
    case 1:
      return Rgb(0, 0, v);
    case 2:
      return Rgb(v, 0, 0);
    case 3:
      return Rgb(v, 0, v);
    case 4:
      return Rgb(0, v, 0);
    case 5:
      return Rgb(0, v, v);
    case 6:
      return Rgb(v, v, 0);
    default:
      return Rgb(v, v, v);
  }
}

ColorRef BandColourBright(int band, int w) {
  switch (band) {
    case 1:
      return Rgb(w, w, 255);
    case 2:
      return Rgb(255, w, w);
    case 3:
      return Rgb(255, w, 255);
    case 4:
      return Rgb(w, 255, w);
    case 5:
      return Rgb(w, 255, 255);
    default:
      return Rgb(255, 255, w);
  }
}

ColorRef LinearColour(double q) {
  // Int truncates, then the whole value is the colour number.
  const double t = std::trunc(q * 16777215);
  const int value = RoundSafe(t);
  return static_cast<ColorRef>(value) & 0xFFFFFFu;
}

}  // namespace

// Each band rises from dark to full brightness. For k = 12 of 70 the band is 2 and v is 2 / 10 *
// 255 = 51, giving Rgb(51, 0, 0). Counts above m stay in band 7, where the cap holds them at
// white.
ColorRef SchemeBands(std::int32_t k, std::int32_t m) {
  const double c = m / 7.0;
  const int b = BandOf(k, c);
  int v = RoundSafe((k - (b - 1) * c) / c * 255);
  if (v > 255) v = 255;
  return BandColour(b, v);
}

// Scaling to 480 lets a band pass its full colour and go on towards white. With m = 70, k = 12
// gives 96 and Rgb(96, 0, 0); k = 18 gives 384, so Rgb(255, 129, 129). Band 7 is white already and
// uses the plain ramp.
ColorRef SchemeBandsBright(std::int32_t k, std::int32_t m) {
  const double c = m / 7.0;
  const int b = BandOf(k, c);
  if (b == 7) return SchemeBands(k, m);
  const int v = RoundSafe((k - (b - 1) * c) / c * 480);
  if (v <= 255) return BandColour(b, v);
  return BandColourBright(b, v - 255);
}

// Red to yellow in the lower half, yellow to green in the upper. With m = 100, k = 10 gives
// Rgb(255, 51, 0) and k = 60 gives Rgb(204, 255, 0).
ColorRef SchemeRedToGreen(std::int32_t k, std::int32_t m) {
  const std::int32_t h = m / 2;
  if (k <= h) return Rgb(255, Mod256(RoundSafe(static_cast<double>(k) / h * 255)), 0);
  return Rgb(255 - Mod256(RoundSafe((2.0 * k - m) / m * 255)), 255, 0);
}

ColorRef SchemeGreenToBlue(std::int32_t k, std::int32_t m) {
  const std::int32_t h = m / 2;
  if (k <= h) return Rgb(0, 255, Mod256(RoundSafe(static_cast<double>(k) / h * 255)));
  // The subtraction happens inside the remainder here, but outside it in SchemeRedToGreen; for
  // counts above m the two forms differ.
  return Rgb(0, Mod256(RoundSafe(255 - (2.0 * k - m) / m * 255)), 255);
}

ColorRef SchemeBlueToRed(std::int32_t k, std::int32_t m) {
  const std::int32_t h = m / 2;
  if (k <= h) return Rgb(Mod256(RoundSafe(static_cast<double>(k) / h * 255)), 0, 255);
  return Rgb(255, 0, Mod256(RoundSafe(255 - (2.0 * k - m) / m * 255)));
}

// The plot:: qualifier is needed: without it this function would call itself.
ColorRef SchemeHueWheel(std::int32_t k, std::int32_t m) { return plot::SchemeHueWheel(k, m); }

// Half of m gives 8388607, or 0x7FFFFF, after truncation.
ColorRef SchemeLinear(std::int32_t k, std::int32_t m) {
  return LinearColour(static_cast<double>(k) / m);
}

ColorRef SchemeLinearReverse(std::int32_t k, std::int32_t m) {
  return LinearColour(static_cast<double>(m - k) / m);
}

ColorRef ApplyScheme(int index, std::int32_t k, std::int32_t m) {
  // Keeps m / 2 at 1 or more, since the schemes divide by it.
  if (m < 2) m = 2;
  // These numbers are what records store and what the dialog's buttons carry, so reordering the
  // cases would recolour existing records.
  switch (index) {
    case 0:
      return SchemeBands(k, m);
    case 1:
      return SchemeBandsBright(k, m);
    case 2:
      return SchemeRedToGreen(k, m);
    case 3:
      return SchemeGreenToBlue(k, m);
    case 4:
      return SchemeBlueToRed(k, m);
    case 5:
      return SchemeHueWheel(k, m);
    case 6:
      return SchemeLinear(k, m);
    case 7:
      return SchemeLinearReverse(k, m);
    default:
      return platform::Black;
  }
}

}  // namespace cplane
