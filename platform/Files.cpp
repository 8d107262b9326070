#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<QByteArray> ReadRegularFile(const std::string& path, std::size_t limit) {
  const QByteArray name = QFile::encodeName(QString::fromStdString(path));
  if (name.isEmpty()) return std::nullopt;
  // Without O_NONBLOCK the open itself would wait for a pipe's writer; the
  // kind is then told by the open file, not by its name, which another
  // program could change in between.
  Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  QByteArray bytes;
  char buffer[1 << 14];
  while (static_cast<std::size_t>(bytes.size()) < limit) {
    const std::size_t want =
        std::min(sizeof buffer, limit - static_cast<std::size_t>(bytes.size()));
    const ssize_t got = ::read(fd.get(), buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    bytes.append(buffer, static_cast<qsizetype>(got));
  }
  return bytes;
}

void KeepNoSettingsFiles() {
  // A device is no folder: no file can be made below it.
  const QString nowhere = QProcess::nullDevice();
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, nowhere);
}

}  // namespace platform
