#pragma once

// A program that differs from the shell wherever a program may, and only
// through its descriptor: a file menu and a tool button of its own, hidden
// scroll commands, its own new-window and scroll-bar handlers, a mouse that
// drags a box, its own condition and print dialogs, a conditions page, the
// command line and the question before closing.
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "shared/plot/Mapping.h"
#include "shared/plot/Primitives.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/Dialogs.h"
#include "shared/shell/FigureWindow.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/Program.h"

namespace seamtest {

// What the program saw, and how it answers.
struct SeamLog {
  int opened = 0, saved = 0, newWindows = 0, resets = 0, closeAsked = 0, zoomFields = 0;
  std::vector<int> conditionSlots;
  bool conditionAnswer = true;
  std::optional<shell::PrintRequest> printAnswer;
  std::vector<int> askedPrintFrom;
  std::vector<int> conditionPages;
  std::vector<std::string> arguments;
  bool argumentsGiven = false;
  bool mayClose = true;
};
inline SeamLog seamLog;

// The box of the last drag, in picture pixels, for each window's record.
struct SeamFields {
  QRect Box;
};

// The box between two corners, whichever way it was dragged.
inline QRect Between(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Drags a box with the left button; the box being drawn belongs to the
// window's own mouse object.
class BoxDrag : public shell::FigureMouse {
 public:
  void Down(shell::FigureWindow& w, Qt::MouseButton button, shell::ShiftState, int x,
            int y) override {
    if (button == Qt::RightButton) {
      w.OpenConditions();
      return;
    }
    if (button != Qt::LeftButton) return;
    w.FormActivate();
    start_ = end_ = QPoint(x, y);
    dragging_ = true;
  }
  void Move(shell::FigureWindow&, shell::ShiftState shift, int x, int y) override {
    if (dragging_ && shift.Left) end_ = QPoint(x, y);
  }
  void Up(shell::FigureWindow& w, Qt::MouseButton button, shell::ShiftState, int x,
          int y) override {
    if (!dragging_ || button != Qt::LeftButton) return;
    dragging_ = false;
    end_ = QPoint(x, y);
    shell::Record(w.Tag()).Own.As<SeamFields>().Box = Between(start_, end_);
    plot::DrawWindow(w.Tag());
  }
  void Reset() override { dragging_ = false; }

  bool Dragging() const { return dragging_; }
  QRect Current() const { return Between(start_, end_); }

 private:
  bool dragging_ = false;
  QPoint start_, end_;
};

class SeamConditions : public shell::ConditionForm {
 public:
  bool Run(int slot) override {
    seamLog.conditionSlots.push_back(slot);
    return seamLog.conditionAnswer;
  }
};

class SeamPrint : public shell::PrintForm {
 public:
  std::optional<shell::PrintRequest> Ask(int activeWindowNumber) override {
    seamLog.askedPrintFrom.push_back(activeWindowNumber);
    return seamLog.printAnswer;
  }
};

inline void ScrollToTopLeft(shell::FigureWindow& w) {
  w.ScrollArea()->horizontalScrollBar()->setValue(0);
  w.ScrollArea()->verticalScrollBar()->setValue(0);
}

inline shell::CommandSpec FileItem(const char* name, const char* caption, bool needsWindow) {
  shell::CommandSpec c;
  c.Menu = "mFILE";
  c.Name = name;
  c.Caption = QString::fromUtf8(caption);
  c.NeedsWindow = needsWindow;
  c.Before = "FILE_PRINT";
  return c;
}

inline shell::ProgramDescriptor SeamProgram() {
  shell::ProgramDescriptor d;
  d.Title = "Seamprog";
  d.Version = "Version 0.1";
  d.Defaults.HelpFileName = "Seam.HLP";
  d.Defaults.InitOwnFields = [](shell::MDIrec1& r) { r.Own.Set(SeamFields{}); };
  d.FigureRoutine = [] {};
  d.InstallDialogs = [](shell::MainWindow& main) { shell::InstallStandardDialogs(main); };

  using Kind = shell::CommandSpec::Kind;
  d.Commands.push_back(FileItem("FILE_OPEN", "開く(&O)...", false));
  d.Commands.back().Shortcut = QKeySequence(Qt::CTRL | Qt::Key_O);
  d.Commands.push_back(FileItem("FILE_SAVE", "上書き保存(&S)", true));
  d.Commands.push_back(FileItem("N0", "", false));
  d.Commands.back().What = Kind::Separator;
  shell::CommandSpec open;
  open.What = Kind::ToolButton;
  open.Name = "POpen";
  open.Hint = QStringLiteral("開く|文書を開く");
  open.Runs = "FILE_OPEN";
  open.Before = "ToolPrint";
  d.Commands.push_back(open);
  d.HiddenCommands = {"VIEW_UP", "ToolUp"};

  d.Handlers["FILE_OPEN"] = [](shell::MainWindow&) { ++seamLog.opened; };
  d.Handlers["FILE_SAVE"] = [](shell::MainWindow&) { ++seamLog.saved; };
  // A new window starts at the top left of its picture.
  d.Handlers["WINDOW_NEW"] = [](shell::MainWindow& main) {
    ++seamLog.newWindows;
    if (!shell::CreateScreenWindow()) return;
    shell::FigureWindow* created = main.ActiveScreen();
    if (!created) return;
    shell::CurrentWindow = created->Tag();
    ScrollToTopLeft(*created);
    if (main.RunConditionDialog(shell::CurrentWindow))
      plot::DrawWindow(shell::CurrentWindow);
    else
      created->close();
  };
  d.Handlers["CenterAllScrollBars"] = [](shell::MainWindow&) {
    ++seamLog.resets;
    for (int i = 0; i < shell::SlotCount(); ++i)
      if (auto* w = dynamic_cast<shell::FigureWindow*>(shell::Record(i).ScreenForm))
        ScrollToTopLeft(*w);
  };

  // The first show as the shell's, then window 1 at the top left.
  d.Handlers["FormShow"] = [](shell::MainWindow& main) {
    main.RunShellCommand("FormShow");
    if (auto* first = dynamic_cast<shell::FigureWindow*>(shell::Record(0).ScreenForm))
      ScrollToTopLeft(*first);
  };
  // The zoom field is read the program's way (here: counted, then the shell's).
  d.Handlers["ApplyZoomField"] = [](shell::MainWindow& main) {
    ++seamLog.zoomFields;
    main.RunShellCommand("ApplyZoomField");
  };

  d.MakeMouse = [](shell::FigureWindow&) { return std::make_unique<BoxDrag>(); };
  d.MakeConditionDialog = [](shell::MainWindow&) { return std::make_unique<SeamConditions>(); };
  d.MakePrintDialog = [](shell::MainWindow&) { return std::make_unique<SeamPrint>(); };
  d.MakeConditionsPage = [](shell::MainWindow&) {
    return [](int n) {
      seamLog.conditionPages.push_back(n);
      plot::DrawPixelText(10, 10, "conditions");
    };
  };
  d.OpenArguments = [](shell::MainWindow&, const std::vector<std::string>& args) {
    seamLog.argumentsGiven = true;
    seamLog.arguments = args;
  };
  d.CanClose = [](shell::MainWindow&) {
    ++seamLog.closeAsked;
    return seamLog.mayClose;
  };
  return d;
}

}  // namespace seamtest
