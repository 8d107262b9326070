#pragma once

// The part the condition dialogs share: the preview of a window's look in a
// sunken panel with its colour buttons beside it, and below them the zoom
// field with its "％" and the axis and grid switches. Which colours and
// switches it edits, and how they are called, are values the dialog gives;
// the zoom field's handling stays the dialog's.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "shared/shell/ConditionPreview.h"
#include "shared/table/WindowTable.h"

class QBoxLayout;
class QCheckBox;
class QImage;
class QLabel;
class QWidget;

namespace platform {
class QtCanvas;
}

namespace shell {

class IntSpinEdit;

// A colour button: a confirmed colour dialog, started at the field's colour,
// stores its colour in the field.
struct PreviewColorButton {
  const char* Name;
  const char* Caption;
  std::function<platform::ColorRef&()> Field;
  bool Shown = true;
};

// A check box that stores itself in a record's 0/1 switch.
struct PreviewSwitch {
  const char* Caption;
  std::function<std::uint8_t&()> Field;
  bool Shown = true;
};

struct PreviewPanelSpec {
  // The sunken panel around the preview image.
  const char* FrameName = "Panel1";
  std::vector<PreviewColorButton> Buttons;
  bool ZoomShown = true;
  PreviewSwitch Axis;  // caAxis
  PreviewSwitch Grid;  // caGlid
  // Runs after a colour or a switch has changed (the dialog repaints).
  std::function<void()> Changed;
};

class PreviewPanel {
 public:
  // Makes the controls as children of parent and adds their two rows to
  // rows: the preview with the colour buttons, then the zoom field and the
  // switches.
  PreviewPanel(QWidget& parent, QBoxLayout& rows, const PreviewPanelSpec& spec);
  ~PreviewPanel();
  PreviewPanel(const PreviewPanel&) = delete;
  PreviewPanel& operator=(const PreviewPanel&) = delete;

  IntSpinEdit* Zoom() const { return zoom_; }
  // The check boxes take the state of their switches.
  void ShowSwitches();
  // Draws record r in the look and shows the picture.
  void Paint(const MDIrec1& r, const PreviewLook& look);
  const QImage& Image() const;

 private:
  std::unique_ptr<platform::QtCanvas> canvas_;
  PreviewSwitch axis_, grid_;
  // Children of the parent.
  QLabel* image_ = nullptr;
  IntSpinEdit* zoom_ = nullptr;
  QCheckBox* axisBox_ = nullptr;
  QCheckBox* gridBox_ = nullptr;
};

}  // namespace shell
