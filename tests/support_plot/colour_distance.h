// How far apart two curve colours look: the straight-line distance of their red, green and
// blue levels (0..255 each). Curves whose colours lie kTellApart or more apart are told
// apart at a glance on a white plot (green 0x00BF00 and blue 0xBF0000 lie 270 apart; two
// greens a quarter of the scale apart, 64).
#pragma once

#include <cmath>
#include <cstdint>

namespace castflow::test {

inline constexpr double kTellApart = 120.0;

// Colours as the setup stores them, 0x00BBGGRR.
inline double ColourDistance(std::uint32_t a, std::uint32_t b) {
  const auto level = [](std::uint32_t colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF); };
  double sum = 0.0;
  for (int shift : {0, 8, 16}) sum += std::pow(level(a, shift) - level(b, shift), 2);
  return std::sqrt(sum);
}

}  // namespace castflow::test
