// Every dialog and tool window of every program, opened as the user opens
// them, in the fonts the program uses: no text cut by its control, no
// control covering another, nothing sticking out of its panel or window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include "desktop/AllPrograms.h"
#include "programs/Quillfen/PlaneToolWindow.h"
#include "programs/Quillfen/Record3D.h"
#include "programs/Quillfen/ToolWindow.h"
#include "shared/shell/SpinEdit.h"
#include "tests/dialogs/DialogsFixture.h"
#include "tests/support/LayoutFaults.h"

namespace {

using desktop::ProgramCase;
using desktop::Programs;

class FormLayout : public testsupport::ScriptedServices,
                   public ::testing::WithParamInterface<ProgramCase> {
 protected:
  void SetUp() override {
    ScriptedServices::SetUp();
    app_ = std::make_unique<shell::Application>(GetParam().Descriptor());
    Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
    QApplication::processEvents();
  }
  void TearDown() override {
    app_.reset();
    ScriptedServices::TearDown();
  }

  shell::MainWindow& Main() { return app_->Main(); }

  // The faults of a form as it shows now, under a name that tells which
  // form and which state of it.
  void Check(QWidget& form, const std::string& state) {
    QApplication::processEvents();
    const QString name =
        QString::fromLatin1(GetParam().Name) + " " +
        (form.objectName().isEmpty() ? QStringLiteral("form") : form.objectName()) +
        (state.empty() ? QString() : " (" + QString::fromStdString(state) + ")");
    for (const std::string& fault : testsupport::LayoutFaults(form, name)) {
      ADD_FAILURE() << fault;
    }
    ++checked_;
  }

  // Runs a dialog the way a command opens it; the script checks what it
  // shows (and may open the dialogs it leads to), and the dialog is then
  // left, which cancels it.
  void OpenDialog(const std::function<void()>& command,
                  const std::function<void(QDialog&)>& script) {
    modal_->Then(script);
    command();
  }

  template <class T>
  static T* Find(QObject& in, const char* name) {
    return in.findChild<T*>(QString::fromLatin1(name));
  }

  // The 3D graph program's condition dialog: its window page, each
  // function page in each function type, and the three option dialogs.
  void CheckQuillfenPages(QDialog& d) {
    auto* note = Find<QTabBar>(d, "Note");
    ASSERT_NE(note, nullptr);
    note->setCurrentIndex(0);
    Check(d, "page 0");
    // The frame holds the preview closely.
    auto* frame = Find<QWidget>(d, "Panel2");
    auto* preview = Find<QWidget>(d, "Image1");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_LE(frame->height() - preview->height(), 8);
    EXPECT_LE(frame->width() - preview->width(), 8);
    // The dialog keeps its size from page to page, back to the first.
    const QSize size = d.size();
    for (int page : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
      note->setCurrentIndex(page);
      Check(d, "page " + std::to_string(page));
      EXPECT_EQ(d.size(), size) << page;
    }
    note->setCurrentIndex(1);
    for (int type = 0; type < 4; ++type) {
      auto* item = Find<QRadioButton>(d, ("rType_" + std::to_string(type)).c_str());
      ASSERT_NE(item, nullptr) << type;
      item->click();
      Check(d, "function type " + std::to_string(type));
    }
    auto* options = Find<QPushButton>(d, "Button1");
    auto* conditions = Find<QPushButton>(d, "BitBtn2");
    ASSERT_NE(options, nullptr);
    ASSERT_NE(conditions, nullptr);
    int opened = 0;
    modal_->Then([&](QDialog& o) {
      ++opened;
      Check(o, "lines");
    });
    options->click();
    // The drawing conditions, confirmed with faces painted, so that the
    // options are the face options next.
    modal_->Then([&](QDialog& c) {
      ++opened;
      Check(c, "");
      auto* paint = Find<QCheckBox>(c, "CheckPaint");
      ASSERT_NE(paint, nullptr);
      paint->setChecked(true);
      auto* ok = Find<QPushButton>(c, "OKBtn");
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    conditions->click();
    modal_->Then([&](QDialog& o) {
      ++opened;
      Check(o, "faces");
    });
    options->click();
    EXPECT_EQ(opened, 3);
  }

  std::unique_ptr<shell::Application> app_;
  int checked_ = 0;
};

TEST_P(FormLayout, ToolWindowShowsEveryControlWhole) {
  shell::ToolWindow* tool = Main().CurrentToolWindow();
  ASSERT_NE(tool, nullptr);
  tool->show();
  Check(*tool, "");
  const std::string program = GetParam().Name;
  if (program == "Tree") {
    // The space variant shows the view-angle bars and the second angle.
    auto* check3D = Find<QCheckBox>(*tool, "Check3D");
    ASSERT_NE(check3D, nullptr);
    check3D->click();
    Check(*tool, "3D");
    check3D->click();
    Check(*tool, "plane");
  }
  if (program == "Nettlebrin") {
    // All nine step rows.
    auto* steps = Find<shell::IntSpinEdit>(*tool, "SpinD");
    ASSERT_NE(steps, nullptr);
    steps->SetValue(9);
    tool->Refresh();
    Check(*tool, "nine steps");
  }
  if (program == "Haverick" || program == "Haverine") {
    // Five remainders a column in the list's height: up to 20 of them need
    // no scroll bar.
    auto* divisor = Find<shell::IntSpinEdit>(*tool, "SpinN");
    auto* list = Find<QListWidget>(*tool, "CheckList");
    ASSERT_NE(divisor, nullptr);
    ASSERT_NE(list, nullptr);
    divisor->SetValue(20);
    QApplication::processEvents();
    ASSERT_EQ(list->count(), 20);
    for (int i = 0; i < 20; ++i) {
      const QRect item = list->visualItemRect(list->item(i));
      EXPECT_EQ(item.x(), list->visualItemRect(list->item(i / 5 * 5)).x()) << i;
      EXPECT_TRUE(list->viewport()->rect().contains(item)) << i;
    }
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    Check(*tool, "twenty remainders");
  }
  if (program == "Quillfen") {
    quillfen::Fields(shell::Record(shell::CurrentWindow)).CutByPlane = 1;
    tool->Refresh();
    Check(*tool, "cut by a plane");
    auto* plane = Find<QPushButton>(*tool, "bHei");
    ASSERT_NE(plane, nullptr);
    plane->click();
    auto& quill = dynamic_cast<quillfen::QuillfenToolWindow&>(*tool);
    ASSERT_TRUE(quill.PlaneWindow().isVisible());
    Check(quill.PlaneWindow(), "");
  }
  EXPECT_GE(checked_, 1);
}

TEST_P(FormLayout, ConditionDialogShowsEveryControlWhole) {
  const std::string program = GetParam().Name;
  bool shown = false;
  OpenDialog([this] { Main().ShowConditionDialog(); },
             [&](QDialog& d) {
               shown = true;
               Check(d, "");
               if (program == "Dunmerrow") {
                 for (int i = 0; i < 4; ++i) {
                   auto* item = Find<QRadioButton>(d, ("Model" + std::to_string(i)).c_str());
                   ASSERT_NE(item, nullptr) << i;
                   item->click();
                   Check(d, "model " + std::to_string(i));
                 }
               }
               if (program == "Sorrelgate" || program == "Dunmerrow") {
                 bool schemes = false;
                 modal_->Then([&](QDialog& s) {
                   schemes = true;
                   Check(s, "");
                 });
                 auto* button = Find<QPushButton>(d, "SelColor");
                 ASSERT_NE(button, nullptr);
                 button->click();
                 EXPECT_TRUE(schemes);
               }
               if (program == "Quillfen") CheckQuillfenPages(d);
             });
  EXPECT_TRUE(shown);
}

TEST_P(FormLayout, PrintDialogShowsEveryControlWhole) {
  bool shown = false;
  OpenDialog([this] { Main().FilePrint(); },
             [&](QDialog& d) {
               shown = true;
               Check(d, "");
             });
  EXPECT_TRUE(shown);
}

TEST_P(FormLayout, AboutBoxAndPrintProgressShowEveryControlWhole) {
  bool shown = false;
  OpenDialog([this] { Main().ShowAboutBox(); },
             [&](QDialog& d) {
               shown = true;
               Check(d, "");
             });
  EXPECT_TRUE(shown);
  ASSERT_TRUE(Main().ShowPrintProgress);
  Main().ShowPrintProgress();
  QWidget* progress = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QStringLiteral("PrintCancel")) progress = w;
  ASSERT_NE(progress, nullptr);
  Check(*progress, "");
  Main().ClosePrintProgress();
}

TEST_P(FormLayout, ToolBarSeparatorsStandBetweenShownButtons) {
  std::string shown;  // "|" a separator, "b" a button, as the bar shows them
  for (QAction* a : Main().ToolBar1()->actions())
    if (a->isVisible()) shown += a->isSeparator() ? '|' : 'b';
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.front(), '|') << shown;
  EXPECT_NE(shown.back(), '|') << shown;
  EXPECT_EQ(shown.find("||"), std::string::npos) << shown;
}

// A program started in any locale: the buttons Qt draws in its own dialogs
// speak Japanese.
class ProgramStart : public testsupport::ScriptedServices {};

TEST_F(ProgramStart, QtsOwnButtonsSpeakJapanese) {
  shell::Application app(gasket::Descriptor());
  QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  EXPECT_EQ(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FormLayout, ::testing::ValuesIn(Programs),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
