#pragma once

#include <QFont>

namespace shell {

// The font of the shell's dialogs: "ＭＳ ゴシック" with a 13-pixel character
// height (the installed Japanese font stands in for it).
inline QFont DialogFont() {
  QFont f(QStringLiteral("ＭＳ ゴシック"));
  f.setPixelSize(13);
  return f;
}

}  // namespace shell
