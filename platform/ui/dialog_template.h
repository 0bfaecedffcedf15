// Dialog templates built at run time: control descriptions with sizes in dialog units
// and placements relative to other controls. Dialogs, property pages and grid dialogs
// are realised from a template (CDynDlg, CDynPropertyPage, CGridDlg).
//
// Placement is immediate: PosBelow and the others move a control relative to where the
// reference control stands at the time of the call, so templates are written top down.
// SetMargins, called last, moves everything inside the margins and fixes the size.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/dialog_units.h"
#include "platform/ui/win_styles.h"

namespace castflow::ui {

// Alignment codes of the placement calls.
constexpr int kAlignNone = 0;
constexpr int kAlignTop = 1;      // top edges level (PosRight, PosLeft)
constexpr int kAlignBottom = 2;   // bottom edges level
constexpr int kAlignLeft = 3;     // left edges level (PosBelow, PosAbove)
constexpr int kAlignRight = 4;    // right edges level
constexpr int kAlignCenter = 5;   // centred on the reference (across the placement direction)

// Layout height of a drop-down list: the closed box, whatever its drop-down height.
constexpr int kComboClosedHeight = 12;

enum class ControlKind {
  kLabel, kPushButton, kCheckBox, kRadioButton, kGroupBox, kEdit, kMultiLineEdit, kComboBox,
  kListBox, kUpDown, kProgress, kTree, kGrid, kFrame, kOwnerDraw, kUnknown
};

struct ControlDesc {
  DWORD style = 0;
  int class_atom = 0;      // 0x80.. when given by atom
  std::string class_name;  // when given by name
  int id = 0;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  bool is_frame = false;             // drawn by DrawBox

  ControlKind Kind() const;
  // Height used for placement: a drop-down list counts with its closed height.
  int LayoutHeight(int combo_height) const;
  // The same control described by class atom instead of class name.
  ControlDesc WithAtom(int atom) const;
};

class CBuildDlg {
 public:
  // The sizes were buffer limits of the original template; any number of controls fits.
  explicit CBuildDlg(int max_controls = 1024, int text_bytes = 512);

  void SetDlg(DWORD style, const char* caption, int x = 0, int y = 0, int cx = 0, int cy = 0);
  void SetCaption(const char* caption) { caption_ = caption ? caption : ""; }

  // Adds a control at (x, y); a second control with the same id replaces the first.
  void SetControl(DWORD style, int class_atom, int id, const char* text, int cx, int cy, int x = 0, int y = 0);
  void SetControl(DWORD style, const char* class_name, int id, const char* text, int cx, int cy, int x = 0,
                  int y = 0);

  // Text widths in dialog units, in the dialog font.
  int FindExtent(const char* text) const;
  int FindMaxExtent(const char* const* strings, int n) const;
  int FindMaxExtent(const std::vector<std::string>& strings) const;

  // Places `id` below / above / right of / left of `ref_id` with `gap` dialog units
  // between them; `align` lines the other axis up (kAlignLeft for PosBelow and
  // kAlignTop for PosRight are what the suite's tables mean).
  void PosBelow(int id, int ref_id, int gap, int align = kAlignLeft);
  void PosAbove(int id, int ref_id, int gap, int align = kAlignLeft);
  void PosRight(int id, int ref_id, int gap, int align = kAlignTop);
  void PosLeft(int id, int ref_id, int gap, int align = kAlignTop);
  // Lines `id` up with `ref_id` by one of the alignment codes without moving it otherwise.
  void Align(int id, int ref_id, int align);
  // Right edges level.
  void AlignX(int id, int ref_id) { Align(id, ref_id, kAlignRight); }

  void SetPos(int id, int x, int y);
  void SetSize(int id, int cx, int cy);
  void Move(int id, int dx, int dy);

  bool HasControl(int id) const { return Find(id) != nullptr; }
  int GetX(int id) const;
  int GetY(int id) const;
  int GetWidth(int id) const;
  int GetHeight(int id) const;  // layout height
  int GetRight(int id) const { return GetX(id) + GetWidth(id); }
  int GetBottom(int id) const { return GetY(id) + GetHeight(id); }

  // A group frame `id` around the controls `ids`: `pad_x` to the left and right of their
  // bounding rectangle, `pad_top` above and `pad_bottom` below. No control moves.
  void DrawBox(int id, std::initializer_list<int> ids, int pad_x = 6, int pad_top = 6, int pad_bottom = 8);
  // Widens every frame to the right edge of the widest one.
  void AlignFramesRight();

  // Moves all controls inside the margins and fixes the dialog size.
  void SetMargins(int margin_x, int margin_y);
  // As SetMargins, drop-down lists counting with `combo_height` for the extent.
  void SetMarginsCombo(int margin_x, int margin_y, int combo_height);

  const std::string& Caption() const { return caption_; }
  DWORD Style() const { return style_; }
  int Width() const;   // dialog units
  int Height() const;  // dialog units
  const std::vector<ControlDesc>& Controls() const { return controls_; }
  const ControlDesc* Find(int id) const;
  const DialogUnits& Units() const { return units_; }

 private:
  ControlDesc* FindMutable(int id);
  ControlDesc& Require(int id);
  const ControlDesc& Require(int id) const;
  void Add(ControlDesc desc);

  DialogUnits units_;
  std::string caption_;
  DWORD style_ = STYLE_PAGE;
  std::vector<ControlDesc> controls_;
  int combo_height_ = kComboClosedHeight;
  int width_ = -1, height_ = -1;
};

}  // namespace castflow::ui

using castflow::ui::CBuildDlg;
