#pragma once

// The line pieces that a recording canvas logged, as paths, and how far one
// path strays from another that is to follow it.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace testsupport {

struct LineSegment {
  platform::DevicePoint From, To;
};

// The "line x1 y1 x2 y2" entries of a log, in order.
inline std::vector<LineSegment> LineSegments(const std::vector<std::string>& log) {
  std::vector<LineSegment> out;
  for (const std::string& entry : log) {
    if (entry.rfind("line ", 0) != 0) continue;
    std::istringstream in(entry.substr(5));
    LineSegment s;
    in >> s.From.X >> s.From.Y >> s.To.X >> s.To.Y;
    out.push_back(s);
  }
  return out;
}

// Dots apart in x or in y, whichever is more.
inline int DotsApart(platform::DevicePoint a, platform::DevicePoint b) {
  return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y));
}

// Walks both paths in order, every end of a piece of `path` matched to the
// first end of `follower` at or after the one matched before that lies
// within one dot of it; the result is the largest distance of a match, or,
// at the first end that finds none, its distance to the follower's last end
// (so a follower that strays, leaves out or reorders anything gives more
// than one).
inline int FarthestFromPath(const std::vector<LineSegment>& path,
                            const std::vector<LineSegment>& follower) {
  std::vector<platform::DevicePoint> ends;
  for (const LineSegment& s : follower) {
    ends.push_back(s.From);
    ends.push_back(s.To);
  }
  if (ends.empty()) return path.empty() ? 0 : 1 << 30;
  std::size_t k = 0;
  int farthest = 0;
  for (const LineSegment& s : path) {
    for (const platform::DevicePoint p : {s.From, s.To}) {
      std::size_t j = k;
      while (j < ends.size() && DotsApart(p, ends[j]) > 1) ++j;
      if (j == ends.size()) return std::max(farthest, DotsApart(p, ends.back()));
      farthest = std::max(farthest, DotsApart(p, ends[j]));
      k = j;
    }
  }
  // The follower ends where the path ends.
  if (!path.empty()) farthest = std::max(farthest, DotsApart(path.back().To, ends.back()));
  return farthest;
}

}  // namespace testsupport
