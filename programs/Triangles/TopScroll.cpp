/*
 * Sets a screen window's vertical scroll bar to 0, leaving the horizontal one alone.
 */
#include "programs/Triangles/TopScroll.h"

#include <QScrollArea>
#include <QScrollBar>

#include "shared/shell/FrmScrn.h"

namespace triangles {

void ShowTopOf(shell::TfrmScreen& w) { w.ScrollArea()->verticalScrollBar()->setValue(0); }

}  // namespace triangles
