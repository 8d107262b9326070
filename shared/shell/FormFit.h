#pragma once

#include <QSize>

class QWidget;

namespace shell {

// The size the text of a control needs in the font it is drawn with: a
// label's text, a check box's or radio item's box and text, a button's
// caption, a group's title. Empty for a control that shows no text.
QSize TextNeed(const QWidget& control);

// Makes every text on a form whole in the font it is drawn with, keeping
// the form's design: a label, check box, radio item, button or group that
// is too small for its text grows (rightwards and downwards); what it then
// covers moves right (a control beside it) or down (a control below it),
// and with it everything further right or further down, so that columns
// stay aligned and the order stays as designed; panels and the form grow
// to hold what they hold. A check box or radio item taller than its text
// shrinks to it about its middle, so that rows set closer than the
// original's boxes no longer cover each other. Controls laid out by a Qt
// layout are left to it. Running it again changes nothing unless a text has
// grown since.
void FitToText(QWidget& form);

}  // namespace shell
