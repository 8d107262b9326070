#pragma once

#include <QDialog>
#include <QPointer>
#include <string>

class QLabel;
class QPushButton;

namespace shell {

// The print-progress dialog: the print job writes its progress text into
// it, and its cancel button asks the job to stop after the current copy.
class PrintProgressDialog : public QDialog {
  Q_OBJECT
 public:
  // main: the window that the print command disabled and that cancelling
  // or closing enables again.
  explicit PrintProgressDialog(QWidget* main = nullptr);
  ~PrintProgressDialog() override;

  void SetMainWindow(QWidget* main) { main_ = main; }
  // The print job's progress text, shown at once.
  void ShowProgress(const std::string& text);
  QLabel* lblInfo() const { return lblInfo_; }

  void CancelBtnClick();
  // Closes the dialog at the end of the job (not a cancel).
  void CloseByCommand();

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void EnableMain();
  QPointer<QWidget> main_;
  QLabel* lblInfo_;  // children of the dialog
  QPushButton* cancelBtn_;
  bool closingByCommand_ = false;
};

}  // namespace shell
