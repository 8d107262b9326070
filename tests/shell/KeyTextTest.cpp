/*
 * Checks that shell::IsTypedChar turns away the control characters that editing keys deliver as
 * text and accepts printable ones, non-ASCII included.
 */
#include <gtest/gtest.h>

#include <QChar>

#include "shared/shell/KeyText.h"

namespace {

TEST(TypedChars, TheEditingKeysTextsAreNoTypedCharacters) {
  for (char16_t c : {u'\b', u'\t', u'\r', u'\x1b', u'\x7f', u'\x85'})
    EXPECT_FALSE(shell::IsTypedChar(QChar(c))) << int(c);
  for (char16_t c : {u' ', u'0', u'9', u'.', u'-', u'a', u'~', u'\xa0', u'漢'})
    EXPECT_TRUE(shell::IsTypedChar(QChar(c))) << int(c);
}

}  // namespace
