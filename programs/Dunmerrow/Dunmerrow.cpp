/*
 * Adapts the descriptor shared by the complex-plane programs to this one by replacing its title,
 * page, version and icon. The icon is computed pixel by pixel with the Newton iteration.
 */
#include "programs/Dunmerrow/Dunmerrow.h"

#include <QImage>
#include <QPixmap>

#include "programs/Complex/ComplexDocument.h"
#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/NewtonModels.h"
#include "programs/Complex/Schemes.h"

namespace dunmerrow {

namespace {

// The basins of the sine model's roots around zero.
QIcon DunmerIcon() {
  QImage image(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Dividing by 31 puts pixels 0 and 31 exactly on -4 and 4.
      const cplane::Real zx = -4 + x * 8.0L / 31, zy = 4 - y * 8.0L / 31;
      const int k = cplane::NewtonSine(zx, zy, 30);
      const platform::ColorRef c = k < 2 ? platform::Rgb(0, 255, 64) : cplane::SchemeBands(k, 30);
      image.setPixel(x, y, qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
    }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d = cplane::BaseDescriptor(cplane::Program::Dunmerrow);
  d.Title = cplane::DocumentTitle(cplane::Program::Dunmerrow);
  d.WebPage = "dunmer.htm";
  d.Version = "Version 1.20";
  // Stores the function, not an icon: main calls this before Run, and a QPixmap needs an existing
  // QGuiApplication.
  d.Icon = DunmerIcon;
  return d;
}

}  // namespace dunmerrow
