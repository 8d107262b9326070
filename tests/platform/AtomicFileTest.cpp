// The atomic save: afterwards the file holds all of the new bytes or all of
// the old ones, and no temporary is left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <string>

#include "platform/AtomicFile.h"

namespace {

using platform::WriteFileAtomically;

std::string ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll().toStdString();
}

// While it lives, no file of the process grows beyond the limit: a write
// past it fails (the signal that would end the process is ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
  bool ok_ = false;
};

// A folder of its own for each test, so that a temporary left behind shows.
class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Path(const char* name) const {
    return dir_.filePath(QString::fromLatin1(name)).toStdString();
  }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir dir_;
};

TEST_F(AtomicFile, WritesEveryByteAndReplacesALongerFileWhole) {
  const std::string path = Path("window.srl");
  const std::string longer(5000, 'a');
  ASSERT_TRUE(WriteFileAtomically(path, longer));
  EXPECT_EQ(ReadAll(path), longer);
  // Bytes as they are (a NUL, a high byte, a CR LF) and no tail of the
  // longer file behind them.
  const std::string shorter("\x00\xff\r\nend", 7);
  ASSERT_TRUE(WriteFileAtomically(path, shorter));
  EXPECT_EQ(ReadAll(path), shorter);
  ASSERT_TRUE(WriteFileAtomically(path, {}));
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("window.srl")});
}

TEST_F(AtomicFile, AFailedSaveLeavesTheOldFileWhole) {
  const std::string path = Path("graph.qvx");
  const std::string old(300, 'o');
  ASSERT_TRUE(WriteFileAtomically(path, old));
  {
    // The disk fills up in the middle of the new content.
    FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Ok());
    EXPECT_FALSE(WriteFileAtomically(path, std::string(64 * 1024, 'n')));
  }
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("graph.qvx")});

  // A folder that does not exist takes no file, and says so.
  const std::string missing = Path("gone/graph.qvx");
  EXPECT_FALSE(WriteFileAtomically(missing, old));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

}  // namespace
