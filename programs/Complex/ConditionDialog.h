#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/Complex/ComplexRecord.h"
#include "programs/Complex/SchemeDialog.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class SpinButton;
class ConditionForm;
}  // namespace shell

namespace cplane {

// One row of the condition dialog: its edit, its step, its range, how it
// is stored and written.
struct ConditionRule {
  std::string Edit;
  std::string Spin;  // empty: the arrow keys only
  double Step = 1;
  double Low = 0, High = 0;
  int Decimals = 0;
  // The decimals of the text the dialog opens with: the real fields (the
  // limit and the thresholds) show one.
  int FillDecimals = 0;
  bool Integer = true;
  bool AcceptsPoint = false;
  std::function<double(const ComplexFields&)> Get;
  std::function<void(ComplexFields&, double)> Set;
};

// The rows of a program, in the order OK applies them; the picture size is
// held to the screen.
std::vector<ConditionRule> ConditionRules(Program program, int screenWidth, int screenHeight);

// A row's text as a number: empty reads as 0; a text that is no number
// (two points in the limit field) gives the stored value back.
double ReadConditionText(const std::string& text, double stored);

// The value a row stores for its text stepped by delta steps, held to the
// range (integers rounded, ties to even), and the text written back.
struct AppliedField {
  double Value;
  std::string Text;
};
AppliedField ApplyRule(const ConditionRule& rule, const std::string& text, double stored,
                       double delta);

// The condition dialog of the complex-plane programs: edits a working copy
// of the current window's record, which reaches the window only with OK.
class ComplexConditionDialog : public QDialog {
  Q_OBJECT
 public:
  ComplexConditionDialog(Program program, QWidget* parent = nullptr);
  ~ComplexConditionDialog() override;

  // Fills the dialog from the record of CurrentWindow (each showing).
  void FormShow();
  const ComplexFields& Working() const { return working_; }

  // ApplyConditionField for the row whose edit or spin button is named.
  void ApplyConditionField(const std::string& sender, bool select, double delta);
  void bColorClick();
  void ColorOverClick();
  void SelColorClick();
  void ModelClick(int index);
  void OKBtnClick();
  void CancelBtnClick() { reject(); }
  void InpHelpClick();

  SchemeDialog& SelectColor() { return *selectColor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    ConditionRule Rule;
    QLineEdit* Edit = nullptr;
    shell::SpinButton* Spin = nullptr;
  };
  Row* RowOf(const std::string& sender);
  void Select(Row& row);
  void PaintSwatches();
  void AddRow(const ConditionRule& rule, const QString& label, QPoint labelAt, QRect edit,
              int maxLength, const QString& range, QPoint rangeAt, QLabel** rangeLabel = nullptr);

  Program program_;
  ComplexFields working_;
  std::vector<Row> rows_;
  QFrame* panel1_ = nullptr;  // child of the dialog
  QLabel* lWidth_ = nullptr;
  QLabel* lHeight_ = nullptr;
  QLabel* cImage_ = nullptr;
  QLabel* image1_ = nullptr;
  QButtonGroup* model_ = nullptr;
  std::unique_ptr<SchemeDialog> selectColor_;
};

// The dialog as the shell's condition form (shown modally, its record
// stored on OK).
std::unique_ptr<shell::ConditionForm> MakeConditionForm(Program program, QWidget* parent);

}  // namespace cplane
