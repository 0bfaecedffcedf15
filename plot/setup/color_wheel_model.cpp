/*
 * Turns angles, wedge numbers and mouse points of the colour wheel into colours and back into
 * angles. Every colour ends in Between, which blends two neighbouring keys of a table; callers
 * pass in the table, usually one made for a brightness. The functions keep no state.
 */
#include "plot/setup/color_wheel_model.h"

#include <algorithm>
#include <cmath>

namespace castflow::wheel {
namespace {

// Neighbouring keys, the last and first included, differ in exactly one channel. Between relies on
// this, since it blends a single channel.
constexpr KeyTable kKeys = {{{255, 0, 0},
                             {255, 63, 0},
                             {255, 127, 0},
                             {255, 191, 0},
                             {255, 255, 0},
                             {127, 255, 0},
                             {0, 255, 0},
                             {0, 255, 255},
                             {0, 0, 255},
                             {127, 0, 255},
                             {255, 0, 255},
                             {255, 0, 127}}};

// Red goes into the lowest byte: (255, 127, 0) becomes 0x007FFF.
constexpr COLORREF Pack(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Key k and the one after it (key 0 after key 11), a fraction t in [0, 1] of the way.
COLORREF Between(const KeyTable& keys, int k, double t) {
  const std::array<int, 3>& from = keys[static_cast<std::size_t>(k)];
  const std::array<int, 3>& to = keys[static_cast<std::size_t>((k + 1) % kKeyCount)];
  std::array<int, 3> rgb = from;
  for (std::size_t c = 0; c < 3; ++c) {
    // At brightness 7 a full channel becomes 127, so keys 4 and 5 are equal; no channel is blended
    // then and the first key is returned.
    if (from[c] == to[c]) continue;
    // Truncated toward zero; the value always lies between the two keys.
    rgb[c] = static_cast<int>(from[c] + (to[c] - from[c]) * t);
    break;
  }
  return Pack(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

const KeyTable& BaseKeyTable() { return kKeys; }

KeyTable BrightKeyTable(int brightness) {
  const int b = std::clamp(brightness, 0, kMaxBrightness);
  KeyTable keys = kKeys;
  for (auto& key : keys) {
    for (int& channel : key) {
      if (channel == 255) channel = 16 * b + 15;
    }
  }
  return keys;
}

COLORREF ColorAtAngle(const KeyTable& keys, double angle) {
  if (!std::isfinite(angle)) return Between(keys, 0, 0.0);
  // Taken into [0, full turn): the full turn itself (a click on the 0 mark) is key 0,
  // and a stored angle below 0 or past the full turn stays inside the key table.
  double a = std::fmod(angle, kFullTurn);
  if (a < 0) a += kFullTurn;
  // Adding the full turn to a tiny negative remainder can round up to the full turn itself.
  if (a >= kFullTurn) a = 0;
  const int k = std::min(static_cast<int>(a / kSegment), kKeyCount - 1);
  const double t = std::clamp((a - k * kSegment) / kSegment, 0.0, 1.0);
  return Between(keys, k, t);
}

COLORREF ColorOfWedge(const KeyTable& keys, int wedge) {
  // The second modulo brings negative numbers into range: wedge -1 becomes 95.
  const int i = ((wedge % kWedgeCount) + kWedgeCount) % kWedgeCount;
  return Between(keys, i / 8, (i % 8) * 0.125);
}

double WheelSweep(double start, double end, bool clockwise) {
  // Clockwise from 1 to 2 goes the long way round: 1 - 6.283 = -5.283.
  if (end > start) return clockwise ? (end - start) - kFullTurn : end - start;
  if (end < start) return clockwise ? end - start : end - start + kFullTurn;
  return 0.0;
}

std::vector<COLORREF> WheelColors(const KeyTable& keys, double start, double end, bool clockwise, int count) {
  std::vector<COLORREF> colors;
  if (count <= 0) return colors;
  // A single colour needs no step, and the test avoids dividing by zero.
  const double step = count > 1 ? WheelSweep(start, end, clockwise) / (count - 1) : 0.0;
  double angle = start;
  for (int k = 0; k < count; ++k) {
    colors.push_back(ColorAtAngle(keys, angle));
    angle += step;
    if (step >= 0 && angle > kFullTurn) angle -= kFullTurn;
    if (step < 0 && angle < 0) angle += kFullTurn;
  }
  return colors;
}

double PickedAngle(double x, double y) {
  const double a = std::atan2(y, x);
  // With y downward, atan2 is positive below the centre: straight down gives a quarter turn,
  // returned as three quarters.
  return a >= 0 ? kFullTurn - a : -a;
}

bool IsOnRing(double x, double y) {
  const double distance = std::sqrt(x * x + y * y);
  return distance >= kInnerRadius && distance <= kWheelRadius;
}

}  // namespace castflow::wheel
