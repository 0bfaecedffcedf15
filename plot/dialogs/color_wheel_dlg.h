// The colour wheel: fills one column (the 10 sets of an axis) or one row (the 4 axes of
// a set) of the overlay colour grid with colours taken at even steps round a hue wheel,
// from a starting to an ending colour picked on the wheel or typed in degrees.
#pragma once

#include "platform/ui/dyn_dlg.h"
#include "plot/setup/color_wheel_model.h"
#include "plot/setup/chart_view_psu.h"

constexpr int IDC_WHEEL_BRIGHTNESS_LABEL = 201;
constexpr int IDC_WHEEL_BRIGHTNESS = 301;
constexpr int IDC_WHEEL_CLOCKWISE = 302;
constexpr int IDC_WHEEL_PICK_END = 303;
constexpr int IDC_WHEEL_END_DEGREES = 304;
constexpr int IDC_WHEEL_END_SWATCH = 305;
constexpr int IDC_WHEEL_HELP = 306;
constexpr int IDC_WHEEL_PICK_START = 307;
constexpr int IDC_WHEEL_START_DEGREES = 308;
constexpr int IDC_WHEEL_START_SWATCH = 309;
constexpr int IDC_WHEEL_AREA = 310;
constexpr int HELP_COLOR_WHEEL = 1283;

class CColorWheelDlg : public CDynDlg {
 public:
  // Exactly one of set and column is -1: a column wheel (column 4 of the arrays in the TS
  // plot types) or a row wheel on a set.
  CColorWheelDlg(CChartViewPsu& setup, int set, int column, HWND owner = nullptr);

  double StartAngle() const { return start_; }
  double EndAngle() const { return end_; }
  bool IsPicking() const { return picking_start_ || picking_end_; }
  // The wheel's logical point (800 x 800, origin at the centre) under pixel (x, y) of area 310.
  void AreaToLogical(int x, int y, double& lx, double& ly) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;
  void OnSelChange(int id) override;
  void OnEditKillFocus(int id, int new_focus_id) override;
  void OnDrawItem(int id, QPainter& painter, const QRect& rect) override;
  void OnControlMouse(int id, castflow::ui::MouseAction action, int x, int y) override;

 private:
  CColorWheelSetup& Wheel();
  void TogglePicking(bool start);
  void ShowDegrees(int edit_id, double degrees);
  // The degrees edit read as it is left; false when it was refused with a message.
  bool TakeDegrees(int edit_id, int new_focus_id);
  void PaintSwatches();
  void DrawWheel(QPainter& painter, const QRect& rect);

  CChartViewPsu& setup_;
  int set_;
  int column_;
  bool ts_;
  castflow::wheel::KeyTable keys_;
  double start_ = 0.0;
  double end_ = 0.0;
  int brightness_ = 11;
  bool picking_start_ = false;
  bool picking_end_ = false;
  bool on_ring_ = false;
};

// Runs the wheel; TRUE when it closed with OK (the colours and its settings stored).
BOOL DoColorWheelDlg(CChartViewPsu& setup, int set, int column, HWND owner = nullptr);
