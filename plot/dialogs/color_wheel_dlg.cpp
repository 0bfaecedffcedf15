/*
 * Edits one stored wheel setting and, on OK, turns it into a run of overlay colours. Opening the
 * dialog loads angles, brightness and direction from the setup; picking, typing and the brightness
 * list then change only the dialog, with angles held in radians and shown in degrees. The swatches
 * and the painted ring both take their colours from the key table, so a new brightness rebuilds it
 * before either is redrawn. OK writes the colours and then the setting; until then the setup is
 * untouched.
 */
#include "plot/dialogs/color_wheel_dlg.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <string>

#include "platform/msgbox/message_box.h"
#include "platform/ui/control_widgets.h"
#include "platform/ui/edit_readers.h"
#include "platform/ui/help.h"
#include "platform/ui/number_text.h"
#include "plot/dialogs/overlay_headings.h"

using namespace castflow::wheel;
using castflow::ui::CursorShape;
using castflow::ui::MouseAction;

namespace {

constexpr DWORD kSimpleStatic = 0x5000000Bu;  // SS_SIMPLE without text: the owner-drawn wheel area
constexpr int kColumnCount = 10;               // a column wheel colours the 10 sets
constexpr int kRowCount = 4;                   // a row wheel the 4 multiple axes
constexpr const char* kPickStart = "Select Starting Color";
constexpr const char* kPickingStart = "Click On Starting Color";
constexpr const char* kPickEnd = "Select Ending Color";
constexpr const char* kPickingEnd = "Click On Ending Color";

// A column of 0 or more wins over the set. Sets count from 0 in the code and from 1 in the title,
// so set 2 reads "Color Wheel, Set 3".
std::string Caption(const CChartViewPsu& setup, int set, int column) {
  if (column >= 0) {
    return setup.IsTSPlot() ? std::string("Color Wheel, TS") : "Color Wheel, " + castflow::plot::AxisHeading(setup, column);
  }
  return "Color Wheel, Set " + std::to_string(set + 1);
}

CBuildDlg BuildTemplate(const CChartViewPsu& setup, int set, int column) {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, Caption(setup, set, column).c_str());
  // Measured on the caption shown while picking and used for both pick buttons, so that neither
  // has to be resized when TogglePicking swaps its text.
  const int pickWidth = t.FindExtent(kPickingStart) + 12;
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_WHEEL_PICK_START, kPickStart, pickWidth, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_WHEEL_START_DEGREES, "", 48, 12);
  t.PosRight(IDC_WHEEL_START_DEGREES, IDC_WHEEL_PICK_START, 8);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_WHEEL_START_SWATCH, "", 12, 12);
  t.PosRight(IDC_WHEEL_START_SWATCH, IDC_WHEEL_START_DEGREES, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_WHEEL_PICK_END, kPickEnd, pickWidth, 12);
  t.PosBelow(IDC_WHEEL_PICK_END, IDC_WHEEL_PICK_START, 6);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, IDC_WHEEL_END_DEGREES, "", 48, 12);
  t.PosRight(IDC_WHEEL_END_DEGREES, IDC_WHEEL_PICK_END, 8);
  t.SetControl(STYLE_SWATCH, CLASS_STATIC, IDC_WHEEL_END_SWATCH, "", 12, 12);
  t.PosRight(IDC_WHEEL_END_SWATCH, IDC_WHEEL_END_DEGREES, 8);
  t.SetControl(STYLE_LABEL, CLASS_STATIC, IDC_WHEEL_BRIGHTNESS_LABEL, "Brightness", t.FindExtent("Brightness") + 8, 10);
  t.PosBelow(IDC_WHEEL_BRIGHTNESS_LABEL, IDC_WHEEL_PICK_END, 8);
  t.SetControl(STYLE_DROPLIST, CLASS_COMBOBOX, IDC_WHEEL_BRIGHTNESS, "", 28, 136);
  t.PosRight(IDC_WHEEL_BRIGHTNESS, IDC_WHEEL_BRIGHTNESS_LABEL, 0);
  t.SetControl(STYLE_CHECKBOX, CLASS_BUTTON, IDC_WHEEL_CLOCKWISE, "Advance clockwise",
               t.FindExtent("Advance clockwise") + 20, 10);
  t.PosRight(IDC_WHEEL_CLOCKWISE, IDC_WHEEL_BRIGHTNESS, 12);
  t.SetControl(kSimpleStatic, CLASS_STATIC, IDC_WHEEL_AREA, "", 200, 160);
  t.PosBelow(IDC_WHEEL_AREA, IDC_WHEEL_BRIGHTNESS_LABEL, 12);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDC_WHEEL_HELP, "Help", 40, 14);
  t.PosBelow(IDC_WHEEL_HELP, IDC_WHEEL_AREA, 8);
  t.SetControl(STYLE_PUSHBUTTON, CLASS_BUTTON, IDCANCEL, "Cancel", 40, 14);
  t.PosBelow(IDCANCEL, IDC_WHEEL_AREA, 8);
  t.AlignX(IDCANCEL, IDC_WHEEL_AREA);
  t.SetControl(STYLE_DEFPUSHBUTTON, CLASS_BUTTON, IDOK, "OK", 40, 14);
  t.PosLeft(IDOK, IDCANCEL, 4);
  t.SetMargins(8, 6);
  return t;
}

// QPainter's pie angles: sixteenths of a degree, counter-clockwise from three o'clock.
int Sixteenths(double radians) { return static_cast<int>(std::lround(radians * kDegreesPerRadian * 16)); }

}  // namespace

// The base class needs the template before any member exists, which is why a free function builds
// it from the arguments. A given column forces set_ to -1, so later code has only column_ to test.
CColorWheelDlg::CColorWheelDlg(CChartViewPsu& setup, int set, int column, HWND owner)
    : CDynDlg(BuildTemplate(setup, set, column), owner),
      setup_(setup),
      set_(column >= 0 ? -1 : set),
      column_(column),
      ts_(setup.IsTSPlot()) {}

// Picks the stored setting that belongs to this wheel. The TS plot types share column entry 4,
// whatever column was passed; a row wheel must be opened with a set that lies within the array.
CColorWheelSetup& CColorWheelDlg::Wheel() {
  COverlaySetup& overlay = setup_.OverlaySetup;
  if (column_ >= 0) return overlay.ColorWheelSetupColumnArray[static_cast<std::size_t>(ts_ ? 4 : column_)];
  return overlay.ColorWheelSetupRowArray[static_cast<std::size_t>(set_)];
}

BOOL CColorWheelDlg::OnInitDialog() {
  const CColorWheelSetup& wheel = Wheel();
  start_ = wheel.StartRadian;
  end_ = wheel.EndRadian;
  // 16 b + 15 would pass 255 outside 0..14: such a stored brightness counts as the default.
  brightness_ = wheel.Brightness >= 0 && wheel.Brightness <= kMaxBrightness ? wheel.Brightness : CColorWheelSetup().Brightness;
  ShowDegrees(IDC_WHEEL_START_DEGREES, start_ * kDegreesPerRadian);
  ShowDegrees(IDC_WHEEL_END_DEGREES, end_ * kDegreesPerRadian);
  // The list counts from 1 while brightness_ is the index in it: 11 is shown as 12.
  for (int b = 1; b <= kMaxBrightness + 1; ++b) ComboAddString(IDC_WHEEL_BRIGHTNESS, std::to_string(b));
  ComboSetCurSel(IDC_WHEEL_BRIGHTNESS, brightness_);
  keys_ = BrightKeyTable(brightness_);
  CheckDlgButton(IDC_WHEEL_CLOCKWISE, wheel.Clockwise != 0 ? BST_CHECKED : BST_UNCHECKED);
  SetControlMouseTracking(IDC_WHEEL_AREA, true);
  PaintSwatches();
  return TRUE;
}

void CColorWheelDlg::ShowDegrees(int edit_id, double degrees) {
  SetDlgItemText(edit_id, castflow::ui::FormatDouble("%3.2f", degrees));
}

// Call after a change to keys_, start_ or end_: the swatches are given a colour, not a link to
// these values.
void CColorWheelDlg::PaintSwatches() {
  SetControlColor(IDC_WHEEL_START_SWATCH, ColorAtAngle(keys_, start_));
  SetControlColor(IDC_WHEEL_END_SWATCH, ColorAtAngle(keys_, end_));
}

// Starts or ends a pick. The other pick button is disabled meanwhile, so the two flags are not
// both set and a press on the ring belongs to one angle. Clicking the active button again ends the
// pick with the angle unchanged.
void CColorWheelDlg::TogglePicking(bool start) {
  bool& picking = start ? picking_start_ : picking_end_;
  const int button = start ? IDC_WHEEL_PICK_START : IDC_WHEEL_PICK_END;
  const int other = start ? IDC_WHEEL_PICK_END : IDC_WHEEL_PICK_START;
  picking = !picking;
  SetDlgItemText(button, picking ? (start ? kPickingStart : kPickingEnd) : (start ? kPickStart : kPickEnd));
  EnableWindow(other, picking ? FALSE : TRUE);
  if (!picking) {
    // The next pick then starts from the arrow state; a stale true here would keep OnControlMouse
    // from setting the cross on its first move over the ring.
    on_ring_ = false;
    SetControlCursor(IDC_WHEEL_AREA, CursorShape::kArrow);
  }
}

void CColorWheelDlg::OnClicked(int id) {
  switch (id) {
    case IDC_WHEEL_PICK_START: TogglePicking(true); break;
    case IDC_WHEEL_PICK_END: TogglePicking(false); break;
    case IDC_WHEEL_HELP: castflow::ui::ShowHelpTopic(HELP_COLOR_WHEEL); break;
    default: break;
  }
}

void CColorWheelDlg::OnSelChange(int id) {
  if (id != IDC_WHEEL_BRIGHTNESS) return;
  const int index = ComboGetCurSel(IDC_WHEEL_BRIGHTNESS);
  if (index < 0) return;
  brightness_ = index;
  keys_ = BrightKeyTable(brightness_);
  PaintSwatches();
  RedrawControl(IDC_WHEEL_AREA);
}

// Text that is no number is replaced by the angle in force and counts as settled. A number in
// range is stored in radians, so 90 gives about 1.5708, and is shown again with two decimals.
// Other numbers, such as 360 or -1, are refused with the angle unchanged.
bool CColorWheelDlg::TakeDegrees(int edit_id, int new_focus_id) {
  double& angle = edit_id == IDC_WHEEL_START_DEGREES ? start_ : end_;
  double degrees = 0.0;
  if (!StringToDouble(GetDlgItemText(edit_id).c_str(), degrees)) {
    ShowDegrees(edit_id, angle * kDegreesPerRadian);
    return true;
  }
  if (degrees >= 0.0 && degrees < 360.0) {
    angle = degrees * kRadiansPerDegree;
    ShowDegrees(edit_id, degrees);
    PaintSwatches();
    return true;
  }
  if (new_focus_id == IDCANCEL) return true;  // leaving by Cancel is not held up
  const char* text = edit_id == IDC_WHEEL_START_DEGREES ? "Start degrees must be >= 0.0 and < 360.0."
                                                         : "End degrees must be >= 0.0 and < 360.0.";
  MessageBox(GetSafeHwnd(), text, castflow::plot::ModuleCaption(setup_).c_str(), MB_OK | MB_ICONEXCLAMATION);
  SetFocus(edit_id);
  SetEditSel(edit_id, 0, -1);
  return false;
}

void CColorWheelDlg::OnEditKillFocus(int id, int new_focus_id) {
  // The result can be dropped: on a refusal TakeDegrees has already put the focus back.
  if (id == IDC_WHEEL_START_DEGREES || id == IDC_WHEEL_END_DEGREES) TakeDegrees(id, new_focus_id);
}

void CColorWheelDlg::OnOK() {
  // Enter in a degrees edit closes without leaving it: the typed angle still counts.
  const int focus = GetFocusId();
  if ((focus == IDC_WHEEL_START_DEGREES || focus == IDC_WHEEL_END_DEGREES) && !TakeDegrees(focus, IDOK)) return;
  const bool clockwise = IsDlgButtonChecked(IDC_WHEEL_CLOCKWISE) == BST_CHECKED;
  COverlaySetup& overlay = setup_.OverlaySetup;
  if (column_ >= 0) {
    const std::size_t column = static_cast<std::size_t>(ts_ ? 4 : column_);
    const std::vector<COLORREF> colors = WheelColors(keys_, start_, end_, clockwise, kColumnCount);
    for (std::size_t k = 0; k < colors.size(); ++k) overlay.ColorArray[k][column] = static_cast<int>(colors[k]);
  } else {
    // One set across its 4 axes; column 4, which the TS plots use, keeps its colours.
    const std::vector<COLORREF> colors = WheelColors(keys_, start_, end_, clockwise, kRowCount);
    for (std::size_t k = 0; k < colors.size(); ++k) {
      overlay.ColorArray[static_cast<std::size_t>(set_)][k] = static_cast<int>(colors[k]);
    }
  }
  CColorWheelSetup& wheel = Wheel();
  wheel.StartRadian = start_;
  wheel.EndRadian = end_;
  wheel.Brightness = brightness_;
  wheel.Clockwise = clockwise ? 1 : 0;
  EndDialog(IDOK);
}

// Maps the centre pixel to (0, 0) and each half of the area to kWheelRadius units. In an area 200
// pixels wide, x = 150 gives (150 - 100) * 800 / 200 = 200. Width and height scale apart, so the
// ring test still fits a wheel painted as an ellipse.
void CColorWheelDlg::AreaToLogical(int x, int y, double& lx, double& ly) const {
  const castflow::ui::Rect area = GetControlRect(IDC_WHEEL_AREA);
  const int w = area.width > 0 ? area.width : 1, h = area.height > 0 ? area.height : 1;
  // Whole logical units, as the window mapping of the painted wheel gives them.
  lx = static_cast<double>(std::lround((x - w / 2) * 2.0 * kWheelRadius / w));
  ly = static_cast<double>(std::lround((y - h / 2) * 2.0 * kWheelRadius / h));
}

void CColorWheelDlg::OnControlMouse(int id, MouseAction action, int x, int y) {
  if (id != IDC_WHEEL_AREA || !IsPicking()) return;
  double lx = 0, ly = 0;
  AreaToLogical(x, y, lx, ly);
  const bool on_ring = IsOnRing(lx, ly);
  if (action == MouseAction::kMove) {
    if (on_ring != on_ring_) SetControlCursor(IDC_WHEEL_AREA, on_ring ? CursorShape::kCross : CursorShape::kArrow);
    on_ring_ = on_ring;
    return;
  }
  if (action != MouseAction::kPress || !on_ring) return;
  // Copied first because TogglePicking clears the flag, and the lines after it still need to know
  // which end was picked.
  const bool start = picking_start_;
  (start ? start_ : end_) = PickedAngle(lx, ly);
  TogglePicking(start);
  ShowDegrees(start ? IDC_WHEEL_START_DEGREES : IDC_WHEEL_END_DEGREES, (start ? start_ : end_) * kDegreesPerRadian);
  PaintSwatches();
}

void CColorWheelDlg::OnDrawItem(int id, QPainter& painter, const QRect& rect) {
  if (id == IDC_WHEEL_AREA) DrawWheel(painter, rect);
}

// Paints in layers: full pie wedges, a disc that hides their middle, the zero line and last the
// two marks. The window mapping stretches the wheel to the area; the text is drawn after that
// mapping is dropped, so its font is not stretched.
void CColorWheelDlg::DrawWheel(QPainter& painter, const QRect& rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const QWidget* area = GetDlgItem(IDC_WHEEL_AREA);
  const QColor face = area->palette().color(QPalette::Button);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // 800 x 800 logical units over the whole area, the origin at its centre.
  painter.setWindow(-kWheelRadius, -kWheelRadius, 2 * kWheelRadius, 2 * kWheelRadius);
  painter.setViewport(rect);
  painter.setPen(Qt::NoPen);
  const QRect circle(-kWheelRadius, -kWheelRadius, 2 * kWheelRadius, 2 * kWheelRadius);
  // Each wedge overlaps the next by 15 % so that no gap shows; a last one covers wedge 0's start.
  for (int i = 0; i < kWedgeCount; ++i) {
    painter.setBrush(castflow::ui::ToQColor(ColorOfWedge(keys_, i)));
    painter.drawPie(circle, Sixteenths(i * kWedge), Sixteenths(1.15 * kWedge));
  }
  painter.setBrush(castflow::ui::ToQColor(ColorOfWedge(keys_, 0)));
  // One wedge wide without the overlap, or it would hide the start of wedge 1.
  painter.drawPie(circle, 0, Sixteenths(kWedge));
  // The dialog's own face colour makes the disc look like a hole, which leaves a ring.
  painter.setBrush(face);
  painter.drawEllipse(QRect(-kInnerRadius, -kInnerRadius, 2 * kInnerRadius, 2 * kInnerRadius));

  // A pen of width 0 is cosmetic in Qt: one pixel wide whatever the mapping.
  painter.setPen(QPen(Qt::black, 0));
  // Lies on the three o'clock ray, where angle 0 and the first wedge begin.
  painter.drawLine(100, 0, 200, 0);
  // The marks in the dialog's font at its own size: their boxes are mapped to the device.
  const QFontMetrics metrics(area->font());
  // Logical units in one pixel of height: 800 / 160 = 5 in an area 160 pixels high, so a 13-pixel
  // font needs boxes of 65 units.
  const double per_pixel = 2.0 * kWheelRadius / rect.height();
  const double h = metrics.height() * per_pixel;
  // Taken before resetTransform, which also drops the window and viewport, so the boxes land in
  // device pixels beside the line.
  const QTransform transform = painter.combinedTransform();
  const QRectF above = transform.mapRect(QRectF(100, -h, 100, h));
  const QRectF below = transform.mapRect(QRectF(100, per_pixel, 100, h));
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(area->font());
  painter.setPen(area->palette().color(QPalette::ButtonText));
  painter.drawText(above, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("0"));
  painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("360"));
}

BOOL DoColorWheelDlg(CChartViewPsu& setup, int set, int column, HWND owner) {
  CColorWheelDlg dialog(setup, set, column, owner);
  return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
