#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/table/WindowTable.h"

namespace plot {

std::string TrimZeros(std::string_view s);
std::string IntToText(std::int32_t value, std::int32_t width);
std::string RealToText(double x, std::int32_t decimals);
std::int32_t TextToInt(std::string_view s);
double PointDistance(double x1, double y1, double x2, double y2);
void ArrowHeadVectors(float& o1, float& o2, float& o3, float q1, float q2, float q3, float q4,
                      float& o4);
bool EscapePressed();
// The file name of a path (after its last "/" or "\\") as captions show it:
// the four characters from its first "." on are left out ("sample.qvx"
// gives "sample", "my.pic.dnw" gives "my.dnw"). Characters, not bytes: the
// path is UTF-8.
std::string CaptionFileName(std::string_view path);

}  // namespace plot
