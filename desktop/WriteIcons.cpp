// Writes each program's window icon as the PNG file that its desktop entry
// names: <folder>/hicolor/<w>x<h>/apps/orvantis-<Program>.png.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

#include "desktop/AllPrograms.h"

// Walks the program table and saves one size of each program's icon under the folder given as the
// sole argument. The first missing icon, or folder or file that cannot be written, ends the run
// with 1 and leaves earlier files in place.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <icon folder>\n", argv[0]);
    return 2;
  }
  const QDir base(QString::fromLocal8Bit(argv[1]));
  for (const desktop::ProgramCase& p : desktop::Programs) {
    const shell::ProgramDescriptor d = p.Descriptor();
    if (!d.Icon) {
      std::fprintf(stderr, "%s has no icon\n", p.Name);
      return 1;
    }
    const QIcon icon = d.Icon();
    const QList<QSize> sizes = icon.availableSizes();
    // The last listed size is rendered and names the folder; an icon that lists none falls back to
    // hicolor/32x32/apps.
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.back();
    const QString folder =
        QStringLiteral("hicolor/%1x%2/apps").arg(size.width()).arg(size.height());
    if (!base.mkpath(folder)) return 1;
    const QString file =
        base.filePath(folder + "/orvantis-" + QString::fromLatin1(p.Name) + ".png");
    if (!icon.pixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
