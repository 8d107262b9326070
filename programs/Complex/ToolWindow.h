#pragma once

#include <optional>
#include <string>

#include "programs/Complex/ComplexRecord.h"
#include "shared/shell/ToolWindow.h"

class QLineEdit;
class QPushButton;

namespace shell {
class SpinButton;
}

namespace cplane {

// The four rows of the tool window.
enum class ToolRow { CentreX, CentreY, Magnification, Step };

// A row's value in the record (the magnification is 1 / HalfWidth) and its
// text ("RealToText" with the program's decimals: 17, Dunmerrow 15; the
// step 8).
Real ToolValue(ToolRow row, const ComplexFields& f);
std::string ToolText(Program program, ToolRow row, Real v);

// What applying a row does: the stored value written back (its text was no
// number), nothing (a step at a bound), or the new value stored.
struct ToolApplied {
  enum class Kind { Restore, Unchanged, Store } What;
  Real Value = 0;
  std::string Text;
};
ToolApplied ApplyToolRule(Program program, ToolRow row, const std::string& text,
                          const std::string& stepText, double delta, const ComplexFields& f);
// Stores a new value of a row into the record.
void StoreToolValue(ToolRow row, Real v, ComplexFields& f);

// The parameter tool window of the complex-plane programs: the centre, the
// magnification and the centre's step of the current window. Values go into
// the record when a row is confirmed or left; only "描く(&G)" draws.
class ComplexToolWindow : public shell::ToolWindow {
  Q_OBJECT
 public:
  ComplexToolWindow(shell::MainWindowLink& main, Program program);

  QLineEdit* Edit(ToolRow row) const { return edits_[static_cast<int>(row)]; }

  void ApplyToolField(ToolRow row, bool select, double delta);
  void Button1Click();
  // Leaving the window stores the rows the user edited (and only those, so
  // that a centre known to more digits than shown is not cut by a visit).
  void FormDeactivate();

 protected:
  void FormPaint() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void FillTexts();
  std::optional<ToolRow> RowOf(QObject* o) const;

  Program program_;
  QLineEdit* edits_[4] = {};
  shell::SpinButton* spinA_ = nullptr;
  shell::SpinButton* spinP_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace cplane
