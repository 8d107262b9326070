#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "shared/table/WindowTable.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class QtCanvas;
}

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

// The preview's pen style of a dash pattern: $3333 and $1111 dotted, every
// other value solid.
platform::PenStyle PenStyleOfPattern(std::uint16_t pattern);

inline constexpr int PreviewSize = 186;
// Draws the preview of record r on a canvas; a zoom outside 10..500 draws
// nothing, so the old preview stays.
void PaintConditionPreview(platform::Canvas& canvas, const MDIrec1& r,
                           const ConditionLayout& layout, const platform::FontSpec& font);

// The condition dialog of the figure programs: the look of the current
// window, edited on a copy of the whole window table that OK writes back.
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
  void PickWindowColor(int k);
  void PickAxisColor();
  void PickBackColor();
  void PickGridColor();
  void bHojoClick() { PickWindowColor(0); }
  void bHojo1Click() { PickWindowColor(1); }
  void bAng1Click() { PickWindowColor(2); }
  void bAng2Click() { PickWindowColor(3); }
  void bAxis1Click() { PickAxisColor(); }
  void bBack1Click() { PickBackColor(); }
  void bGlid1Click() { PickGridColor(); }
  void caAxisClick();
  void caGlidClick();
  void OKBtnClick();
  void CancelBtnClick();
  void InpHelpClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;

 private:
  bool PickColor(platform::ColorRef& field);
  QPushButton* AddButton(const char* name, const char* caption, void (ConditionDialog::*handler)());

  const ConditionLayout& layout_;
  std::unique_ptr<platform::QtCanvas> preview_;
  IntSpinEdit* eZoom_ = nullptr;  // children of the dialog
  QLabel* image1_ = nullptr;
  QCheckBox* caAxis_ = nullptr;
  QCheckBox* caGlid_ = nullptr;
};

}  // namespace shell
