#pragma once

// The condition dialog of the 3D graph program: a notebook with the window
// page and one page per function, editing a working copy of the current
// window's record (with its own nine function records) that OK checks and
// writes back.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "programs/Quillfen/ConditionCheck.h"
#include "programs/Quillfen/Record3D.h"
#include "shared/table/WindowTable.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace shell {
class IntSpinEdit;
class PreviewPanel;
}  // namespace shell

namespace quillfen {

class RadioGroup;
class DrawingConditionDialog;
class FunctionOptionDialog;
class FaceOptionDialog;

class QuillfenConditionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit QuillfenConditionDialog(QWidget* parent = nullptr);
  ~QuillfenConditionDialog() override;

  // The working copy and its program fields.
  shell::MDIrec1& Working() { return working_; }
  QuillfenFields& WorkingFields();
  // The page shown: 0 the window page, 1..9 the function pages.
  int Page() const;
  void SetPage(int page);
  // The new-window command asks for no reset question at the next OK.
  void SetNoQuestion() { noQuestion_ = true; }
  void ClearNoQuestion() { noQuestion_ = false; }
  bool NoQuestion() const { return noQuestion_; }
  bool ExpressionEdited() const { return edited_; }

  // Runs after a successful OK: the tool window, when it is shown, rescans
  // the used variables and repaints (set by the program's shell wiring).
  std::function<void()> OnConfirmed;

  FunctionOptionDialog& FuncOption() { return *funcOption_; }
  FaceOptionDialog& Option3D() { return *option3D_; }
  DrawingConditionDialog& Cond3D() { return *cond3D_; }
  const QImage& PreviewImage() const;

  void FormActivate();
  void FormPaint();
  void NoteClick();
  void rTypeClick();
  void Memo1Exit();
  void Edit3Exit();
  void Button1Click();
  void BitBtn2Click();
  void BitBtn1Click();
  void OKBtnClick();
  void CancelBtnClick() { reject(); }
  void InpHelpClick();
  void eZoomExit();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildWindowPage();
  void BuildFunctionPage();
  QPushButton* AddButton(const char* name, const char* caption);
  QLineEdit* AddField(const char* name, int maxLength, const char* hint);
  // Function n's texts, divisions, type and labels into the function page.
  void ShowFunction(int n);
  void ShowTypeLabels(int type);
  // The fields of the page shown into the working function (before the page
  // changes, the type changes, an option dialog opens or OK checks).
  void StorePage();
  FunctionRecord* ShownFunction();
  int ZoomOfField() const;
  void ShowError(const FunctionError& e);

  shell::MDIrec1 working_;
  bool edited_ = false;
  int shownPage_ = 0;  // the page whose values the controls hold
  bool noQuestion_ = true;
  std::unique_ptr<shell::PreviewPanel> preview_;
  std::unique_ptr<FunctionOptionDialog> funcOption_;
  std::unique_ptr<FaceOptionDialog> option3D_;
  std::unique_ptr<DrawingConditionDialog> cond3D_;
  // Children of the dialog.
  QTabBar* note_ = nullptr;
  QFrame* panel1_ = nullptr;
  QFrame* panel3_ = nullptr;
  shell::IntSpinEdit* eZoom_ = nullptr;  // the preview panel's
  std::array<QLineEdit*, 3> memos_{};
  std::array<QLineEdit*, 4> bounds_{};  // Edit1, Edit2, Edit4, Edit5
  QComboBox* edit3_ = nullptr;
  QComboBox* edit6_ = nullptr;
  std::array<QLabel*, 3> memoLabels_{};  // Label2, Label7, Label4
  QLabel* label8_ = nullptr;
  QLabel* label47_ = nullptr;
  QLabel* label3_ = nullptr;
  RadioGroup* rType_ = nullptr;
};

}  // namespace quillfen
