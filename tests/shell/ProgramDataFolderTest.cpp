// Where a program finds its help and explanation pages: beside the
// executable as built, below share/ as installed.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "shared/shell/Shell.h"

TEST(ProgramDataFolder, BuiltBesideTheExecutableInstalledBelowShare) {
  QTemporaryDir top;
  const QDir root(top.path());
  ASSERT_TRUE(root.mkpath("build/Gasket/help"));
  ASSERT_TRUE(root.mkpath("prefix/bin"));
  ASSERT_TRUE(root.mkpath("prefix/share/orvantis/Gasket/help"));
  ASSERT_TRUE(root.mkpath("bare"));
  const std::string base = QDir::cleanPath(root.absolutePath()).toStdString();
  struct Case {
    const char* folder;
    const char* found;
  };
  for (const Case c :
       {Case{"/build/Gasket", "/build/Gasket/"},
        Case{"/prefix/bin", "/prefix/share/orvantis/Gasket/"}, Case{"/bare", "/bare/"}})
    EXPECT_EQ(shell::ProgramDataFolder(base + c.folder, "Gasket"), base + c.found) << c.folder;
  // Another program's pages are not this one's.
  EXPECT_EQ(shell::ProgramDataFolder(base + "/prefix/bin", "Tree"), base + "/prefix/bin/");
}
