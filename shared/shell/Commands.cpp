/*
 * Builds the table of menu rows and tool buttons that describes a program's commands. The shell's
 * own rows are made once and kept; ProgramCommands copies them, inserts the program's rows, then
 * applies hiding, new captions and finally removal. Rows refer to each other by name: Menu ties an
 * item to its menu, Runs names another command, and Before gives an insertion point. A renamed row
 * therefore has to be changed wherever its name is used. The remaining functions pick names out of
 * a finished table or format a window's menu entry.
 */
#include "shared/shell/Commands.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <algorithm>

namespace shell {

namespace {

enum Glyph { GPrint, GCopy, GNew, GUp, GDown, GLeft, GRight, GInfo };

// The tool buttons' pictures, 16 x 16, drawn here rather than shipped.
QIcon MakeGlyph(int kind) {
  QPixmap pm(16, 16);
  // A new pixmap has undefined contents, so it is cleared before anything is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  switch (kind) {
    case GPrint:
      p.setBrush(Qt::white);
      // Later shapes cover earlier ones: the grey body hides the lower edge of the upper sheet,
      // and the lower sheet is laid over the body.
      p.drawRect(4, 1, 8, 6);
      p.setBrush(QColor(192, 192, 192));
      p.drawRect(1, 7, 14, 6);
      p.setBrush(Qt::white);
      p.drawRect(4, 11, 8, 4);
      break;
    case GCopy:
      p.setBrush(Qt::white);
      p.drawRect(1, 1, 8, 10);
      p.drawRect(6, 5, 8, 10);
      break;
    case GNew:
      p.setBrush(Qt::white);
      p.drawRect(1, 2, 14, 12);
      p.fillRect(2, 3, 13, 3, QColor(0, 0, 128));
      break;
    case GUp:
    case GDown:
    case GLeft:
    case GRight: {
      p.setBrush(QColor(0, 0, 128));
      QPolygon arrow;
      // Exactly one of the four conditions holds here, so the polygon gets three points;
      // drawPolygon closes it.
      if (kind == GUp) arrow << QPoint(8, 2) << QPoint(14, 10) << QPoint(2, 10);
      if (kind == GDown) arrow << QPoint(8, 14) << QPoint(14, 6) << QPoint(2, 6);
      if (kind == GLeft) arrow << QPoint(2, 8) << QPoint(10, 2) << QPoint(10, 14);
      if (kind == GRight) arrow << QPoint(14, 8) << QPoint(6, 2) << QPoint(6, 14);
      p.drawPolygon(arrow);
      break;
    }
    case GInfo:
      p.setBrush(Qt::white);
      p.drawRect(2, 1, 12, 14);
      // Draws three lines, at y = 4, 7 and 10.
      for (int y = 4; y <= 12; y += 3) p.drawLine(4, y, 11, y);
      break;
  }
  return QIcon(pm);
}

using K = CommandSpec::Kind;

// Menu stays empty on such a row; items find it through its Name.
CommandSpec Menu(const char* name, const char* caption) {
  CommandSpec c;
  c.What = K::Menu;
  c.Name = name;
  c.Caption = QString::fromUtf8(caption);
  return c;
}

// What keeps its default, and Runs is left for the caller to set on the finished row. A row counts
// as independent of an open window unless needsWindow is passed as true.
CommandSpec Item(const char* menu, const char* name, const char* caption, const char* hint,
                 QKeySequence key = {}, bool needsWindow = false) {
  CommandSpec c;
  c.Menu = menu;
  c.Name = name;
  c.Caption = QString::fromUtf8(caption);
  c.Hint = QString::fromUtf8(hint);
  c.Shortcut = key;
  c.NeedsWindow = needsWindow;
  return c;
}

CommandSpec Separator(const char* menu, const char* name) {
  CommandSpec c;
  c.What = K::Separator;
  c.Menu = menu;
  c.Name = name;
  return c;
}

// Unlike Item, this assumes that an open window is needed. The hint holds two texts separated by
// '|'.
CommandSpec Tool(const char* name, const char* hint, const char* runs, int glyph,
                 bool needsWindow = true) {
  CommandSpec c;
  c.What = K::ToolButton;
  c.Name = name;
  c.Hint = QString::fromUtf8(hint);
  c.Runs = runs;
  // The picture is painted when Icon is called, not when the table is built, so making the table
  // needs no pixmap. The glyph is captured by value because the row outlives this call.
  c.Icon = [glyph] { return MakeGlyph(glyph); };
  c.NeedsWindow = needsWindow;
  return c;
}

// Has no name, so it cannot be named in Before, HiddenCommands or RemovedCommands.
CommandSpec ToolSeparator() {
  CommandSpec c;
  c.What = K::ToolSeparator;
  return c;
}

// Row order matters: ProgramCommands inserts by position. Each t.back() line changes the row
// pushed just before it, so a new row must not be put between the two.
std::vector<CommandSpec> MakeShellCommands() {
  auto key = [](Qt::Key k) { return QKeySequence(Qt::CTRL | k); };
  std::vector<CommandSpec> t;
  t.push_back(Menu("mFILE", "ファイル(&F)"));
  t.push_back(Item("mFILE", "FILE_PRINT", "印刷(&P)...", "画面を印刷する", key(Qt::Key_P), true));
  t.push_back(Item("mFILE", "FILE_PrinterSet", "ﾌﾟﾘﾝﾀの設定(&R)...", "プリンタを設定する"));
  t.push_back(Separator("mFILE", "N1"));
  t.push_back(Item("mFILE", "FILE_EXIT", "終了(&X)", "アプリケーションを終了する"));

  t.push_back(Menu("mEDIT", "編集(&E)"));
  t.push_back(Item("mEDIT", "EDIT_INPUT", "条件の入力(&I)...", "", key(Qt::Key_I), true));
  // Points the menu item at the tool button's command, so both share one action. ToolInfo itself
  // has an empty Runs.
  t.back().Runs = "ToolInfo";
  t.push_back(Item("mEDIT", "EDIT_RESET", "初期値に戻す(&R)", "", {}, true));
  t.push_back(Separator("mEDIT", "N3"));
  t.push_back(Item("mEDIT", "EDIT_COPY", "コピー(&C)", "画面をクリップボードにコピーする",
                   key(Qt::Key_C), true));

  t.push_back(Menu("mVIEW", "表示(&V)"));
  t.push_back(
      Item("mVIEW", "VIEW_UP", "画面を上へ(&U)", "画面を上へ移動する", key(Qt::Key_U), true));
  t.push_back(
      Item("mVIEW", "VIEW_DOWN", "画面を下へ(&D)", "画面を下へ移動する", key(Qt::Key_D), true));
  t.push_back(
      Item("mVIEW", "VIEW_LEFT", "画面を左へ(&L)", "画面を左へ移動する", key(Qt::Key_L), true));
  t.push_back(
      Item("mVIEW", "VIEW_RIGHT", "画面を右へ(&R)", "画面を右へ移動する", key(Qt::Key_R), true));
  t.push_back(Separator("mVIEW", "N2"));
  t.push_back(Item("mVIEW", "VIEW_TOOL", "ツールバー(&T)", ""));
  t.back().Checkable = true;
  t.push_back(Item("mVIEW", "VIEW_STATUS", "ステータスバー(&S)", ""));
  t.back().Checkable = true;

  t.push_back(Menu("mWINDOW", "ｳｨﾝﾄﾞｳ(&W)"));
  t.push_back(Item("mWINDOW", "VIEW_INPUT", "入力ｳｨﾝﾄﾞｳを開く(&O)", ""));
  t.back().Visible = false;
  t.push_back(Item("mWINDOW", "WINDOW_NEW", "新しいｳｨﾝﾄﾞｳを開く(&N)", "新しいウィンドウを開く"));
  // Opening a window depends on a free slot rather than on an open window, so needsWindow stays
  // false. The matching tool button sets the same flag.
  t.back().NeedsFreeSlot = true;
  t.push_back(Item("mWINDOW", "WINDOW_ARRANGE", "横に並べて表示(&T)",
                   "子ウィンドウを横に並べて表示する", {}, true));
  t.push_back(Item("mWINDOW", "WINDOW_ARRANGE2", "縦に並べて表示(&V)",
                   "子ウィンドウを縦に並べて表示する", {}, true));
  t.push_back(
      Item("mWINDOW", "WINDOW_TILE", "重ねて表示(&C)", "子ウィンドウを重ねて表示する", {}, true));
  t.push_back(Item("mWINDOW", "WINDOW_ICON", "ｱｲｺﾝを並べて表示(&A)", "アイコンを横に並べて表示する",
                   {}, true));
  t.back().Visible = false;

  // The hidden item on the menu bar itself: only its key reaches it.
  t.push_back(Item("", "mProbrem", "課題(&K)", "", key(Qt::Key_K)));
  t.back().Visible = false;
  t.back().Runs = "HELP_INDEX";

  t.push_back(Menu("mHELP", "ヘルプ(&H)"));
  t.push_back(Item("mHELP", "HELP_INDEX", "解説(&C)", "", QKeySequence(Qt::Key_F1)));
  t.push_back(Separator("mHELP", "N4"));
  t.push_back(Item("mHELP", "HELP_VERSION", "バージョン情報(&A)", ""));

  t.push_back(Tool("ToolPrint", "画面の印刷|画面を印刷する", "FILE_PRINT", GPrint));
  t.push_back(ToolSeparator());
  t.push_back(
      Tool("ToolCopy", "画面のコピー|クリップボードに画面をコピーする", "EDIT_COPY", GCopy));
  t.push_back(
      Tool("ToolWindowNew", "画面を開く|新しいウィンドウを開く", "WINDOW_NEW", GNew, false));
  // Repeated from the menu row: the flag is read from each row separately and does not follow
  // Runs.
  t.back().NeedsFreeSlot = true;
  t.push_back(ToolSeparator());
  t.push_back(Tool("ToolUp", "上へ移動|画面を上へ移動する", "VIEW_UP", GUp));
  t.push_back(Tool("ToolDown", "下へ移動|画面を下へ移動する", "VIEW_DOWN", GDown));
  t.push_back(Tool("ToolLeft", "左へ移動|画面を左へ移動する", "VIEW_LEFT", GLeft));
  t.push_back(Tool("ToolRight", "右へ移動|画面を右へ移動する", "VIEW_RIGHT", GRight));
  t.push_back(ToolSeparator());
  t.push_back(Tool("ToolInfo", "条件の入力|図形を描く条件を入力する", "", GInfo));
  t.push_back(ToolSeparator());
  return t;
}

}  // namespace

// Built on the first call and shared afterwards; callers that want changes work on a copy.
const std::vector<CommandSpec>& ShellCommands() {
  static const std::vector<CommandSpec> table = MakeShellCommands();
  return table;
}

std::vector<CommandSpec> ProgramCommands(const ProgramDescriptor& program) {
  std::vector<CommandSpec> table = ShellCommands();
  // Rows go in one after another, so a row may name an earlier added one in its Before.
  for (const CommandSpec& added : program.Commands) {
    auto at = table.end();
    // An unknown name leaves at at the end, the same as an empty Before.
    if (!added.Before.empty())
      at = std::find_if(table.begin(), table.end(),
                        [&](const CommandSpec& c) { return c.Name == added.Before; });
    // Menus, tool buttons and tool separators without a place go to the end of the whole table;
    // other rows belong to a menu and are placed there.
    if (at == table.end() && added.What != K::Menu && added.What != K::ToolButton &&
        added.What != K::ToolSeparator) {
      // The end of its menu: after the menu's last row.
      auto last = std::find_if(table.rbegin(), table.rend(), [&](const CommandSpec& c) {
        // Searching backwards finds the menu's last item, or the menu row itself while it has no
        // items.
        return c.Menu == added.Menu || (c.What == K::Menu && c.Name == added.Menu);
      });
      // base() of a reverse iterator points one past the row found. For mFILE the last row is
      // FILE_EXIT at index 4, so the new row goes in at index 5, in front of mEDIT. If no row
      // matches, it stays at the end.
      if (last != table.rend()) at = last.base();
    }
    table.insert(at, added);
  }
  // Runs after the insertion, so the program's own rows can be hidden or renamed as well. A hidden
  // row stays in the table with its shortcut.
  for (CommandSpec& c : table) {
    if (std::find(program.HiddenCommands.begin(), program.HiddenCommands.end(), c.Name) !=
        program.HiddenCommands.end())
      c.Visible = false;
    if (auto caption = program.CommandCaptions.find(c.Name);
        caption != program.CommandCaptions.end())
      c.Caption = caption->second;
  }
  const auto removed = [&](const std::string& name) {
    // Menu rows have an empty Menu and tool separators an empty Name; without this test an empty
    // entry in the list would remove them.
    return !name.empty() &&
           std::find(program.RemovedCommands.begin(), program.RemovedCommands.end(), name) !=
               program.RemovedCommands.end();
  };
  // Removing a menu also removes the items that name it, but not tool buttons whose Runs points to
  // those items; they must be listed themselves. Removal comes last, so Before may still name a
  // row that is about to go.
  std::erase_if(table, [&](const CommandSpec& c) { return removed(c.Name) || removed(c.Menu); });
  return table;
}

// Keeps the table's order and ignores Visible, so hidden rows are included.
std::vector<std::string> WindowCommandsOf(const std::vector<CommandSpec>& table) {
  std::vector<std::string> names;
  for (const CommandSpec& c : table)
    if (c.NeedsWindow) names.push_back(c.Name);
  return names;
}

// For the shell's own table this gives WINDOW_NEW and ToolWindowNew.
std::vector<std::string> FreeSlotCommandsOf(const std::vector<CommandSpec>& table) {
  std::vector<std::string> names;
  for (const CommandSpec& c : table)
    if (c.NeedsFreeSlot) names.push_back(c.Name);
  return names;
}

QString WindowMenuEntry(int number, const QString& caption) {
  QString shown = caption;
  // A single '&' would be taken as a mnemonic mark, so it is doubled to show as itself. Number 3
  // with caption "A&B" gives "&3 A&&B", and number 10 gives "10 A&&B".
  shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QString prefix = number >= 1 && number <= 9 ? QStringLiteral("&") : QString();
  return prefix + QString::number(number) + QLatin1Char(' ') + shown;
}

}  // namespace shell
