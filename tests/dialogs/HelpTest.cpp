// Help: the compiled-help routing, the plain help file and our pages.
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "shared/shell/HtmlHelp.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

using shell::HelpRoute;
using A = HelpRoute::Action;
using V = HelpRoute::Viewer;

// The ending of the help file's name picks the viewer, in upper or lower case, and the command
// picks the action. Only a real .chm extension counts: a folder named /p.chm or a name ending in
// chm without the dot goes to plain help. With no help file, the program's path supplies the name,
// so /p/prog becomes /p/prog.chm.
TEST(HelpRouting, CompiledHelpNamesAgainstTheOthers) {
  struct Case {
    const char* appFile;
    std::uint16_t command;
    V viewer;
    A action;
    const char* file;
  };
  const Case cases[] = {
      {"/p/Dragon.chm", shell::HELP_CONTEXT, V::CompiledHelp, A::ShowContext, "/p/Dragon.chm"},
      {"/p/Dragon.CHM", shell::HELP_INDEX, V::CompiledHelp, A::ShowContents, "/p/Dragon.CHM"},
      {"/p/Sorrel.Chm", shell::HELP_FINDER, V::CompiledHelp, A::ShowContents, "/p/Sorrel.Chm"},
      {"/p/Dragon.chm", shell::HELP_CONTEXTPOPUP, V::CompiledHelp, A::ContextPopup,
       "/p/Dragon.chm"},
      {"/p/Dragon.chm", shell::HELP_SETPOPUP_POS, V::CompiledHelp, A::SetPopupPosition,
       "/p/Dragon.chm"},
      {"/p/Dragon.chm", shell::HELP_QUIT, V::CompiledHelp, A::Nothing, "/p/Dragon.chm"},
      {"", shell::HELP_CONTEXT, V::CompiledHelp, A::ShowContext, "/p/prog.chm"},
      {"/p/Gasket.HLP", shell::HELP_CONTEXT, V::PlainHelp, A::ShowContext, "/p/Gasket.HLP"},
      {"/p/Gasket.hlp", shell::HELP_INDEX, V::PlainHelp, A::ShowContents, "/p/Gasket.hlp"},
      {"/p.chm/Gasket", shell::HELP_CONTEXT, V::PlainHelp, A::ShowContext, "/p.chm/Gasket"},
      {"/p/Gasketchm", shell::HELP_CONTEXT, V::PlainHelp, A::ShowContext, "/p/Gasketchm"},
  };
  for (const Case& c : cases) {
    const HelpRoute r = shell::RouteHelpRequest(c.appFile, "/p/prog", c.command);
    EXPECT_EQ(r, (HelpRoute{c.viewer, c.action, c.file})) << c.appFile << " " << c.command;
  }
}

class HelpRequests : public testsupport::ScriptedServices {
 protected:
  void TearDown() override {
    // AppHelp is global and the tests set its HelpFile, which would otherwise carry over into the
    // next test.
    shell::AppHelp = {};
    ScriptedServices::TearDown();
  }
};

// Sends one series of commands through the adapter while the help file changes from compiled to
// plain help. help_ records what is shown, so the order of the requests matters to the expected
// list.
TEST_F(HelpRequests, AdapterAnswersCompiledHelpAndLeavesTheRest) {
  shell::HtmlHelp adapter;
  adapter.Loaded();
  EXPECT_FALSE(adapter.Initialised());  // not at start-up

  shell::AppHelp.HelpFile = "/p/Dragon.chm";
  // The first request for compiled help initialises the adapter; Loaded alone does not.
  shell::HelpCommand(shell::HELP_CONTEXT, 0x18000);
  EXPECT_TRUE(adapter.Initialised());
  // The position is packed into one number, y in the high 16 bits and x in the low ones, so this
  // is x 10 and y 20.
  shell::HelpCommand(shell::HELP_SETPOPUP_POS, (20u << 16) | 10u);
  EXPECT_EQ(adapter.PopupX(), 10);
  EXPECT_EQ(adapter.PopupY(), 20);
  shell::AppHelp.HelpFile = "/p/Gasket.HLP";
  shell::HelpCommand(shell::HELP_INDEX, 0);
  shell::HelpCommand(shell::HELP_QUIT, 0);

  // Two topics from four commands: setting the popup position and quitting show nothing, and
  // quitting is counted in closes instead.
  const std::vector<shell::HelpTopic> expected = {
      {"/p/Dragon.chm", shell::HelpTopic::Kind::Context, 0x18000},
      {"/p/Gasket.HLP", shell::HelpTopic::Kind::Contents, 0}};
  EXPECT_EQ(help_->shown, expected);
  EXPECT_EQ(help_->closes, 1);
}

TEST_F(HelpRequests, PagesOfAHelpFileAndTheirWindow) {
  const std::string file = std::string(ORV_SOURCE_DIR) + "/programs/Gasket/Gasket.HLP";
  const std::string folder = std::string(ORV_SOURCE_DIR) + "/programs/Gasket/help/Gasket/";
  // The pages lie beside the help file, in help/ and then a folder named after the file without
  // its extension. The result ends with a slash, so a page name can be appended directly.
  EXPECT_EQ(shell::HelpPagesFolder(file), folder);
  struct Case {
    shell::HelpTopic topic;
    const char* page;
    const char* title;
  };
  // A context without a page of its own, such as 7, falls back to the index page.
  const Case cases[] = {
      {{file, shell::HelpTopic::Kind::Context, shell::ConditionsHelpContext},
       "conditions.html",
       "条件の入力"},
      {{file, shell::HelpTopic::Kind::Contents, 0}, "index.html", "Halvorn ヘルプ"},
      {{file, shell::HelpTopic::Kind::Context, 7}, "index.html", "Halvorn ヘルプ"},
  };
  // The real pages viewer replaces the recording one, so help_ must not be used from here on.
  shell::SetHelp(shell::MakePagesHelp());
  for (const Case& c : cases) {
    EXPECT_EQ(shell::HelpPageFile(c.topic), folder + c.page);
    shell::Help().Show(c.topic);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("HelpWindow") && w->isVisible()) window = w;
    ASSERT_NE(window, nullptr);
    auto* browser = testsupport::Child<QTextBrowser>(*window, "HelpBrowser");
    EXPECT_EQ(browser->source().toLocalFile().toStdString(), folder + c.page);
    EXPECT_EQ(window->windowTitle().toStdString(), c.title);
  }
  shell::Help().Close();
  // Checked before the missing file is tried, so that the single box expected below can only come
  // from that one.
  EXPECT_TRUE(boxes_->Boxes().empty());

  // The page path is built as for a real file, and the error box has to name the page that could
  // not be found.
  shell::Help().Show({"/nowhere/None.HLP", shell::HelpTopic::Kind::Contents, 0});
  ASSERT_EQ(boxes_->Boxes().size(), 1u);
  EXPECT_EQ(boxes_->Boxes()[0].Icon, platform::BoxIcon::Error);
  EXPECT_NE(boxes_->Boxes()[0].Text.find("/nowhere/help/None/index.html"), std::string::npos);
}

// A click as the window system delivers it, so that a window that a modal
// one blocks does not get it.
void SystemClick(QWidget* w) {
  ASSERT_NE(w, nullptr);
  QWidget* window = w->window();
  // The click goes to the native window at a position within it, so Qt finds the widget and
  // applies the modal block itself. A click sent to the widget directly would pass by that block.
  // The window must have been shown, or it has no handle.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                    w->mapTo(window, w->rect().center()));
}

// Replaces two of the scripted services after the base has installed them, so modal_ and help_
// must not be used in these tests.
class HelpFromAModalDialog : public testsupport::DialogsTestProgram {
 protected:
  void SetUp() override {
    DialogsTestProgram::SetUp();
    shell::SetModal(nullptr);  // the dialog runs its own event loop
    shell::SetHelp(shell::MakePagesHelp());
  }
};

// RunConditionDialog returns only when the dialog closes, so the whole session is queued on timers
// beforehand and runs inside the dialog's event loop. The results are checked after the return.
TEST_F(HelpFromAModalDialog, HelpStandsBesideTheDialogAndBothTakeInput) {
  shell::HelpFilePath = std::string(ORV_SOURCE_DIR) + "/programs/Gasket/Gasket.HLP";
  const std::string folder = std::string(ORV_SOURCE_DIR) + "/programs/Gasket/help/Gasket/";
  QDialog* dialog = nullptr;
  QWidget* help = nullptr;
  // The starting values fail the checks at the end, so a session that stops early cannot pass:
  // modal, overlapping, and the grid box unchanged.
  bool helpModal = true, overlaps = true, gridBefore = false, gridAfter = false;
  std::string before, after;
  // Ends the session whatever happened: a blocked dialog would never close.
  QTimer::singleShot(5000, [&] {
    if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
    if (dialog && dialog->isVisible()) dialog->reject();
  });
  QTimer::singleShot(0, [&] {
    dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A failure here leaves only the lambda; the dialog stays open until the five-second timer
    // closes it.
    ASSERT_NE(dialog, nullptr);
    SystemClick(dialog->findChild<QPushButton*>("InpHelp"));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("HelpWindow") && w->isVisible()) help = w;
    ASSERT_NE(help, nullptr);
    helpModal = help->isModal();
    overlaps = help->frameGeometry().intersects(dialog->frameGeometry());
    auto* browser = help->findChild<QTextBrowser*>("HelpBrowser");
    before = browser->source().toLocalFile().toStdString();
    SystemClick(help->findChild<QPushButton*>("HelpContents"));
    after = browser->source().toLocalFile().toStdString();
    // Queued for a later turn of the event loop, so that the click in the help window is finished
    // before the dialog is used again.
    QTimer::singleShot(0, [&] {
      auto* grid = dialog->findChild<QCheckBox*>("caGlid");
      gridBefore = grid->isChecked();
      SystemClick(grid);
      gridAfter = grid->isChecked();
      SystemClick(dialog->findChild<QPushButton*>("OKBtn"));
    });
  });
  EXPECT_TRUE(Main().RunConditionDialog(0));  // confirmed by the click on OK
  EXPECT_FALSE(helpModal);
  EXPECT_FALSE(overlaps);
  EXPECT_EQ(before, folder + "conditions.html");
  EXPECT_EQ(after, folder + "index.html");  // the help answers its buttons
  EXPECT_NE(gridAfter, gridBefore);         // and so does the dialog
  // The tick made while the help was open must reach the record when OK is clicked.
  EXPECT_EQ(shell::Record(0).ShowGrid, gridAfter ? 1 : 0);
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());  // the help outlives the dialog's showing
  EXPECT_TRUE(boxes_->Boxes().empty());
}

}  // namespace
