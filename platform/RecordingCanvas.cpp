/*
 * Turns the calls a canvas receives into lines of text in one log, so that drawing can be compared
 * as strings. The overrides for state changes and primitives format their arguments and hand the
 * line to Add, which appends it, so the log keeps both in call order. The first word of a line is
 * its kind, and the two filters at the end go by that word alone. Measuring text reads the current
 * font and leaves the log untouched.
 */
#include "platform/RecordingCanvas.h"

#include <QImage>
#include <cstdio>

namespace platform {
namespace {

// Zero padding keeps the width fixed for values up to 0xFFFFFF: 0xFF gives "0000ff".
std::string Hex(ColorRef c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c));
  return buf;
}

const char* NameOf(PenStyle s) {
  switch (s) {
    case PenStyle::Solid:
      return "solid";
    case PenStyle::Dash:
      return "dash";
    case PenStyle::Dot:
      return "dot";
    case PenStyle::DashDot:
      return "dashdot";
    case PenStyle::DashDotDot:
      return "dashdotdot";
    case PenStyle::Clear:
      return "clear";
  }
  // Reached only by a value outside the enumerators. With no default label, a compiler that checks
  // enum switches can report an enumerator that has no case.
  return "?";
}

const char* NameOf(PenMode m) {
  switch (m) {
    case PenMode::Copy:
      return "copy";
    case PenMode::Xor:
      return "xor";
    case PenMode::NotXor:
      return "notxor";
  }
  return "?";
}

const char* NameOf(BrushStyle s) {
  switch (s) {
    case BrushStyle::Solid:
      return "solid";
    case BrushStyle::Clear:
      return "clear";
    case BrushStyle::Horizontal:
      return "horizontal";
    case BrushStyle::Vertical:
      return "vertical";
    case BrushStyle::FDiagonal:
      return "fdiagonal";
    case BrushStyle::BDiagonal:
      return "bdiagonal";
    case BrushStyle::Cross:
      return "cross";
    case BrushStyle::DiagCross:
      return "diagcross";
  }
  return "?";
}

std::string Ints(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    if (!s.empty()) s += ' ';
    s += std::to_string(v);
  }
  return s;
}

// Without a space, find returns npos and substr keeps the whole line, as for a "polygon" logged
// with no points.
std::string_view FirstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

// These words must match the ones StateChanged writes; a state line with another first word would
// be returned by Primitives as if it were drawing.
bool IsStateLine(std::string_view line) {
  const std::string_view w = FirstWord(line);
  return w == "pen" || w == "brush" || w == "font" || w == "back";
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so the two bytes C3 A9
// count as one.
int CodePoints(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void RecordingCanvas::StateChanged(StateKind kind) {
  switch (kind) {
    case StateKind::Pen:
      Add("pen " + Hex(Pen().Color) + " " + std::to_string(Pen().Width) + " " +
          NameOf(Pen().Style) + " " + NameOf(Pen().Mode));
      break;
    case StateKind::Brush:
      Add("brush " + Hex(Brush().Color) + " " + NameOf(Brush().Style));
      break;
    case StateKind::Font:
      Add("font " + Font().Name + " " + std::to_string(Font().Height) + " " +
          (Font().Bold ? "bold" : "plain") + " " + Hex(Font().Color));
      break;
    case StateKind::Background:
      Add("back " + Hex(BackColor()) + " " + (BackTransparent() ? "transparent" : "opaque"));
      break;
  }
}

void RecordingCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  Add("line " + Ints({x1, y1, x2, y2}));
}

void RecordingCanvas::DrawRectangle(int x1, int y1, int x2, int y2) {
  Add("rect " + Ints({x1, y1, x2, y2}));
}

void RecordingCanvas::DrawEllipse(int x1, int y1, int x2, int y2) {
  Add("ellipse " + Ints({x1, y1, x2, y2}));
}

void RecordingCanvas::DrawPolygon(std::span<const DevicePoint> points) {
  std::string line = "polygon";
  for (const DevicePoint& p : points) line += " " + Ints({p.X, p.Y});
  Add(std::move(line));
}

// The text comes last and unescaped, so its own spaces cannot be confused with the separators
// before it.
void RecordingCanvas::DrawText(int x, int y, std::string_view text) {
  Add("text " + Ints({x, y}) + " " + std::string(text));
}

int RecordingCanvas::TextWidth(std::string_view text) {
  // The division is done first and drops the remainder: at Height 15, four characters measure 4 *
  // 7 = 28, not 30.
  return CodePoints(text) * (Font().Height / 2);
}

int RecordingCanvas::TextHeight(std::string_view) { return Font().Height; }

void RecordingCanvas::DrawPixel(int x, int y, ColorRef color) {
  Add("pixel " + Ints({x, y}) + " " + Hex(color));
}

void RecordingCanvas::PlaceImage(int x, int y, const QImage& image) {
  Add("image " + Ints({x, y, image.width(), image.height()}));
}

std::vector<std::string> RecordingCanvas::Primitives() const {
  std::vector<std::string> out;
  for (const std::string& line : log_)
    if (!IsStateLine(line)) out.push_back(line);
  return out;
}

// The whole first word has to match, so "poly" finds no polygon lines.
std::vector<std::string> RecordingCanvas::Lines(std::string_view kind) const {
  std::vector<std::string> out;
  for (const std::string& line : log_)
    if (FirstWord(line) == kind) out.push_back(line);
  return out;
}

}  // namespace platform
