#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;

#include "shared/shell/MainWindowLink.h"

namespace shell {

class IntSpinEdit;

// The frame of every program's parameter tool window: a small window at the
// bottom right of the screen, above the main window, that the user cannot
// close, and that edits the record of CurrentWindow. The program derives
// its controls and handlers from it.
class ToolWindow : public QWidget {
  Q_OBJECT
 public:
  ToolWindow(MainWindowLink& main, QSize clientSize);
  ~ToolWindow() override;

  // While true, the program's change handlers store control values into the
  // record; false while the program itself fills the controls.
  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // Refills the controls from the record of CurrentWindow (the program's
  // FormPaint); the shell calls it at the moments the record may have
  // changed behind the window's back, never from a paint event.
  void Refresh() { FormPaint(); }

  // Bottom right of the screen, above the status bar, inside the MDI area's
  // frame and scroll bar.
  void Place();

  // Closes the window for good; other close requests are refused.
  void CloseByShell();

  // The caption for the window being edited: "画面<n>の入力".
  void ShowInputCaption();

  // Helpers for a program's controls: a spin edit (or any edit with
  // SetMaxLength) at a place, and a label at a point that gives its
  // mnemonic to a buddy.
  template <class Spin>
  static Spin* AddSpinEdit(QWidget* parent, const char* name, const QRect& geometry,
                           int maxLength) {
    auto* s = new Spin(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setGeometry(geometry);
    s->SetMaxLength(maxLength);
    return s;
  }
  static QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, QPoint at,
                          QWidget* buddy);

  // The lowered panel "Panel1" that holds a tool window's controls, in the
  // window's font.
  static QFrame* AddPanel(QWidget* parent, const QRect& geometry);
  // The proportional font that some programs give their panel.
  static QFont ProportionalFont();

  // An integer spin edit between Min and Max that shows Min until the
  // record fills it, with the label that gives it its mnemonic. Read it
  // with ClampedValue: typed text may lie outside the range.
  struct SpinField {
    const char* Name = "";
    QRect Geometry;
    int MaxLength = 0;
    int Min = 0, Max = 0;
    const char* LabelName = "";
    QString Caption;
    QPoint LabelAt;
  };
  struct LabelledSpin {
    IntSpinEdit* Spin = nullptr;
    QLabel* Label = nullptr;
  };
  static LabelledSpin AddLabelledSpin(QWidget* parent, const SpinField& field);

  // A check box at a point, sized to its caption in its font.
  static QCheckBox* AddCheckBox(QWidget* parent, const char* name, const QString& caption,
                                QPoint at);

  // A radio group: a group box with one radio button a row (named
  // <name>Item<i>), item 0 checked.
  struct RadioGroup {
    QGroupBox* Box = nullptr;
    QButtonGroup* Items = nullptr;
    // The checked item, 0 when none is.
    int Index() const;
    // Checks item i; an index that names no item changes nothing.
    void SetIndex(int i) const;
  };
  static RadioGroup AddRadioGroup(QWidget* parent, const char* name, const QRect& geometry,
                                  const QStringList& items);

  // Clears the ready flag for its lifetime and restores the previous state.
  class NotReady {
   public:
    explicit NotReady(ToolWindow& w) : w_(w), was_(w.ready_) { w.ready_ = false; }
    ~NotReady() { w_.ready_ = was_; }
    NotReady(const NotReady&) = delete;
    NotReady& operator=(const NotReady&) = delete;

   private:
    ToolWindow& w_;
    bool was_;
  };

 protected:
  virtual void FormPaint() {}
  MainWindowLink& Main() const { return main_; }

  // While the window has the focus its own accelerators act, before the
  // main menu's: Alt with the letter of one control acts on it at once (a
  // check box toggles, a button is pressed, a label's field takes the
  // focus); with the letter of several, the focus goes round them.
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // Before the window first shows, its texts are fitted to the fonts they
  // are drawn in (FitToText); the window keeps its bottom right corner.
  void showEvent(QShowEvent* e) override;

 private:
  bool TakeMnemonic(const QKeyEvent& key);
  MainWindowLink& main_;
  bool ready_ = true;
  bool closingByShell_ = false;
  bool fitted_ = false;
};

}  // namespace shell
