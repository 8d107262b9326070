#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "shared/shell/PreviewPanel.h"
#include "shared/table/WindowTable.h"

class QPushButton;

namespace shell {

class IntSpinEdit;

// The condition dialog's working copy of the window records.
extern std::vector<MDIrec1> ConditionCopy;

// Which controls the condition dialog shows, and what its preview draws,
// by program family.
enum class ConditionVariant {
  Gasket,     // Gasket
  Fringes,    // Pellaston, Marrowby
  Curves,     // Tree, Lowmarsh, Nettlebrin
  Dragon,     // dragon
  Triangles,  // Haverick, Haverine
};

struct ConditionLayout {
  bool ZoomShown;       // eZoom and its "％"
  bool AxisShown;       // caAxis
  bool GridShown;       // caGlid
  bool AxisColorShown;  // bAxis1
  bool GridColorShown;  // bGlid1
  bool FigureButton;    // bFig1 exists
  bool PointButton;     // Button1 exists
  bool Parabola;        // the preview's sample figure
  bool Point;           // the preview's sample point
  const char* GridCaption;
  const char* FigureCaption;
};
const ConditionLayout& LayoutOf(ConditionVariant v);

// The look of a family's preview: the record's own grid and axes switches,
// the sample figure and point of the layout.
PreviewLook PreviewLookOf(const MDIrec1& r, const ConditionLayout& layout);
// Draws the preview of record r on a canvas in that look; a zoom outside
// 10..500 draws nothing, so the old preview stays.
void PaintConditionPreview(platform::Canvas& canvas, const MDIrec1& r,
                           const ConditionLayout& layout, const platform::FontSpec& font);

// The condition dialog of the figure programs: the look of the current
// window (colours and switches through the preview panel), edited on a copy of the whole window
// table that OK writes back.
class ConditionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ConditionDialog(ConditionVariant variant, QWidget* parent = nullptr);
  ~ConditionDialog() override;

  // The record of CurrentWindow in the working copy.
  MDIrec1& Edited();
  const QImage& PreviewImage() const;
  IntSpinEdit* eZoom() const { return eZoom_; }
  // FormClose: the parameter tool window shows the current window again.
  std::function<void()> OnClosed;

  void FormActivate();
  void FormPaint();
  void StepZoom(int delta, bool select);
  void sZoomUpClick() { StepZoom(10, true); }
  void sZoomDownClick() { StepZoom(-10, true); }
  void eZoomEnter();
  void eZoomExit() { StepZoom(0, false); }
  void OKBtnClick();
  void CancelBtnClick();
  void InpHelpClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, void (ConditionDialog::*handler)());

  const ConditionLayout& layout_;
  std::unique_ptr<PreviewPanel> panel_;
  IntSpinEdit* eZoom_ = nullptr;  // the panel's, a child of the dialog
};

}  // namespace shell
