// The colour model of the colour wheel: a table of twelve key colours, one every 30
// degrees round the hue circle, the colour at any angle between them, the 96 wedges the
// wheel is painted with, and the colours taken at even steps from a starting to an
// ending angle. Angles are radians, counter-clockwise from 0 at the right. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

using COLORREF = std::uint32_t;  // 0x00BBGGRR, as the setup stores colours

namespace castflow::wheel {

// The wheel's own constants: its full turn is 6.283185307, not the exact 2 pi, and every
// other factor follows from it.
inline constexpr double kFullTurn = 6.283185307;
inline constexpr double kSegment = kFullTurn * 0.08333333333333333;  // 30 degrees, one key
inline constexpr double kWedge = kSegment * 0.125;                   // 3.75 degrees, one painted wedge
inline constexpr double kDegreesPerRadian = 57.29577951471995;      // 360 / kFullTurn
inline constexpr double kRadiansPerDegree = 0.017453292519444445;   // kFullTurn / 360
inline constexpr int kKeyCount = 12;
inline constexpr int kWedgeCount = 96;
inline constexpr int kMaxBrightness = 14;  // list index; shown as "1" to "15"

// Red, green, blue (0..255) of each key colour.
using KeyTable = std::array<std::array<int, 3>, kKeyCount>;

// The key colours as they are defined, 255 for a full channel; the dialog always works
// on a brightness of them (below).
const KeyTable& BaseKeyTable();

// The key table at brightness b (0..14): every channel value 255 becomes 16 b + 15, the
// other values stay. A brightness outside 0..14 counts as 14.
KeyTable BrightKeyTable(int brightness);

// The colour at `angle`: the two keys around it, of which only the first channel that
// differs between them (red, else green, else blue) is interpolated. Any finite angle is
// reduced into [0, full turn) first, so the full turn itself gives key 0's colour; an
// angle that is not finite gives key 0's colour.
COLORREF ColorAtAngle(const KeyTable& keys, double angle);

// Wedge i (0..95) of the painted wheel: key i / 8, eighth i mod 8 of the way to the next.
COLORREF ColorOfWedge(const KeyTable& keys, int wedge);

// The sweep from start to end: counter-clockwise (positive) unless `clockwise`, going
// round through 0 when needed; 0 when both are equal.
double WheelSweep(double start, double end, bool clockwise);

// `count` colours from the start angle on in even steps of the sweep (the last at the end).
std::vector<COLORREF> WheelColors(const KeyTable& keys, double start, double end, bool clockwise, int count);

// The angle picked by a click at logical point (x, y) of the wheel (y grows downward):
// counter-clockwise from the right, a click on the 0 mark giving the full turn.
double PickedAngle(double x, double y);

// Whether logical point (x, y) lies on the ring between radius 200 and 400 (inclusive).
bool IsOnRing(double x, double y);

inline constexpr int kWheelRadius = 400;  // the painted wheel, in logical units
inline constexpr int kInnerRadius = 200;  // the button-face circle inside the ring

}  // namespace castflow::wheel
