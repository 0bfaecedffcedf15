#include "plot/setup/overlay_setup.h"

#include <cstdint>

#include "plot/setup/color_wheel_model.h"
#include "plot/setup/setting_io.h"

namespace {

// The hues of a new setup's overlay sets, as key colours of the colour wheel (one every
// 30 degrees: 0 red, 1 red-orange, 4 yellow, 5 lime, 6 green, 7 cyan, 8 blue, 9 violet,
// 10 magenta, 11 pink), ordered so that sets next to each other lie far apart on the
// wheel and the first four sets of every axis column are told apart at a glance. Axis
// column c starts c places further on, so that its first set keeps the hue the column
// always had (green, blue, red, purple) and one file's curves differ from axis to axis.
constexpr int kSetHueKeys[COverlaySetup::kRows] = {6, 8, 0, 10, 5, 7, 1, 9, 4, 11};
// The single curve of a TS overlay: the same rule without blue, which its navy density
// contours would hide (and without amber, which at this brightness is the yellow), so
// that every set stands apart from the contours.
constexpr int kTsHueKeys[COverlaySetup::kRows] = {6, 0, 10, 7, 5, 1, 9, 4, 11, 2};
// The colour wheel's own default brightness: darker than full, so that yellow and cyan
// stay visible on the white plot background.
constexpr int kSetBrightness = 11;
constexpr int kTsColumn = 4;  // the colours of the single curve of TS plots
constexpr int kDefaultSymbols[COverlaySetup::kColumns] = {3, 9, 5, 11, 3};
constexpr int kMaxSymbol = 13;
constexpr int kMaxLine = 11;

long First(long any, long result) { return any != 0 ? any : result; }

long WriteGrid(TDWXML::COutputNode* node, const char* name, const char* item, const COverlaySetup::Grid& grid) {
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  for (int k = 0; result == 0 && k < COverlaySetup::kRows * COverlaySetup::kColumns; ++k) {
    const int row = k / COverlaySetup::kColumns, col = k % COverlaySetup::kColumns;
    result = node->OpenChild(item, k, "index");
    if (result != 0) break;
    result = node->WriteAttr("Row", row);
    if (result == 0) result = node->WriteAttr("Col", col);
    if (result == 0) result = node->WriteAttr("Value", grid[row][col]);
    node->CloseChild();
  }
  node->CloseChild();
  return result;
}

// Items are found by their index; an item outside the grid is never looked up.
long ReadGrid(TDWXML::CInputNode* node, const char* name, const char* item, COverlaySetup::Grid& grid) {
  if (node->OpenChild(name, -1, nullptr) != 0) return TDWXML::TDW_E_UNUSABLE;
  long any = 0;
  for (int k = 0; k < COverlaySetup::kRows * COverlaySetup::kColumns; ++k) {
    long result = node->OpenChild(item, k, "index");
    if (result == 0) {
      int value = 0;
      result = node->ReadAttr("Value", value);
      if (result == 0) grid[k / COverlaySetup::kColumns][k % COverlaySetup::kColumns] = value;
      node->CloseChild();
    }
    any = First(any, result);
  }
  node->CloseChild();
  return any;
}

template <std::size_t N>
long WriteWheels(TDWXML::COutputNode* node, const char* name, const std::array<CColorWheelSetup, N>& wheels) {
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  for (int i = 0; result == 0 && i < static_cast<int>(N); ++i) {
    result = node->OpenChild("ColorWheelSetup", i, "index");
    if (result != 0) break;
    result = node->WriteAttr("StartRadian", wheels[i].StartRadian);
    if (result == 0) result = node->WriteAttr("EndRadian", wheels[i].EndRadian);
    if (result == 0) result = node->WriteAttr("Brightness", wheels[i].Brightness);
    if (result == 0) result = node->WriteAttr("Clockwise", wheels[i].Clockwise);
    node->CloseChild();
  }
  node->CloseChild();
  return result;
}

template <std::size_t N>
long ReadWheels(TDWXML::CInputNode* node, const char* name, std::array<CColorWheelSetup, N>& wheels) {
  if (node->OpenChild(name, -1, nullptr) != 0) return TDWXML::TDW_E_UNUSABLE;
  long any = 0;
  for (int i = 0; i < static_cast<int>(N); ++i) {
    long result = node->OpenChild("ColorWheelSetup", i, "index");
    if (result == 0) {
      CColorWheelSetup wheel;
      result = node->ReadAttr("StartRadian", wheel.StartRadian);
      if (result == 0) result = node->ReadAttr("EndRadian", wheel.EndRadian);
      if (result == 0) result = node->ReadAttr("Brightness", wheel.Brightness);
      if (result == 0) result = node->ReadAttr("Clockwise", wheel.Clockwise);
      if (result == 0) wheels[i] = wheel;
      node->CloseChild();
    }
    any = First(any, result);
  }
  node->CloseChild();
  return any;
}

void LoadGrid(CArchive& archive, COverlaySetup::Grid& grid) {
  for (auto& row : grid)
    for (int& value : row) value = castflow::LoadInt32(archive);
}

void CheckGrid(COverlaySetup::Grid& grid, int high, const COverlaySetup::Grid& defaults, const char* name) {
  for (int r = 0; r < COverlaySetup::kRows; ++r)
    for (int c = 0; c < COverlaySetup::kColumns; ++c) castflow::CheckSetting(grid[r][c], 0, high, defaults[r][c], name);
}

}  // namespace

void CColorWheelSetup::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;
  archive >> StartRadian >> EndRadian;
  Brightness = castflow::LoadInt32(archive);
  Clockwise = castflow::LoadInt32(archive);
}

void CColorWheelSetup::Repair() {
  const CColorWheelSetup defaults;
  castflow::CheckFinite(StartRadian, defaults.StartRadian, "StartRadian");
  castflow::CheckFinite(EndRadian, defaults.EndRadian, "EndRadian");
  castflow::CheckSetting(Brightness, 0, kMaxBrightness, defaults.Brightness, "Brightness");
}

int COverlaySetup::DefaultColor(int row, int column) {
  static const castflow::wheel::KeyTable keys = castflow::wheel::BrightKeyTable(kSetBrightness);
  const int key = column == kTsColumn ? kTsHueKeys[row] : kSetHueKeys[(row + column) % kRows];
  return static_cast<int>(castflow::wheel::ColorAtAngle(keys, key * castflow::wheel::kSegment));
}

void COverlaySetup::SetDefaults() {
  Offset.fill(0.0);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      ColorArray[r][c] = DefaultColor(r, c);
      SymbolArray[r][c] = kDefaultSymbols[c];
      LineArray[r][c] = 0;
    }
  }
  ColorWheelSetupColumnArray.fill(CColorWheelSetup());
  ColorWheelSetupRowArray.fill(CColorWheelSetup());
  HighlightColor = 0x00FFFF;
  HighlightSymbol = 0;
}

bool COverlaySetup::operator==(const COverlaySetup& other) const {
  return Offset == other.Offset && ColorArray == other.ColorArray && SymbolArray == other.SymbolArray &&
         LineArray == other.LineArray && ColorWheelSetupColumnArray == other.ColorWheelSetupColumnArray &&
         ColorWheelSetupRowArray == other.ColorWheelSetupRowArray && HighlightColor == other.HighlightColor &&
         HighlightSymbol == other.HighlightSymbol;
}

long COverlaySetup::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  long any = 0;
  for (int k = 0; k < 4; ++k) {
    long result = node->OpenChild("Offset", k, "ColumnIndex");
    if (result == 0) {
      result = node->ReadAttr("Offset", Offset[k]);
      node->CloseChild();
    }
    any = First(any, result);
  }
  any = First(any, ReadGrid(node, "ColorArray", "Color", ColorArray));
  any = First(any, ReadGrid(node, "SymbolArray", "Symbol", SymbolArray));
  any = First(any, ReadGrid(node, "LineArray", "Line", LineArray));
  any = First(any, ReadWheels(node, "ColorWheelSetupColumnArray", ColorWheelSetupColumnArray));
  any = First(any, ReadWheels(node, "ColorWheelSetupRowArray", ColorWheelSetupRowArray));
  any = First(any, castflow::ReadColorSetting(node, "HighlightColor", HighlightColor));
  any = First(any, castflow::ReadIntSetting(node, "HighlightSymbol", HighlightSymbol));
  return any;
}

long COverlaySetup::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = 0;
  for (int k = 0; result == 0 && k < 4; ++k) {
    result = node->OpenChild("Offset", k, "ColumnIndex");
    if (result != 0) break;
    result = node->WriteAttr("Offset", Offset[k]);
    node->CloseChild();
  }
  if (result == 0) result = WriteGrid(node, "ColorArray", "Color", ColorArray);
  if (result == 0) result = WriteGrid(node, "SymbolArray", "Symbol", SymbolArray);
  if (result == 0) result = WriteGrid(node, "LineArray", "Line", LineArray);
  if (result == 0) result = WriteWheels(node, "ColorWheelSetupColumnArray", ColorWheelSetupColumnArray);
  if (result == 0) result = WriteWheels(node, "ColorWheelSetupRowArray", ColorWheelSetupRowArray);
  if (result == 0) result = node->WriteElement("HighlightColor", "value", HighlightColor);
  if (result == 0) result = node->WriteElement("HighlightSymbol", "value", HighlightSymbol);
  return result;
}

void COverlaySetup::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;
  castflow::LoadInt32(archive);
  for (double& offset : Offset) archive >> offset;
  LoadGrid(archive, ColorArray);
  LoadGrid(archive, SymbolArray);
  LoadGrid(archive, LineArray);
  for (CColorWheelSetup& wheel : ColorWheelSetupColumnArray) wheel.Serialize(archive);
  for (CColorWheelSetup& wheel : ColorWheelSetupRowArray) wheel.Serialize(archive);
  HighlightColor = castflow::LoadInt32(archive);
  HighlightSymbol = castflow::LoadInt32(archive);
}

void COverlaySetup::Repair() {
  const COverlaySetup defaults;
  for (double& offset : Offset) castflow::CheckFinite(offset, 0.0, "Offset");
  CheckGrid(SymbolArray, kMaxSymbol, defaults.SymbolArray, "SymbolArray");
  CheckGrid(LineArray, kMaxLine, defaults.LineArray, "LineArray");
  for (CColorWheelSetup& wheel : ColorWheelSetupColumnArray) wheel.Repair();
  for (CColorWheelSetup& wheel : ColorWheelSetupRowArray) wheel.Repair();
  castflow::CheckSetting(HighlightSymbol, 0, kMaxSymbol, defaults.HighlightSymbol, "HighlightSymbol");
}
