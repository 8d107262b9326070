#pragma once

// The pages a program installs beside its executable: the help file's
// contents and conditions pages and the explanation page below "math/".
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>
#include <string>

#include "shared/shell/Help.h"
#include "shared/shell/Program.h"

namespace testsupport {

// Expects every page of the program to exist in its source folder dir.
inline void ExpectProgramPagesExist(const shell::ProgramDescriptor& program,
                                    const std::string& dir) {
  const std::string file = dir + "/" + program.Defaults.HelpFileName;
  for (const shell::HelpTopic& t :
       {shell::HelpTopic{file, shell::HelpTopic::Kind::Contents, 0},
        shell::HelpTopic{file, shell::HelpTopic::Kind::Context, shell::ConditionsHelpContext}})
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(shell::HelpPageFile(t))))
        << shell::HelpPageFile(t);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir + "/math/" + program.WebPage)))
      << program.WebPage;
}

}  // namespace testsupport
