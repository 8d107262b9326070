/*
 * Holds the shared generator state and seeds it with the low 32 bits of clock milliseconds.
 */
#include "shared/table/Random.h"

#include <chrono>

namespace shell {

std::uint32_t RandSeed = 0;

void Randomize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  RandSeed = static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace shell
