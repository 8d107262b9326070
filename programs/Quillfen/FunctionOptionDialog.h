#pragma once

// The option dialogs of one function: FunctionOptionDialog for a function drawn as
// lines or points; their shared width field (also used by FaceOptionDialog). They
// edit a function record of the condition dialog's working copy.
#include <QDialog>

#include "platform/Color.h"
#include "programs/Quillfen/Record3D.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class SpinButton;
}

namespace quillfen {

class RadioGroup;

class OptionDialogBase : public QDialog {
  Q_OBJECT
 public:
  // The function edited and the condition dialog's page; with page 0 (the
  // window page) or no function the handlers leave everything alone.
  void Bind(FunctionRecord* function, int page);
  FunctionRecord* Function() const { return page_ > 0 ? function_ : nullptr; }
  int Page() const { return page_; }

  QLineEdit* Edit7() const { return edit7_; }
  shell::SpinButton* SpinButton1() const { return spinButton1_; }

  virtual void FormActivate();
  // The width field brought to 1..9 (no number counts as 1); the value is
  // stored by OK only, so that Cancel leaves the function as it was.
  void Edit7Exit();
  void SpinButton1UpClick() { StepWidth(1); }
  void SpinButton1DownClick() { StepWidth(-1); }
  virtual void OKBtnClick() = 0;
  void CancelBtnClick() { reject(); }

 protected:
  OptionDialogBase(const char* name, const char* caption, const char* widthLabel, QWidget* parent);
  void showEvent(QShowEvent* e) override;
  // The field's width in 1..9.
  int WidthOfField() const;
  void StoreWidth();
  // The colour dialog for a field of the function; stores at once.
  void PickColor(platform::ColorRef& field);
  QPushButton* AddButton(const char* name, const char* caption);
  // Subclasses put their controls below the width row.
  QGridLayout* Body() const { return body_; }

 private:
  void StepWidth(int delta);

  FunctionRecord* function_ = nullptr;
  int page_ = 0;
  QLineEdit* edit7_ = nullptr;  // children of the dialog
  shell::SpinButton* spinButton1_ = nullptr;
  QGridLayout* body_ = nullptr;
};

// "関数のオプション": width, points or lines, and the colour of a function.
class FunctionOptionDialog : public OptionDialogBase {
  Q_OBJECT
 public:
  explicit FunctionOptionDialog(QWidget* parent = nullptr);

  RadioGroup* sType() const { return sType_; }

  void FormActivate() override;
  void Button1Click();
  void OKBtnClick() override;

 private:
  RadioGroup* sType_ = nullptr;
};

}  // namespace quillfen
