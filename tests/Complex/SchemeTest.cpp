// The eight colour schemes, with the ties that tell halves to even from
// halves away from zero.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Color.h"
#include "programs/Complex/Schemes.h"

namespace {

using platform::Rgb;

struct SchemeCase {
  int scheme, k, m;
  platform::ColorRef colour;
  const char* why;
};

TEST(Schemes, Table) {
  // With m = 70 a band of schemes 0 and 1 is ten counts wide, so one count in scheme 0 is 25.5.
  // The 76.5 row tells the roundings apart: halves to even give 76, halves away from zero 77,
  // while 25.5 and 127.5 go to 26 and 128 either way. In scheme 6 half of 16777215 is 8388607.5,
  // and the row expects the fraction dropped.
  const SchemeCase cases[] = {
      {0, 0, 70, Rgb(0, 0, 0), "band 1 starts black"},
      {0, 10, 70, Rgb(0, 0, 255), "band 1 ends exactly at k = c"},
      {0, 11, 70, Rgb(26, 0, 0), "25.5 goes to 26, the even neighbour"},
      {0, 13, 70, Rgb(76, 0, 0), "76.5 goes to 76, not 77"},
      {0, 70, 70, Rgb(255, 255, 255), "band 7 ends white"},
      {0, 35, 70, Rgb(0, 128, 0), "band 4 halfway: 127.5 goes to 128"},
      {0, 40, 70, Rgb(0, 255, 0), "band 4 at its end"},
      {1, 5, 70, Rgb(0, 0, 240), "gain 480: v = 240"},
      {1, 7, 70, Rgb(81, 81, 255), "v = 336 ramps towards white"},
      {1, 70, 70, Rgb(255, 255, 255), "band 7 is the grey ramp"},
      {2, 0, 100, Rgb(255, 0, 0), "red"},
      {2, 50, 100, Rgb(255, 255, 0), "yellow"},
      {2, 100, 100, Rgb(0, 255, 0), "green"},
      {3, 100, 100, Rgb(0, 0, 255), "blue"},
      {3, 0, 100, Rgb(0, 255, 0), "green"},
      {4, 100, 100, Rgb(255, 0, 0), "red"},
      {4, 0, 100, Rgb(0, 0, 255), "blue"},
      {6, 1, 2, 8388607, "half the colour numbers: RGB(255,255,127)"},
      {7, 0, 100, 16777215, "reverse at 0 is white"},
      {7, 100, 100, 0, "reverse at m is black"},
      {5, 0, 60, Rgb(255, 0, 0), "the hue wheel starts red"},
  };
  for (const SchemeCase& c : cases)
    EXPECT_EQ(cplane::ApplyScheme(c.scheme, c.k, c.m), c.colour)
        << "scheme " << c.scheme << " (" << c.k << "," << c.m << "): " << c.why;
}

TEST(Schemes, SecondHalfFormsRoundDifferently) {
  // m = 200: 2k - m over m times 255 is 100.5 at k = 139.4.., so look for
  // the counts where the rising value is a tie; the red-to-green scheme
  // subtracts the rounded value, the others round the falling one.
  int ties = 0;
  // Odd m are left out because (2k - m) * 255 / m then has an odd denominator and cannot end in a
  // half. The smallest tie is m = 4, k = 3: 2 / 4 * 255 = 127.5.
  for (int m = 2; m <= 600; m += 2)
    for (int k = m / 2 + 1; k <= m; ++k) {
      const double rising = (2.0 * k - m) / m * 255;
      if (rising != std::floor(rising) + 0.5) continue;
      ++ties;
      const int g = platform::GreenOf(cplane::SchemeRedToGreen(k, m));
      const int r = platform::RedOf(cplane::SchemeRedToGreen(k, m));
      (void)g;
      const int even = static_cast<int>(std::nearbyint(rising));
      EXPECT_EQ(r, 255 - even) << k << "/" << m;
      const int falling = static_cast<int>(std::nearbyint(255 - rising));
      EXPECT_EQ(platform::GreenOf(cplane::SchemeGreenToBlue(k, m)), falling) << k << "/" << m;
      EXPECT_EQ(platform::BlueOf(cplane::SchemeBlueToRed(k, m)), falling) << k << "/" << m;
      // Both roundings give an even number, so 255 - even is odd and the two differ by one: for
      // 127.5 red is 255 - 128 = 127 while the falling value is 128.
      EXPECT_NE(255 - even, falling);
    }
  // Without a tie the loop would check nothing and still pass.
  EXPECT_GT(ties, 0);
}

TEST(Schemes, OutsideIndexIsBlackAndSmallMaximaDoNotDivideByZero) {
  EXPECT_EQ(cplane::ApplyScheme(8, 5, 10), platform::Black);
  EXPECT_EQ(cplane::ApplyScheme(-1, 5, 10), platform::Black);
  // The colours are dropped: the test asks just that the calls return for m of zero, one and below
  // zero.
  for (int s = 0; s < cplane::SchemeCount; ++s)
    for (int m : {0, 1, -4}) {
      (void)cplane::ApplyScheme(s, 0, m);
      (void)cplane::ApplyScheme(s, 1, m);
    }
}

}  // namespace
