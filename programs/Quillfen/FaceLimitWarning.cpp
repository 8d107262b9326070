/*
 * Shows a modal warning with two buttons and turns the one clicked into a FaceLimitAnswer.
 * AskFaceLimit starts out as this box, so a replacement can answer without a window.
 */
#include "programs/Quillfen/FaceLimitWarning.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/InputGate.h"

namespace quillfen {

std::function<FaceLimitAnswer(const std::string& text)> AskFaceLimit = ShowFaceLimitBox;

FaceLimitAnswer ShowFaceLimitBox(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), QString::fromStdString(text),
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::ActionRole);
  QPushButton* ignore = box.addButton(QStringLiteral("無視"), QMessageBox::ActionRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  platform::InputGate& gate = platform::InputGate::Instance();
  // The gate must let the box through before exec() blocks, and forget it before this stack object
  // is destroyed.
  gate.Allow(&box);
  box.exec();
  gate.Disallow(&box);
  // Closing without a click on the second button counts as Cancel.
  return box.clickedButton() == ignore ? FaceLimitAnswer::Ignore : FaceLimitAnswer::Cancel;
}

}  // namespace quillfen
