// Overlay plots: the offsets that spread the files of an overlay apart, the colour, symbol
// and line of every overlay set (rows: input files 0..9) and axis (columns 0..4), the
// colour wheels that fill the colour grid, and the legend highlight.
#pragma once

#include <array>

#include "platform/archive/archive.h"
#include "platform/xml/xml_nodes.h"

// Colours taken round the hue circle from StartRadian to EndRadian.
class CColorWheelSetup {
 public:
  static constexpr int kMaxBrightness = 14;

  bool operator==(const CColorWheelSetup& other) const = default;
  // .psu form: StartRadian, EndRadian, Brightness, Clockwise.
  void Serialize(CArchive& archive);
  void Repair();

  double StartRadian = 0.0;
  double EndRadian = 1.57079632675;
  int Brightness = 11;
  int Clockwise = 0;
};

class COverlaySetup : public TDWXML::IDocObj {
 public:
  static constexpr int kRows = 10;    // overlay sets (input files)
  static constexpr int kColumns = 5;  // axes
  using Grid = std::array<std::array<int, kColumns>, kRows>;

  COverlaySetup() { SetDefaults(); }
  void SetDefaults();
  // A new setup's colour of overlay set `row` on axis column `column`: colours taken round
  // the colour wheel, different from set to set. Stored colours are never replaced by it.
  static int DefaultColor(int row, int column);
  bool operator==(const COverlaySetup& other) const;
  bool operator!=(const COverlaySetup& other) const { return !(*this == other); }
  // Nonzero when any part failed. Grid items are taken by their "index" (0..49) only.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only): an int, the offsets, the three grids row by row, the 5 column
  // wheels, the 10 row wheels, HighlightColor, HighlightSymbol.
  void Serialize(CArchive& archive);
  // Symbols outside 0..13, lines outside 0..11, offsets and wheels that are not finite or
  // out of range back to their defaults.
  void Repair();

  std::array<double, 4> Offset{};  // Offset[k-1] belongs to multiple axis k
  Grid ColorArray{};
  Grid SymbolArray{};
  Grid LineArray{};
  std::array<CColorWheelSetup, kColumns> ColorWheelSetupColumnArray{};
  std::array<CColorWheelSetup, kRows> ColorWheelSetupRowArray{};
  int HighlightColor = 0x00FFFF;
  int HighlightSymbol = 0;
};
