/*
 * Turns a window's settings into a line-per-value text document and back, and packs a picture into
 * a bitmap file. WriteDocument puts the title first and then the values, with DocumentReal fixing
 * the form of the reals. ReadDocument checks the title and takes the values in the same order
 * through ValueReader, whose position moves forward with each read. The two value lists must
 * therefore change together. Nothing here touches files or window records: the functions work on
 * bytes and on copies, and a failure comes back as an empty optional. BitmapFile stands apart from
 * the text format.
 */
#include "programs/Complex/ComplexDocument.h"

#include <QImage>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace cplane {

// The digits come from to_chars on the absolute value, and the sign, the capital E and the
// exponent's padding are put around them by hand. For example -0.25 is formatted as
// "2.50000000000000e-01" and leaves as "-2.50000000000000E-0001". Digits past the fifteenth are
// lost, so a value that is written and read again may differ slightly.
std::optional<std::string> DocumentReal(Real v) {
  if (!std::isfinite(v)) return std::nullopt;
  // Negative zero is not negative: it is written as zero.
  if (v == 0) v = 0;
  char buffer[64];
  // A precision of 14 gives fourteen digits after the point, and to_chars ignores the locale, so
  // the decimal sign is a point on every machine.
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                               std::chars_format::scientific, 14);
  if (r.ec != std::errc()) return std::nullopt;
  const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // "d.ddddddddddddddde±x..."
  const auto e = text.find('e');
  // The exponent's sign stands at e + 1 and its digits begin at e + 2, which the slicing below
  // relies on.
  if (e == std::string_view::npos || e + 2 > text.size()) return std::nullopt;
  std::string exponent(text.substr(e + 2));
  // to_chars gives at least two exponent digits, so "01" becomes "0001"; a longer exponent is kept
  // whole.
  if (exponent.size() < 4) exponent.insert(0, 4 - exponent.size(), '0');
  std::string out;
  out += v < 0 ? '-' : ' ';
  out += text.substr(0, e);
  out += 'E';
  out += text[e + 1];
  out += exponent;
  return out;
}

// ReadDocument compares a document's first line with this text, so a changed title would make
// documents saved earlier unreadable.
std::string DocumentTitle(Program program) {
  return program == Program::Dunmerrow ? "Drumlace" : "Sanvetta";
}

// The order of the lines is the format, as no line carries a name. A real that is not finite puts
// in an empty line and clears the flag; the text is then thrown away as a whole at the end, so no
// partial document gets out.
std::optional<std::string> WriteDocument(Program program, const ComplexFields& f) {
  std::string out;
  auto line = [&out](std::string_view s) {
    out += s;
    out += "\r\n";
  };
  auto integer = [&line](std::int64_t v) { line(std::to_string(v)); };
  bool finite = true;
  auto real = [&line, &finite](Real v) {
    const auto text = DocumentReal(v);
    if (!text) finite = false;
    line(text.value_or(""));
  };
  line(DocumentTitle(program));
  // The second line is the one value whose meaning depends on the program, and ReadDocument makes
  // the same choice with its own range for each.
  integer(program == Program::Dunmerrow ? f.ModelIndex : f.Degree);
  integer(f.IterationCount);
  real(f.EscapeLimit);
  integer(f.DotSpacing);
  integer(f.PictureWidth);
  integer(f.PictureHeight);
  real(f.UnderThreshold);
  integer(f.UnderColour);
  real(f.OverThreshold);
  integer(f.OverColour);
  integer(f.ColourScheme);
  real(f.CentreX);
  real(f.CentreY);
  real(f.HalfWidth);
  real(f.MouseWorldX);
  real(f.MouseWorldY);
  real(f.ReservedValue);
  real(f.ToolStep);
  if (!finite) return std::nullopt;
  return out;
}

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The values after the title, one a line: each is the next number, blanks,
// tabs and line ends in front of it skipped; the rest of its line is not read.
class ValueReader {
 public:
  // Holds a view and not a copy, so the bytes must outlive the reader. TitleLine has to be called
  // first, since it measures from the start of the bytes and sets the position for the values.
  explicit ValueReader(std::string_view bytes) : s_(bytes) {}

  // The title line without its line end, if it ends within the bound.
  std::optional<std::string_view> TitleLine() {
    const std::size_t end = s_.find_first_of("\r\n");
    const std::size_t length = end == std::string_view::npos ? s_.size() : end;
    // A first line of more than 256 characters fails here, before any comparison with the title.
    if (length > TitleLineLimit) return std::nullopt;
    const std::string_view title = s_.substr(0, length);
    pos_ = length;
    SkipLineEnd();
    return title;
  }

  // Both bounds are inclusive. The whole token must be used up, so "12" is read but "12.0" and
  // "12x" are refused. A leading plus is taken off because from_chars does not accept one.
  std::optional<std::int64_t> Integer(std::int64_t low, std::int64_t high) {
    std::string_view t = Token();
    if (t.empty()) return std::nullopt;
    if (t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (v < low || v > high) return std::nullopt;
    return v;
  }

  // The sign is taken off first and put back at the end, so from_chars sees digits alone. Forms
  // such as "2.5", ".5" and "1E-0003" pass, while a number too large or too small for the type is
  // refused.
  std::optional<Real> RealValue() {
    std::string_view t = Token();
    if (t.empty()) return std::nullopt;
    const bool negative = t.front() == '-';
    if (t.front() == '+' || negative) t.remove_prefix(1);
    // Only decimal forms: no second sign, no "inf", "nan" or hexadecimal.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.'))
      return std::nullopt;
    for (char c : t)
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
            c == '+' || c == '-'))
        return std::nullopt;
    Real v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
      return std::nullopt;
    return negative ? -v : v;
  }

 private:
  // Gives an empty view once the bytes are used up, which both callers treat as a missing value.
  // From "  12 abc" and a next line "7" the first call returns "12" and the second "7"; empty
  // lines between values are passed over.
  std::string_view Token() {
    while (pos_ < s_.size() && (IsBlank(s_[pos_]) || IsLineEnd(s_[pos_]))) ++pos_;
    const std::size_t begin = pos_;
    while (pos_ < s_.size() && !IsBlank(s_[pos_]) && !IsLineEnd(s_[pos_])) ++pos_;
    const std::string_view t = s_.substr(begin, pos_ - begin);
    // The rest of the number's line is not read.
    while (pos_ < s_.size() && !IsLineEnd(s_[pos_])) ++pos_;
    SkipLineEnd();
    return t;
  }

  // Takes one line end, whether CR LF, a lone CR or a lone LF.
  void SkipLineEnd() {
    if (pos_ < s_.size() && s_[pos_] == '\r') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

bool Within(Real v, Real low, Real high) { return v >= low && v <= high; }

}  // namespace

// Works on a copy of base, so a document that fails halfway leaves the caller's record as it was.
// Fields that have no line in the document, such as the file names, come from base, as does the
// other program's Degree or ModelIndex.
std::optional<ComplexFields> ReadDocument(Program program, std::string_view bytes,
                                          const ComplexFields& base, DocumentScreen screen) {
  if (bytes.size() > DocumentReadLimit) bytes = bytes.substr(0, DocumentReadLimit);
  ValueReader in(bytes);
  const auto title = in.TitleLine();
  if (!title || *title != DocumentTitle(program)) return std::nullopt;
  ComplexFields f = base;
  constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
  // The field is set only when the value is in range, and the bounds passed below lie within 32
  // bits, so the cast loses nothing.
  auto integer = [&in](std::int32_t& to, std::int64_t low, std::int64_t high) {
    const auto v = in.Integer(low, high);
    if (v) to = static_cast<std::int32_t>(*v);
    return v.has_value();
  };
  auto colour = [&in](ColorRef& to) {
    const auto v = in.Integer(0, 0xFFFFFF);
    if (v) to = static_cast<ColorRef>(*v);
    return v.has_value();
  };
  // Takes its target by auto because the fields are partly double and partly Real. The range is
  // tested before the cast to the field's own type; for ToolStep the limits are those of double,
  // so the cast cannot overflow.
  auto real = [&in](auto& to, Real low, Real high) {
    const auto v = in.RealValue();
    if (!v || !Within(*v, low, high)) return false;
    to = static_cast<std::remove_reference_t<decltype(to)>>(*v);
    return true;
  };
  constexpr Real Any = std::numeric_limits<Real>::max();
  // A size that does not fit the field is no document; one saved on a
  // larger screen is held to this one.
  std::int32_t width = 0, height = 0;
  // The && chain runs from left to right, so the reads follow the line order of WriteDocument and
  // stop at the first bad value. The lower bound for HalfWidth is the smallest positive number,
  // which refuses zero and negative widths but no positive one.
  const bool ok =
      (program == Program::Dunmerrow ? integer(f.ModelIndex, 0, 3) : integer(f.Degree, 2, 6)) &&
      integer(f.IterationCount, 10, 30000) && real(f.EscapeLimit, 0, 1000) &&
      integer(f.DotSpacing, 1, 10) && integer(width, 10, Int32Max) &&
      integer(height, 10, Int32Max) && real(f.UnderThreshold, 0, 30000) && colour(f.UnderColour) &&
      real(f.OverThreshold, 0, 30001) && colour(f.OverColour) && integer(f.ColourScheme, 0, 7) &&
      real(f.CentreX, -Any, Any) && real(f.CentreY, -Any, Any) &&
      real(f.HalfWidth, std::numeric_limits<Real>::denorm_min(), Any) &&
      real(f.MouseWorldX, -Any, Any) && real(f.MouseWorldY, -Any, Any) &&
      real(f.ReservedValue, -Any, Any) &&
      real(f.ToolStep, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  if (!ok) return std::nullopt;
  // A width of 1600 on a screen 1280 wide becomes 1280. The inner max keeps the upper limit from
  // falling under the minimum of 10, even for a screen size of 0.
  f.PictureWidth = std::min(width, std::max(screen.Width, 10));
  f.PictureHeight = std::min(height, std::max(screen.Height, 10));
  return f;
}

namespace {

// Lowest byte first, as the bitmap format wants it: 40 in four bytes is 28 00 00 00 in
// hexadecimal. At most four bytes may be asked for, since a shift by 32 or more is undefined.
void PutLE(QByteArray& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

}  // namespace

QByteArray BitmapFile(const QImage& picture, int W, int H) {
  const int w = std::clamp(W, 0, picture.width());
  const int h = std::clamp(H, 0, picture.height());
  // In this format a pixel is one 32-bit QRgb, which is what makes the cast of the scan lines
  // below valid.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a
  // stride of 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(h);
  // The file header's 14 bytes and the information header's 40; the sum is also the offset at
  // which the pixels begin.
  constexpr std::uint32_t headers = 14 + 40;
  QByteArray out;
  out.reserve(static_cast<qsizetype>(headers + imageSize));
  // The file header.
  out.append("BM", 2);
  PutLE(out, headers + imageSize, 4);
  PutLE(out, 0, 4);
  PutLE(out, headers, 4);
  // The information header: bottom-up rows, one plane, 24 bits, no
  // compression, no resolution and no palette.
  PutLE(out, 40, 4);
  PutLE(out, static_cast<std::uint32_t>(w), 4);
  PutLE(out, static_cast<std::uint32_t>(h), 4);
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);
  PutLE(out, imageSize, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  // The positive height in the header declares the bottom row first, so the rows are walked from
  // the last to the first.
  for (int y = h - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // A 24-bit bitmap stores each pixel as blue, green, red.
      out.append(static_cast<char>(qBlue(line[x])));
      out.append(static_cast<char>(qGreen(line[x])));
      out.append(static_cast<char>(qRed(line[x])));
    }
    for (std::uint32_t p = static_cast<std::uint32_t>(w) * 3; p < stride; ++p) out.append('\0');
  }
  return out;
}

}  // namespace cplane
