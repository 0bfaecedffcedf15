// A deterministic generator of numbers in [0, 1), so that a failure can be replayed.
#pragma once

#include <cstdint>

namespace castflow::stability {

class Noise {
 public:
  explicit Noise(std::uint64_t seed = 12345) : state_(seed) {}
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace castflow::stability
