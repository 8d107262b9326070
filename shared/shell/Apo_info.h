#pragma once

#include <QWidget>

class QLabel;

#include "shared/shell/MainWindowLink.h"

namespace shell {

class TMainForm;

// The frame of every program's parameter tool window: a small window at the
// bottom right of the screen, above the main window, that the user cannot
// close, and that edits the record of CurrentWindow. The program derives
// its controls and handlers from it.
class TApoInfo : public QWidget {
  Q_OBJECT
 public:
  TApoInfo(TMainForm& main, QSize clientSize);
  TApoInfo(MainWindowLink& main, QSize clientSize);
  ~TApoInfo() override;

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

  // Clears the ready flag for its lifetime and restores the previous state.
  class NotReady {
   public:
    explicit NotReady(TApoInfo& w) : w_(w), was_(w.ready_) { w.ready_ = false; }
    ~NotReady() { w_.ready_ = was_; }
    NotReady(const NotReady&) = delete;
    NotReady& operator=(const NotReady&) = delete;

   private:
    TApoInfo& w_;
    bool was_;
  };

 protected:
  virtual void FormPaint() {}
  MainWindowLink& Main() const { return main_; }

  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  MainWindowLink& main_;
  bool ready_ = true;
  bool closingByShell_ = false;
};

}  // namespace shell
