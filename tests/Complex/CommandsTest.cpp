// What the user sees of the complex-plane programs' commands, on the
// offscreen platform: the window after each drawing, the condition command
// from each of its callers, and printing any of the fifty windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/InputGate.h"
#include "platform/Printer.h"
#include "platform/Services.h"
#include "programs/Complex/ComplexProgram.h"
#include "programs/Complex/Figure.h"
#include "programs/Complex/FigureWindow.h"
#include "programs/Complex/PrintDialog.h"
#include "programs/Dunmerrow/Dunmerrow.h"
#include "programs/Sorrelgate/Sorrelgate.h"
#include "shared/plot/Mapping.h"
#include "shared/plot/NumberText.h"
#include "shared/plot/WindowDrawing.h"
#include "shared/shell/DialogServices.h"
#include "shared/shell/MainWindow.h"
#include "shared/shell/PrintDialog.h"
#include "shared/shell/SpinEdit.h"
#include "tests/support/ProgramWindowFixture.h"

namespace complextest {
namespace {

class CommandsTest : public testsupport::ProgramWindowFixture<> {
 protected:
  void Start(shell::ProgramDescriptor d) {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowFixture::Start(std::move(d)));
    cplane::Hooks.EscapePressed = [] { return false; };
    // Every drawing of a window passes the draw entry once.
    entry_ = plot::Config.DrawWindowGraph;
    plot::Config.DrawWindowGraph = [this](int n) {
      ++draws_;
      entry_(n);
    };
  }
  void TearDown() override {
    platform::InputGate::Instance().Reset();
    ProgramWindowFixture::TearDown();
    cplane::Hooks = cplane::GraphHooks{};
  }

  QImage Picture(int n) { return Screen(n)->Picture()->copy(); }

  // What window n's paint box has put on the screen (the top-level
  // window's backing store), over the part of the computed W x H picture
  // that is in view. A grab of the widget would paint it afresh and so
  // show the picture whether or not the window was ever repainted.
  QImage Shown(int n, QRect& area) {
    QWidget* box = Screen(n)->PaintBox();
    const cplane::ComplexFields& f = cplane::Fields(n);
    area = box->visibleRegion().boundingRect() & QRect(0, 0, f.PictureWidth, f.PictureHeight);
    const QPoint at = box->mapTo(box->window(), area.topLeft());
    QWidget* top = box->window();
    return top->windowHandle()
        ->screen()
        ->grabWindow(top->winId(), at.x(), at.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  ::testing::AssertionResult ShowsItsPicture(int n) {
    QRect area;
    const QImage shown = Shown(n, area);
    if (area.width() < 100 || area.height() < 100)
      return ::testing::AssertionFailure()
             << "too little in view: " << area.width() << " x " << area.height();
    const QImage picture = Picture(n).copy(area).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != picture.size())
      return ::testing::AssertionFailure()
             << "grabbed " << shown.width() << " x " << shown.height();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (shown.pixel(x, y) != picture.pixel(x, y))
          return ::testing::AssertionFailure()
                 << "differs first at (" << x + area.x() << ", " << y + area.y() << ")";
    return ::testing::AssertionSuccess();
  }

  void Press(int n, Qt::MouseButton button) {
    QWidget* box = Screen(n)->PaintBox();
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(box, &release);
  }

  // A shortcut of the main window, which is active again once a dialog
  // has gone.
  void Key(Qt::Key key) {
    QApplication::setActiveWindow(&Main());
    QTest::keyClick(&Main(), key, Qt::ControlModifier);
  }

  // The dialogs from here on answered by scripts; a dialog without one is
  // cancelled.
  shell::ScriptedModal& Scripted() {
    auto modal = std::make_unique<shell::ScriptedModal>();
    shell::ScriptedModal* m = modal.get();
    shell::SetModal(std::move(modal));
    return *m;
  }

  platform::FakePrinter& Printer() {
    return dynamic_cast<platform::FakePrinter&>(platform::Printer());
  }

  std::function<void(int)> entry_;
  int draws_ = 0;
};

TEST_F(CommandsTest, TheWindowShowsExactlyItsPictureAfterEachDrawing) {
  Start(sorrelgate::Descriptor());
  Main().resize(900, 700);
  QApplication::processEvents();
  ASSERT_TRUE(ShowsItsPicture(0));
  struct Case {
    const char* what;
    int dot;
    int stopAfterRows;  // -1: drawn to the end
  };
  const Case cases[] = {
      {"dot 10", 10, -1},       {"dot 1", 1, -1}, {"dot 10 stopped", 10, 6},
      {"dot 1 stopped", 1, 60}, {"dot 3", 3, -1},
  };
  int k = 0;
  for (const Case& c : cases) {
    // Near the set, where no row is as dark as the bitmap before it is
    // drawn; each drawing differs from the one before.
    cplane::Fields(0).HalfWidth = 0.6L;
    cplane::Fields(0).CentreX = -0.7L - 0.02L * k++;
    cplane::Fields(0).DotSpacing = c.dot;
    int rows = 0;
    cplane::Hooks.EscapePressed = [&] { return ++rows == c.stopAfterRows; };
    const QImage before = Picture(0);
    plot::DrawWindow(0);
    QApplication::processEvents();
    ASSERT_FALSE(Picture(0) == before) << c.what;
    if (c.stopAfterRows > 0) {
      EXPECT_EQ(rows, c.stopAfterRows) << c.what;
    }
    EXPECT_TRUE(ShowsItsPicture(0)) << c.what;
    // A fresh paint of the window shows the same.
    QRect area;
    Shown(0, area);
    EXPECT_TRUE(Screen(0)->PaintBox()->grab(area).toImage().convertToFormat(QImage::Format_RGB32) ==
                Picture(0).copy(area).convertToFormat(QImage::Format_RGB32))
        << c.what;
  }
}

TEST_F(CommandsTest, TheConditionCommandDrawsOnlyWhenConfirmedFromEveryCaller) {
  Start(sorrelgate::Descriptor());
  shell::ScriptedModal& modal = Scripted();
  // The stop is asked of the key itself, as while the user draws.
  cplane::Hooks.EscapePressed = nullptr;
  using Caller = std::function<void()>;
  const std::vector<std::pair<const char*, Caller>> callers = {
      {"menu", [&] { Main().Command("EDIT_INPUT")->trigger(); }},
      {"Ctrl+I", [&] { Key(Qt::Key_I); }},
      {"tool button",
       [&] {
         auto* button = qobject_cast<QToolButton*>(
             Main().ToolBar1()->widgetForAction(Main().Command("ToolInfo")));
         ASSERT_NE(button, nullptr);
         button->click();
       }},
      {"right click", [&] { Press(0, Qt::RightButton); }},
  };
  using Answer = std::function<void(QDialog&)>;
  const std::vector<std::pair<const char*, Answer>> answers = {
      {"Cancel", [](QDialog& d) { d.findChild<QPushButton*>("CancelBtn")->click(); }},
      // Pressed, and still held when the dialog has gone.
      {"Escape", [](QDialog& d) { QTest::keyPress(&d, Qt::Key_Escape); }},
  };
  double centre = 0.25;
  for (const auto& [caller, call] : callers) {
    for (const auto& [answer, act] : answers) {
      const QImage before = Picture(0);
      draws_ = 0;
      cplane::Fields(0).CentreX = centre;  // what a redraw would show
      const int runs = modal.Runs();
      modal.Then(act);
      call();
      QApplication::processEvents();
      ASSERT_EQ(modal.Runs(), runs + 1) << caller << " " << answer;
      EXPECT_EQ(modal.Shown().back(), "DlgInfo") << caller << " " << answer;
      EXPECT_EQ(draws_, 0) << caller << " " << answer;
      EXPECT_TRUE(Picture(0) == before) << caller << " " << answer;
      EXPECT_EQ(Main().ToolZoom()->text(), QString::number(shell::Record(0).ZoomPercent));
      platform::InputGate::Instance().Reset();
    }
    // OK draws the window once, to its end.
    const QImage before = Picture(0);
    draws_ = 0;
    const int runs = modal.Runs();
    modal.Then([](QDialog& d) { d.findChild<QPushButton*>("OKBtn")->click(); });
    call();
    QApplication::processEvents();
    EXPECT_EQ(modal.Runs(), runs + 1) << caller;
    EXPECT_EQ(draws_, 1) << caller;
    EXPECT_FALSE(Picture(0) == before) << caller;
    EXPECT_EQ(cplane::Fields(0).CentreX, centre) << caller;
    centre += 0.25;
  }
}

TEST_F(CommandsTest, DunmerrowsConditionCommandCancelledDrawsNothing) {
  Start(dunmerrow::Descriptor());
  shell::ScriptedModal& modal = Scripted();
  draws_ = 0;
  cplane::Fields(0).ModelIndex = 2;
  modal.Then([](QDialog& d) { d.findChild<QPushButton*>("CancelBtn")->click(); });
  Main().Command("EDIT_INPUT")->trigger();
  EXPECT_EQ(draws_, 0);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1(ミルナー)"));
  modal.Then([](QDialog& d) { d.findChild<QPushButton*>("OKBtn")->click(); });
  Main().Command("EDIT_INPUT")->trigger();
  EXPECT_EQ(draws_, 1);
  EXPECT_EQ(Screen(0)->windowTitle(), QStringLiteral("画面1(ｅ^z-1)"));
}

// The texts on the second page of a printed document.
std::vector<std::string> ConditionsPage(const platform::FakePrinter::Document& d) {
  std::vector<std::string> texts;
  if (d.PageStarts.empty()) return texts;
  for (std::size_t i = d.PageStarts[0]; i < d.Log.size(); ++i)
    if (d.Log[i].rfind("text ", 0) == 0) texts.push_back(d.Log[i]);
  return texts;
}

bool Mentions(const std::vector<std::string>& texts, const std::string& what) {
  for (const std::string& t : texts)
    if (t.find(what) != std::string::npos) return true;
  return false;
}

TEST_F(CommandsTest, TheLastOfTwelveAndOfFiftyWindowsIsPrinted) {
  Start(sorrelgate::Descriptor());
  shell::ScriptedModal& modal = Scripted();
  // Small pictures, each window told apart by its count.
  auto prepare = [](int n) {
    cplane::Fields(n).PictureWidth = 24;
    cplane::Fields(n).PictureHeight = 16;
    cplane::Fields(n).IterationCount = 100 + n;
  };
  prepare(0);
  for (const int last : {12, 50}) {
    while (shell::FindFreeWindowSlot() >= 0 && shell::FindFreeWindowSlot() < last) {
      ASSERT_TRUE(shell::CreateScreenWindow());
      prepare(shell::CurrentWindow);
    }
    ASSERT_NE(Screen(last - 1), nullptr);
    Main().MdiArea()->setActiveSubWindow(Screen(last - 1));
    const std::size_t printed = Printer().Documents().size();
    QString from, to;
    modal.Then([&](QDialog& d) {
      from = d.findChild<QLineEdit*>("SpinFrom")->text();
      to = d.findChild<QLineEdit*>("SpinTo")->text();
      d.findChild<QPushButton*>("OKBtn")->click();
    });
    Key(Qt::Key_P);
    EXPECT_EQ(from, QString::number(last));
    EXPECT_EQ(to, QString::number(last));
    ASSERT_EQ(Printer().Documents().size(), printed + 1) << last;
    const platform::FakePrinter::Document& d = Printer().Documents().back();
    EXPECT_EQ(d.Pages, 2);
    ASSERT_EQ(d.PageStarts.size(), 1u);
    EXPECT_GT(d.PageStarts[0], 0u);  // the picture on the first page
    const std::vector<std::string> page = ConditionsPage(d);
    EXPECT_EQ(page.size(), 9u);
    EXPECT_TRUE(Mentions(page, "■ 回　　数 " + std::to_string(100 + last - 1))) << last;
  }
  EXPECT_EQ(shell::FindFreeWindowSlot(), -1);
}

TEST_F(CommandsTest, ThePrintRangeCoversTheFiftyWindows) {
  Start(sorrelgate::Descriptor());
  shell::ScriptedModal& modal = Scripted();
  auto form = cplane::MakePrintForm(nullptr);
  auto text = [](QDialog& d, const char* name) {
    return d.findChild<QLineEdit*>(QString::fromLatin1(name));
  };
  QString stepped, held;
  modal.Then([&](QDialog& d) {
    auto& print = dynamic_cast<shell::PrintDialog&>(d);
    // The spin stops at 50.
    text(d, "SpinTo")->setText("49");
    print.SpinTUpClick();
    print.SpinTUpClick();
    stepped = text(d, "SpinTo")->text();
    // 51 is taken as 50 when the field is left.
    text(d, "SpinFrom")->setText("51");
    print.SpinFromExit();
    held = text(d, "SpinFrom")->text();
    text(d, "SpinFrom")->setText("11");
    text(d, "SpinTo")->setText("51");
    d.findChild<QPushButton*>("OKBtn")->click();
  });
  const auto request = form->Ask(30);
  EXPECT_EQ(stepped, QStringLiteral("50"));
  EXPECT_EQ(held, QStringLiteral("50"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->First, 11);
  EXPECT_EQ(request->Last, 50);
}

}  // namespace
}  // namespace complextest
