#pragma once

#include <QChar>

namespace shell {

// Whether the text of a key press is a character that typing puts into a
// field. The editing keys carry control characters as their texts
// (Backspace U+0008, Enter U+000D, Delete U+007F); they edit the field and
// pass every filter of typed characters.
bool IsTypedChar(QChar ch);

}  // namespace shell
