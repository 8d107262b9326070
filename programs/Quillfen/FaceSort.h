#pragma once

#include <cstddef>
#include <span>

#include "programs/Quillfen/FaceTables.h"

namespace quillfen {

// What the depth comparisons read of a face, computed once per face: the
// range of its corners' depths (the rotated x; larger is nearer) and their
// sum (plain drawing: corners 0..2) or weighted sum (cutting drawing: twice
// corners 0 and 2, once corners 1 and 3).
struct DepthKey {
  double Least = 0.0;
  double Greatest = 0.0;
  double Sum = 0.0;
};

DepthKey PlainDepthKey(const FaceTables& t, int face);
DepthKey CutDepthKey(const FaceTables& t, int face, int cornerCount);

// True when a face with key a is to be drawn after (over) one with key b.
inline bool KeyDrawsAfter(const DepthKey& a, const DepthKey& b) {
  if (a.Least >= b.Greatest) return true;
  return b.Sum <= a.Sum;
}
inline bool KeyDrawsAfterCut(const DepthKey& a, const DepthKey& b) {
  if (a.Least >= b.Greatest) return true;
  if (b.Least >= a.Greatest) return false;
  return b.Sum <= a.Sum;
}

// The comparisons of two faces of the table: true when face i is drawn after face j.
bool CompareFaceDepth(const FaceTables& t, int i, int j);
bool CompareFaceDepthCut(const FaceTables& t, int i, int j);
bool FaceDrawsAfter(const FaceTables& t, const FaceSortEntry& e, const FaceSortEntry& f);
bool FaceDrawsAfterCut(const FaceTables& t, const FaceSortEntry& e, const FaceSortEntry& f);

void MinMax4(double a, double b, double c, double d, double& least, double& greatest);

// Shell sort with the gaps 1, 4, 13, 40, ...: an element moves past every
// one that is to be drawn after it or level with it, so that equal keys end
// up in the order the gaps give them. Any length, none included, ends.
template <class T, class After>
void ShellSort(std::span<T> items, After after) {
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(items.size());
  std::ptrdiff_t h = 1;
  while (h <= n) h = 3 * h + 1;
  while (h > 1) {
    h /= 3;
    for (std::ptrdiff_t p = h; p < n; ++p) {
      T e = items[static_cast<std::size_t>(p)];
      std::ptrdiff_t j = p - h;
      while (j >= 0 && after(items[static_cast<std::size_t>(j)], e)) {
        items[static_cast<std::size_t>(j + h)] = items[static_cast<std::size_t>(j)];
        j -= h;
      }
      items[static_cast<std::size_t>(j + h)] = e;
    }
  }
}

// Puts the FaceCount entries of Order into drawing order, far to near,
// with the plain or the cutting drawing's comparison.
void SortFaces(FaceTables& t, bool cutting);

}  // namespace quillfen
