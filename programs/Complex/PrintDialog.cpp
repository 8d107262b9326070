/*
 * Writes the conditions of a picture as text lines, draws them on a printed page, and extends the
 * shell's print dialog with the choices that govern this. MakePrintForm hands out the dialog
 * wrapped in a PrintForm, and its Ask stores the two check boxes in the shared Hooks before it
 * returns the request. PrintConditions later reads Hooks to decide whether to draw at all, then
 * takes the text from ConditionLines. The dialog's OK button is rewired so that the question about
 * the printer's resolution comes first.
 */
#include "programs/Complex/PrintDialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "platform/CursorGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Round.h"
#include "platform/Services.h"
#include "programs/Complex/Figure.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/ViewParams.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/PrintDialog.h"
#include "shared/shell/Program.h"

namespace cplane {

namespace {

std::string Rgb(ColorRef c) {
  return "RGB(" + std::to_string(platform::RedOf(c)) + "," + std::to_string(platform::GreenOf(c)) +
         "," + std::to_string(platform::BlueOf(c)) + ")";
}

// The value passes through double here, so the decimals asked for show the double and not the full
// Real.
std::string Text(Real v, int decimals) {
  return plot::RealToText(static_cast<double>(v), decimals);
}

}  // namespace

// Gives nine lines for Sorrelgate; for the other models six, with a title in front when the model
// index is known. PrintConditions tells a titled list from an untitled one by the size 7, so a
// line added or removed here needs a change there too.
std::vector<std::string> ConditionLines(Program program, const ComplexFields& f) {
  // The magnification is the reciprocal of the half width: 0.25 prints as 4. A zero half width
  // prints 0 instead of dividing by zero.
  const Real magnification = f.HalfWidth != 0 ? 1 / f.HalfWidth : 0;
  if (program == Program::Sorrelgate)
    return {"　【Sanvetta】",
            "■ 次　　数 " + std::to_string(f.Degree),
            "■ 回　　数 " + std::to_string(f.IterationCount),
            "■ 計算上限 " + Text(f.EscapeLimit, 1),
            "■ 中　　心 (" + Text(f.CentreX, 17) + "," + Text(f.CentreY, 17) + ")",
            "■ 倍　　率 " + Text(magnification, 17),
            "■ 回数" + Text(f.UnderThreshold, 1) + "以下は、" + Rgb(f.UnderColour),
            "■ 回数" + Text(f.OverThreshold, 1) + "以上は、" + Rgb(f.OverColour),
            "■ 配　　色 " + std::to_string(f.ColourScheme + 1)};
  static const char* const titles[] = {"　【ミルナー・モデル】", "　【サーストン・モデル】",
                                       "　【P(z)=ｅ^z-1】", "　【P(z)=sin(z)】"};
  std::vector<std::string> lines;
  // A model outside the four has no title line.
  if (f.ModelIndex >= 0 && f.ModelIndex <= 3) lines.push_back(titles[f.ModelIndex]);
  lines.push_back("■ 反復回数 " + std::to_string(f.IterationCount));
  lines.push_back("■ 中　　心 (" + Text(f.CentreX, 15) + "," + Text(f.CentreY, 15) + ")");
  lines.push_back("■ 倍　　率 " + Text(magnification, 15));
  lines.push_back("■ 反復回数" + Text(f.UnderThreshold, 1) + "以下は、" + Rgb(f.UnderColour));
  lines.push_back("■ 反復回数" + Text(f.OverThreshold, 1) + "以上は、" + Rgb(f.OverColour));
  // Schemes are stored from 0 but printed from 1, which matches the numbered items of the scheme
  // dialog: index 2 prints as 3.
  lines.push_back("■ 配　　色 " + std::to_string(f.ColourScheme + 1));
  return lines;
}

// Draws from the top down in pixel steps derived from the font, so the font name and size are set
// before the text height is measured.
void PrintConditions(Program program, int n) {
  platform::CursorGuard hourglass;
  plot::CopyViewParams(n);
  if (shell::WindowTable.IsPrinting == 0 || !Hooks.PrintConditions) return;
  if (n < 0 || n >= shell::SlotCount()) return;
  const std::vector<std::string> lines = ConditionLines(program, Fields(n));
  plot::SetDrawColor(platform::Black);
  plot::SetTextBackground(shell::Record(n).BackColor, false);
  plot::SetFontName(plot::Config.MainFont.Name);
  // sqrt(0.6) * 24 is about 18.59, so the size becomes 19.
  plot::SetFontSize(platform::Round(std::sqrt(0.6) * 24), false);
  int y = 20;
  const int lh = platform::Round(plot::TextHeightOf("8") * 1.25);
  // The title is followed by a wider gap (Dunmerrow's only with a title).
  const bool titled = program == Program::Sorrelgate || lines.size() == 7;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    plot::DrawPixelText(20, y, lines[i]);
    // With a text height of 20, lh is 25 and the gap after the title is 31, so the lines start at
    // 20, 51, 76 and so on. Without a title they start at 20, 45, 70.
    y += i == 0 && titled ? platform::Round(lh * 1.25) : lh;
  }
}

bool ConfirmPrinterResolution() {
  return platform::MessageBoxes().Show(
             "「プリンタの精度で印刷」が選択されています."
             "\r印刷に時間がかかりますが、実行しますか？",
             "警告", platform::BoxIcon::Exclamation,
             platform::BoxButtons::YesNo) == platform::BoxResult::Yes;
}

namespace {

// The check boxes are children of dialog_, which deletes them; the two pointers only refer to them
// and must not be deleted here.
class ComplexPrint : public shell::PrintForm {
 public:
  explicit ComplexPrint(QWidget* parent) : dialog_(". ", parent) {
    // Every one of the 50 windows can be printed.
    dialog_.SetWindowCount(WindowSlots);
    cSeido_ = new QCheckBox(QStringLiteral("プリンタの精度で印刷(&P)"), &dialog_);
    cSeido_->setObjectName("cSeido");
    cInfo_ = new QCheckBox(QStringLiteral("画面の条件を印刷(&I)"), &dialog_);
    cInfo_->setObjectName("cInfo");
    cInfo_->setChecked(true);
    if (auto* outer = qobject_cast<QBoxLayout*>(dialog_.layout())) {
      // The order of the two insertions matters: index 2 counts the box just placed at 1, so the
      // conditions box lands directly below it.
      outer->insertWidget(1, cSeido_);
      outer->insertWidget(2, cInfo_);
    }
    // Qt's default tab order follows creation, which would put these late additions after the
    // shell's own fields.
    QWidget::setTabOrder(dialog_.Spinzoom(), cSeido_);
    QWidget::setTabOrder(cSeido_, cInfo_);
    // The question comes before the shell's checks of the fields.
    if (auto* ok = dialog_.findChild<QPushButton*>(QStringLiteral("OKBtn"))) {
      // Removes every connection from this click to the dialog. Without it the shell's own handler
      // would run besides the new one, even after the user answered No.
      QObject::disconnect(ok, &QPushButton::clicked, &dialog_, nullptr);
      QObject::connect(ok, &QPushButton::clicked, &dialog_, [this] {
        dialog_.setResult(QDialog::Rejected);
        // Returning here leaves the dialog open with its entries, so the user can clear the box or
        // press OK again.
        if (cSeido_->isChecked() && !ConfirmPrinterResolution()) return;
        dialog_.OKBtnClick();
      });
    }
  }

  // A cancelled dialog returns nullopt before Hooks is touched, so the choices of the last
  // accepted dialog stay in force. The check boxes keep their state between calls on the same
  // object.
  std::optional<shell::PrintRequest> Ask(int activeWindowNumber) override {
    dialog_.SetRange(activeWindowNumber);
    if (shell::Modal().Run(dialog_) != QDialog::Accepted) return std::nullopt;
    Hooks.ComputeAtPrinterResolution = cSeido_->isChecked();
    Hooks.PrintConditions = cInfo_->isChecked();
    return shell::PrintRequest{dialog_.From(), dialog_.To(), dialog_.Copies(), dialog_.PrintSize()};
  }

 private:
  shell::PrintDialog dialog_;
  QCheckBox* cSeido_;
  QCheckBox* cInfo_;
};

}  // namespace

std::unique_ptr<shell::PrintForm> MakePrintForm(QWidget* parent) {
  return std::make_unique<ComplexPrint>(parent);
}

}  // namespace cplane
