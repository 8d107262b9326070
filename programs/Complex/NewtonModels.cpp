/*
 * Maps a model index to its Newton kernel or its caption name, with a fallback for an index out of
 * range.
 */
#include "programs/Complex/NewtonModels.h"

#include <array>

namespace cplane {

std::int32_t NewtonCount(int model, Real x, Real y, std::int32_t N) {
  switch (model) {
    case ModelMilnor:
      return NewtonMilnor(x, y, N);
    case ModelThurston:
      return NewtonThurston(x, y, N);
    case ModelExpMinusOne:
      return NewtonExpMinusOne(x, y, N);
    case ModelSine:
      return NewtonSine(x, y, N);
    default:
      // The same result as a point that never settles.
      return N;
  }
}

const std::string& ModelName(int model) {
  // The order must match ModelIndexes. Being static, the strings outlive the returned reference.
  static const std::array<std::string, ModelCount> names = {"ミルナー", "サーストン", "ｅ^z-1",
                                                            "sin(z)"};
  static const std::string unknown = "?";
  if (model < 0 || model >= ModelCount) return unknown;
  return names[static_cast<std::size_t>(model)];
}

}  // namespace cplane
