#include "programs/Triangles/TopScroll.h"

#include <QScrollArea>
#include <QScrollBar>

#include "shared/shell/FrmScrn.h"
#include "shared/shell/Vars.h"

namespace triangles {

void ScrollToTopOnFirstDrawing(int n) {
  if (shell::WindowTable.IsPrinting || n < 0 || n >= shell::SlotCount()) return;
  auto* w = dynamic_cast<shell::TfrmScreen*>(shell::Record(n).ScreenForm);
  if (!w) return;
  // Marked on the window itself, so that a closed window takes the mark
  // with it and its slot's next window starts at the top again.
  static const char* const mark = "orvScrolledToTop";
  if (w->property(mark).toBool()) return;
  w->setProperty(mark, true);
  w->ScrollArea()->verticalScrollBar()->setValue(0);
}

}  // namespace triangles
