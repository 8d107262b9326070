#include "platform/AtomicFile.h"

#include <QSaveFile>
#include <QString>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    file.cancelWriting();
    return false;
  }
  // The temporary file takes the old one's place only when all of it is
  // flushed; a failed flush throws the temporary away.
  return file.commit();
}

}  // namespace platform
