/*
 * Turns the program's font descriptions into Qt fonts whose cell height fits the height asked for.
 * The face substitutions are installed first, because the size is found by measuring the font Qt
 * really picks. A negative height is used directly as a pixel size; otherwise sizes near an
 * estimate are measured and the nearest is remembered for the life of the process.
 */
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/Round.h"

namespace platform {

void InstallFontSubstitutions() {
  // The initialiser of a static local runs once, so later calls cost nothing and append no second
  // set of substitutes. Each list is in order of preference: Qt takes the first family that is
  // installed.
  static const bool installed = [] {
    const QStringList gothic{"Noto Sans CJK JP", "IPAGothic"};
    const QStringList monoGothic = QStringList{"Noto Sans Mono CJK JP"} + gothic;
    const QStringList propGothic = QStringList{"Noto Sans CJK JP", "IPAPGothic", "IPAGothic"};
    const QStringList mincho = QStringList{"Noto Serif CJK JP", "IPAMincho"} + gothic;
    const QStringList propMincho = QStringList{"Noto Serif CJK JP", "IPAPMincho"} + gothic;
    // The fixed-pitch faces go to the fixed-pitch font, so that half-width
    // and full-width characters keep their 1:2 ratio.
    const std::pair<const char*, QStringList> table[] = {
        {"ＭＳ ゴシック", monoGothic}, {"MS Gothic", monoGothic},  {"ＭＳ Ｐゴシック", propGothic},
        {"MS PGothic", propGothic},    {"ＭＳ 明朝", mincho},      {"MS Mincho", mincho},
        {"ＭＳ Ｐ明朝", propMincho},   {"MS PMincho", propMincho}, {"MS Sans Serif", propGothic},
        {"System", propGothic},
    };
    for (const auto& [name, fonts] : table)
      QFont::insertSubstitutions(QString::fromUtf8(name), fonts);
    return true;
  }();
  (void)installed;
}

namespace {

QFont BaseFont(const FontSpec& spec) {
  QFont f(QString::fromUtf8(spec.Name.data(), static_cast<qsizetype>(spec.Name.size())));
  f.setBold(spec.Bold);
  f.setItalic(spec.Italic);
  f.setUnderline(spec.Underline);
  f.setStrikeOut(spec.StrikeOut);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

// Takes the font by value, so that trying out a size leaves the caller's font as it was.
int CellHeight(QFont f, int pixelSize) {
  f.setPixelSize(pixelSize);
  return QFontMetrics(f).height();
}

// The pixel size whose cell height is nearest to the wanted one; between
// two equally near, the one that does not exceed it.
int FitPixelSize(const QFont& base, int cell) {
  // Height grows roughly in proportion to pixel size, so one measurement gives an estimate. For a
  // cell of 16 where 16 pixels measure 23, the guess is 16 * 16 / 23, rounded to 11, and sizes 9
  // to 13 are then measured. The lower bounds of 1 prevent a division by zero and pixel sizes that
  // Qt refuses.
  const int first = std::max(1, CellHeight(base, cell));
  const int guess = std::max(1, Round(static_cast<double>(cell) * cell / first));
  int best = guess;
  int bestHeight = CellHeight(base, guess);
  for (int p = std::max(1, guess - 2); p <= guess + 2; ++p) {
    const int h = CellHeight(base, p);
    const int d = std::abs(h - cell), bestD = std::abs(bestHeight - cell);
    // With a cell of 16, heights 15 and 17 are equally near; 15 wins, whichever is measured first.
    if (d < bestD || (d == bestD && h <= cell && bestHeight > cell)) {
      best = p;
      bestHeight = h;
    }
  }
  return best;
}

}  // namespace

QFont QtFontOf(const FontSpec& spec) {
  InstallFontSubstitutions();
  QFont f = BaseFont(spec);
  if (spec.Height < 0) {  // a character height without the leading
    f.setPixelSize(-spec.Height);
    return f;
  }
  // Height 0 means the default height of a FontSpec.
  const int cell = spec.Height == 0 ? FontSpec{}.Height : spec.Height;
  using Key = std::tuple<std::string, int, bool, bool>;
  static std::map<Key, int> cache;
  // Underline and strike-out are not in the key: fonts that differ in nothing else share one
  // fitted size.
  const Key key{spec.Name, cell, spec.Bold, spec.Italic};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, FitPixelSize(f, cell)).first;
  f.setPixelSize(it->second);
  return f;
}

}  // namespace platform
