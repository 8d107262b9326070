#include "shared/plot/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/InputGate.h"
#include "platform/Round.h"
#include "shared/table/WindowTable.h"

namespace plot {

std::string TrimZeros(std::string_view s) {
  if (s.find('.') == std::string_view::npos) return std::string(s);
  std::size_t end = s.size();
  while (end > 0 && s[end - 1] == '0') --end;
  if (end > 0 && s[end - 1] == '.') --end;
  return std::string(s.substr(0, end));
}

std::string IntToText(std::int32_t value, std::int32_t width) {
  std::string digits = std::to_string(value);
  if (width > 0 && static_cast<std::size_t>(width) > digits.size())
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

namespace {

std::string FixedText(double x, int decimals) {
  // The largest double has 309 digits before the point.
  char buf[320 + 400];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

}  // namespace

// The asked decimals of the double itself, however many of them lie past
// the value's precision: 0.1 with 17 decimals reads 0.10000000000000001.
std::string RealToText(double x, std::int32_t decimals) {
  if (std::fabs(x) < 1e-10) x = 0.0;
  if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");
  decimals = std::clamp(decimals, 0, 400);
  std::string text = TrimZeros(FixedText(x, decimals));
  // A value that rounds to zero keeps no sign.
  if (text == "-0") text = "0";
  return text;
}

std::int32_t TextToInt(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  s.remove_prefix(i);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // One sign only: from_chars would take the minus of "+-5".
    if (!s.empty() && s.front() == '-') return 0;
  }
  if (s.empty()) return 0;
  std::int64_t value = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return 0;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(value);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  if (std::fabs(x1 - x2) > 1e10) return 1e20;
  if (std::fabs(y1 - y2) > 1e10) return 1e20;
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

void ArrowHeadVectors(float& o1, float& o2, float& o3, float q1, float q2, float q3, float q4,
                      float& o4) {
  const float c = static_cast<float>(std::cos(65.0 * M_PI / 180.0));
  const float s = static_cast<float>(std::sin(65.0 * M_PI / 180.0));
  const float l = std::sqrt((q3 - q1) * (q3 - q1) + (q4 - q2) * (q4 - q2));
  float a, b;
  if (l == 0.0f || q3 == q1) {
    b = 0.0f;
    a = q2 > q4 ? -1.0f : 1.0f;
  } else {
    a = (q4 - q2) / l;
    b = (q3 - q1) / l;
  }
  o1 = (a * c + b * s) / 2;
  o2 = (b * c - a * s) / 2;
  o3 = (a * c - b * s) / 2;
  o4 = (b * c + a * s) / 2;
}

// A key is seen only when events are processed, so the poll first lets the
// gate see what arrived (everything else stays held back while work runs).
bool EscapePressed() {
  platform::InputGate& gate = platform::InputGate::Instance();
  gate.PumpOneMessage();
  return gate.EscapePressed();
}

std::string CaptionFileName(std::string_view path) {
  std::string name(path.substr(path.find_last_of("/\\") + 1));
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  // A character is a lead byte and its continuation bytes (10xxxxxx).
  std::size_t end = dot;
  for (int characters = 0; characters < 4 && end < name.size(); ++characters) {
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  name.erase(dot, end - dot);
  return name;
}

}  // namespace plot
