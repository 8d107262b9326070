// Qt's own texts in Japanese: the standard buttons that Qt's dialogs draw.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/Translations.h"

TEST(Translations, QtsStandardButtonsSpeakJapaneseWhateverTheLocale) {
  ASSERT_TRUE(platform::InstallQtJapanese());
  // A second call keeps the one catalogue.
  EXPECT_TRUE(platform::InstallQtJapanese());
  QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
}
