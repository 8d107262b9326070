#pragma once

#include <QDialog>
#include <string>

class QLabel;

namespace shell {

// The about box: the program's icon, title and version, and two lines
// about the suite.
class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // spaced: the title is shown with a blank between its characters.
  AboutBox(const std::string& title, const std::string& version, bool spaced = false,
           QWidget* parent = nullptr);
  ~AboutBox() override;

  static const char* const MakerLine1;
  static const char* const MakerLine2;

 protected:
  void showEvent(QShowEvent* e) override;
};

// "Tolvane" -> "T o l v a n e".
std::string SpacedTitle(const std::string& title);

}  // namespace shell
