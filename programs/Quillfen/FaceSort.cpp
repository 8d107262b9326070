/*
 * Orders faces by depth so that nearer ones are painted over farther ones. SortFaces computes one
 * key per face, sorts keys and entries together and writes back the entries alone, while the
 * Compare and DrawsAfter functions compute both keys on each call. SortFaces expects Order in
 * building order, with entry k describing face k.
 */
#include "programs/Quillfen/FaceSort.h"

#include <algorithm>
#include <vector>

namespace quillfen {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

double Depth(const FaceTables& t, int face, int corner) {
  return t.Corners[At(face)][At(corner)].X;
}

struct KeyedEntry {
  FaceSortEntry Entry;
  DepthKey Key;
};

}  // namespace

void MinMax4(double a, double b, double c, double d, double& least, double& greatest) {
  if (a < b) {
    least = a;
    greatest = b;
  } else {
    least = b;
    greatest = a;
  }
  for (const double v : {c, d}) {
    if (v < least) least = v;
    if (v > greatest) greatest = v;
  }
}

DepthKey PlainDepthKey(const FaceTables& t, int face) {
  const double a0 = Depth(t, face, 0), a1 = Depth(t, face, 1), a2 = Depth(t, face, 2);
  return {std::min({a0, a1, a2}), std::max({a0, a1, a2}), a0 + a1 + a2};
}

// A triangle repeats corner 2 as its corner 3, so the weights add up to 6 either way. Depths 1, 2,
// 3 give 2 + 2 + 6 + 3 = 13; a fourth corner at 4 gives 14. A fifth corner is not read.
DepthKey CutDepthKey(const FaceTables& t, int face, int cornerCount) {
  const double a0 = Depth(t, face, 0), a1 = Depth(t, face, 1), a2 = Depth(t, face, 2);
  const double a3 = cornerCount == 3 ? a2 : Depth(t, face, 3);
  DepthKey k;
  MinMax4(a0, a1, a2, a3, k.Least, k.Greatest);
  k.Sum = 2 * a0 + a1 + 2 * a2 + a3;
  return k;
}

bool CompareFaceDepth(const FaceTables& t, int i, int j) {
  return KeyDrawsAfter(PlainDepthKey(t, i), PlainDepthKey(t, j));
}

// Here i and j index both Corners and Order, so the corner counts fit only while Order is
// unsorted; FaceDrawsAfterCut takes them from the entries and works in any order.
bool CompareFaceDepthCut(const FaceTables& t, int i, int j) {
  return KeyDrawsAfterCut(CutDepthKey(t, i, t.Order[At(i)].CornerCount),
                          CutDepthKey(t, j, t.Order[At(j)].CornerCount));
}

bool FaceDrawsAfter(const FaceTables& t, const FaceSortEntry& e, const FaceSortEntry& f) {
  return CompareFaceDepth(t, e.Face, f.Face);
}

bool FaceDrawsAfterCut(const FaceTables& t, const FaceSortEntry& e, const FaceSortEntry& f) {
  return KeyDrawsAfterCut(CutDepthKey(t, e.Face, e.CornerCount),
                          CutDepthKey(t, f.Face, f.CornerCount));
}

void SortFaces(FaceTables& t, bool cutting) {
  // The clamp keeps a count outside the table from indexing past Order; zero faces sort as an
  // empty list.
  const int n = std::clamp(t.FaceCount, 0, MaxFaces);
  std::vector<KeyedEntry> items(At(n));
  for (int k = 0; k < n; ++k) {
    FaceSortEntry e = t.Order[At(k)];
    // The face number is set from the position here, because after the sort the entry is the only
    // link back to its corners.
    e.Face = k;
    items[At(k)] = {e, cutting ? CutDepthKey(t, k, e.CornerCount) : PlainDepthKey(t, k)};
  }
  if (cutting)
    ShellSort(std::span<KeyedEntry>(items), [](const KeyedEntry& a, const KeyedEntry& b) {
      return KeyDrawsAfterCut(a.Key, b.Key);
    });
  else
    ShellSort(std::span<KeyedEntry>(items),
              [](const KeyedEntry& a, const KeyedEntry& b) { return KeyDrawsAfter(a.Key, b.Key); });
  for (int k = 0; k < n; ++k) t.Order[At(k)] = items[At(k)].Entry;
}

}  // namespace quillfen
