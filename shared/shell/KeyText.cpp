/*
 * Tells typed characters from control characters by their Unicode category.
 */
#include "shared/shell/KeyText.h"

namespace shell {

bool IsTypedChar(QChar ch) { return ch.category() != QChar::Other_Control; }

}  // namespace shell
