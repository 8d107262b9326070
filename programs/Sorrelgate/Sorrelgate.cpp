/*
 * Describes the program to the shell: the shared base descriptor, with its own title, web page,
 * version and icon filled in.
 */
#include "programs/Sorrelgate/Sorrelgate.h"

#include <QImage>
#include <QPixmap>

#include "programs/Complex/ComplexDocument.h"
#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/EscapeKernels.h"
#include "programs/Complex/Schemes.h"

namespace sorrelgate {

namespace {

// A small escape-time picture of the set, in the first scheme.
QIcon SorrelIcon() {
  QImage image(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The 32 pixels span both end values: x runs from -2.1 to 0.7, y from 1.4 down to -1.4, as
      // image rows count downwards.
      const cplane::Real cx = -2.1L + x * 2.8L / 31, cy = 1.4L - y * 2.8L / 31;
      const int k = cplane::EscapeCountOf<2>(cx, cy, 10, 40);
      // Points that reach the limit of 40 are black.
      const platform::ColorRef c = k >= 40 ? 0 : cplane::SchemeBands(k, 40);
      image.setPixel(x, y, qRgb(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)));
    }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

shell::ProgramDescriptor Descriptor() {
  shell::ProgramDescriptor d = cplane::BaseDescriptor(cplane::Program::Sorrelgate);
  d.Title = cplane::DocumentTitle(cplane::Program::Sorrelgate);
  d.WebPage = "sorrel.htm";
  d.Version = "Version 1.50";
  // The function itself is stored, not called: a QPixmap needs a running GUI application, and main
  // builds this descriptor before Run.
  d.Icon = SorrelIcon;
  return d;
}

}  // namespace sorrelgate
