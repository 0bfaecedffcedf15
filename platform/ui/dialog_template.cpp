/*
 * Collects control descriptions, places them by arithmetic on dialog units and works out the
 * dialog's size, without creating a widget. SetControl and DrawBox both end in Add, and the
 * placement calls find their controls by id through Require, so a control must be added before it
 * is placed or used as a reference. Vertical placement goes through LayoutHeight with the shared
 * combo_height_, which lets a drop-down list count as its closed box. Width and Height give the
 * fixed size if there is one and otherwise measure the controls.
 */
#include "platform/ui/dialog_template.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace castflow::ui {

ControlDesc ControlDesc::WithAtom(int atom) const {
  ControlDesc copy = *this;
  // Kind looks at the name before the atom, so the name must go: it is what ends the recursion
  // when Kind calls WithAtom.
  copy.class_name.clear();
  copy.class_atom = atom;
  return copy;
}

ControlKind ControlDesc::Kind() const {
  if (is_frame) return ControlKind::kFrame;
  // A name wins over the atom, and the match is case-sensitive: "button" in small letters gives
  // kUnknown.
  if (!class_name.empty()) {
    if (class_name == UPDOWN_CLASS) return ControlKind::kUpDown;
    if (class_name == PROGRESS_CLASS) return ControlKind::kProgress;
    if (class_name == WC_TREEVIEW) return ControlKind::kTree;
    if (class_name == GRID_CLASS) return ControlKind::kGrid;
    if (class_name == "Button") return WithAtom(CLASS_BUTTON).Kind();
    if (class_name == "Edit") return WithAtom(CLASS_EDIT).Kind();
    if (class_name == "Static") return WithAtom(CLASS_STATIC).Kind();
    if (class_name == "ComboBox") return ControlKind::kComboBox;
    if (class_name == "ListBox") return ControlKind::kListBox;
    return ControlKind::kUnknown;
  }
  switch (class_atom) {
    case CLASS_BUTTON:
      // The type bits hold a number, not independent flags, so they are masked out and compared as
      // a whole.
      switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return ControlKind::kCheckBox;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return ControlKind::kRadioButton;
        case BS_GROUPBOX: return ControlKind::kGroupBox;
        default: return ControlKind::kPushButton;
      }
    case CLASS_EDIT: return (style & ES_MULTILINE) ? ControlKind::kMultiLineEdit : ControlKind::kEdit;
    case CLASS_STATIC:
      switch (style & SS_TYPEMASK) {
        case SS_BLACKRECT:
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_ETCHEDFRAME: return ControlKind::kFrame;
        case SS_OWNERDRAW: return ControlKind::kOwnerDraw;
        // A simple static without text has nothing to show as a label and becomes an area for the
        // dialog to draw.
        case SS_SIMPLE: return text.empty() ? ControlKind::kOwnerDraw : ControlKind::kLabel;
        default: return ControlKind::kLabel;
      }
    case CLASS_LISTBOX: return ControlKind::kListBox;
    case CLASS_COMBOBOX: return ControlKind::kComboBox;
    default: return ControlKind::kUnknown;
  }
}

int ControlDesc::LayoutHeight(int combo_height) const {
  // With a combo height of 12, a list given as 80 high counts 12 and one given as 10 stays 10.
  return Kind() == ControlKind::kComboBox ? std::min(cy, combo_height) : cy;
}

CBuildDlg::CBuildDlg(int, int) : units_(DialogUnits::FromApplicationFont()) {}

void CBuildDlg::SetDlg(DWORD style, const char* caption, int, int, int cx, int cy) {
  style_ = style;
  caption_ = caption ? caption : "";
  // The size is taken only when both parts are positive; otherwise the earlier one stands, and -1
  // makes Width and Height measure the controls.
  if (cx > 0 && cy > 0) {
    width_ = cx;
    height_ = cy;
  }
}

void CBuildDlg::Add(ControlDesc desc) {
  // A replacement keeps the old control's place in the list, which matters because widgets are
  // created in list order. Id 0 is exempt, so any number of controls may share it.
  if (ControlDesc* existing = FindMutable(desc.id); existing != nullptr && desc.id != 0) {
    *existing = std::move(desc);
  } else {
    controls_.push_back(std::move(desc));
  }
}

void CBuildDlg::SetControl(DWORD style, int class_atom, int id, const char* text, int cx, int cy, int x, int y) {
  ControlDesc desc;
  desc.style = style;
  desc.class_atom = class_atom;
  desc.id = id;
  desc.text = text ? text : "";
  desc.x = x;
  desc.y = y;
  desc.cx = cx;
  desc.cy = cy;
  Add(std::move(desc));
}

void CBuildDlg::SetControl(DWORD style, const char* class_name, int id, const char* text, int cx, int cy, int x,
                           int y) {
  ControlDesc desc;
  desc.style = style;
  desc.class_name = class_name ? class_name : "";
  desc.id = id;
  desc.text = text ? text : "";
  desc.x = x;
  desc.y = y;
  desc.cx = cx;
  desc.cy = cy;
  Add(std::move(desc));
}

int CBuildDlg::FindExtent(const char* text) const { return units_.TextExtent(text ? text : ""); }

int CBuildDlg::FindMaxExtent(const char* const* strings, int n) const {
  int widest = 0;
  for (int i = 0; i < n; ++i) widest = std::max(widest, FindExtent(strings[i]));
  return widest;
}

int CBuildDlg::FindMaxExtent(const std::vector<std::string>& strings) const {
  int widest = 0;
  for (const std::string& s : strings) widest = std::max(widest, units_.TextExtent(s));
  return widest;
}

const ControlDesc* CBuildDlg::Find(int id) const {
  for (const ControlDesc& c : controls_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

ControlDesc* CBuildDlg::FindMutable(int id) {
  for (ControlDesc& c : controls_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

ControlDesc& CBuildDlg::Require(int id) {
  ControlDesc* c = FindMutable(id);
  // An unknown id is a mistake in the calling code, so it ends the layout with an exception
  // instead of being skipped.
  if (c == nullptr) throw std::logic_error("dialog template has no control " + std::to_string(id));
  return *c;
}

const ControlDesc& CBuildDlg::Require(int id) const { return const_cast<CBuildDlg*>(this)->Require(id); }

void CBuildDlg::Align(int id, int ref_id, int align) {
  ControlDesc& c = Require(id);
  const ControlDesc& r = Require(ref_id);
  // Bottom edges are levelled by layout heights: a list 80 high but 12 when closed, against a
  // reference at y 20 and 14 high, lands at 20 + 14 - 12 = 22.
  const int ch = c.LayoutHeight(combo_height_), rh = r.LayoutHeight(combo_height_);
  switch (align) {
    case kAlignTop: c.y = r.y; break;
    case kAlignBottom: c.y = r.y + rh - ch; break;
    case kAlignLeft: c.x = r.x; break;
    case kAlignRight: c.x = r.x + r.cx - c.cx; break;
    default: break;
  }
}

void CBuildDlg::PosBelow(int id, int ref_id, int gap, int align) {
  ControlDesc& c = Require(id);
  const ControlDesc& r = Require(ref_id);
  // A reference at y 10 and 14 high with a gap of 4 puts the control at 28. Only kAlignLeft,
  // kAlignRight and kAlignCenter touch x; the other codes leave it as it was.
  c.y = r.y + r.LayoutHeight(combo_height_) + gap;
  if (align == kAlignCenter) {
    c.x = r.x + (r.cx - c.cx) / 2;
  } else if (align == kAlignLeft || align == kAlignRight) {
    Align(id, ref_id, align);
  }
}

void CBuildDlg::PosAbove(int id, int ref_id, int gap, int align) {
  ControlDesc& c = Require(id);
  const ControlDesc& r = Require(ref_id);
  // The control's own height comes off as well, so its size must be final before this call.
  c.y = r.y - gap - c.LayoutHeight(combo_height_);
  if (align == kAlignCenter) {
    c.x = r.x + (r.cx - c.cx) / 2;
  } else if (align == kAlignLeft || align == kAlignRight) {
    Align(id, ref_id, align);
  }
}

void CBuildDlg::PosRight(int id, int ref_id, int gap, int align) {
  ControlDesc& c = Require(id);
  const ControlDesc& r = Require(ref_id);
  c.x = r.x + r.cx + gap;
  if (align == kAlignCenter) {
    // Sideways placement aligns by kAlignTop, kAlignBottom or kAlignCenter; the other codes leave
    // y alone.
    c.y = r.y + (r.LayoutHeight(combo_height_) - c.LayoutHeight(combo_height_)) / 2;
  } else if (align == kAlignTop || align == kAlignBottom) {
    Align(id, ref_id, align);
  }
}

void CBuildDlg::PosLeft(int id, int ref_id, int gap, int align) {
  ControlDesc& c = Require(id);
  const ControlDesc& r = Require(ref_id);
  c.x = r.x - gap - c.cx;
  if (align == kAlignCenter) {
    c.y = r.y + (r.LayoutHeight(combo_height_) - c.LayoutHeight(combo_height_)) / 2;
  } else if (align == kAlignTop || align == kAlignBottom) {
    Align(id, ref_id, align);
  }
}

void CBuildDlg::SetPos(int id, int x, int y) {
  ControlDesc& c = Require(id);
  c.x = x;
  c.y = y;
}

void CBuildDlg::SetSize(int id, int cx, int cy) {
  ControlDesc& c = Require(id);
  c.cx = cx;
  c.cy = cy;
}

void CBuildDlg::Move(int id, int dx, int dy) {
  ControlDesc& c = Require(id);
  c.x += dx;
  c.y += dy;
}

int CBuildDlg::GetX(int id) const { return Require(id).x; }
int CBuildDlg::GetY(int id) const { return Require(id).y; }
int CBuildDlg::GetWidth(int id) const { return Require(id).cx; }
int CBuildDlg::GetHeight(int id) const { return Require(id).LayoutHeight(combo_height_); }

void CBuildDlg::DrawBox(int id, std::initializer_list<int> ids, int pad_x, int pad_top, int pad_bottom) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int member : ids) {
    const ControlDesc& c = Require(member);
    left = std::min(left, c.x);
    top = std::min(top, c.y);
    right = std::max(right, c.x + c.cx);
    bottom = std::max(bottom, c.y + c.LayoutHeight(combo_height_));
  }
  // An empty id list leaves the bounds at their starting values, and no frame is added.
  if (left == INT_MAX) return;
  ControlDesc frame;
  frame.style = WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME;
  frame.class_atom = CLASS_STATIC;
  frame.id = id;
  frame.is_frame = true;
  frame.x = left - pad_x;
  frame.y = top - pad_top;
  // Members reaching from x 10 to 50 with a pad of 6 give a frame at x 4 that is 40 + 12 = 52
  // wide.
  frame.cx = right - left + 2 * pad_x;
  frame.cy = bottom - top + pad_top + pad_bottom;
  Add(std::move(frame));
}

void CBuildDlg::AlignFramesRight() {
  int right = INT_MIN;
  for (const ControlDesc& c : controls_) {
    if (c.is_frame) right = std::max(right, c.x + c.cx);
  }
  // Left edges stay put, so each frame's width changes by a different amount. Without frames this
  // loop changes nothing and the INT_MIN start value is never used.
  for (ControlDesc& c : controls_) {
    if (c.is_frame) c.cx = right - c.x;
  }
}

void CBuildDlg::SetMargins(int margin_x, int margin_y) { SetMarginsCombo(margin_x, margin_y, combo_height_); }

void CBuildDlg::SetMarginsCombo(int margin_x, int margin_y, int combo_height) {
  // Stored first because LayoutHeight uses it below, and kept, so later placements and GetHeight
  // count with it too.
  combo_height_ = combo_height;
  // The minimum starts at 0, so controls at positive coordinates move by exactly the margin: x 5
  // with a margin of 7 becomes 12. Only negative coordinates add to the shift: x -6 moves by 13
  // and ends at 7. Every call shifts again.
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  for (const ControlDesc& c : controls_) {
    min_x = std::min(min_x, c.x);
    min_y = std::min(min_y, c.y);
  }
  const int dx = margin_x - min_x, dy = margin_y - min_y;
  for (ControlDesc& c : controls_) {
    c.x += dx;
    c.y += dy;
    max_x = std::max(max_x, c.x + c.cx);
    max_y = std::max(max_y, c.y + c.LayoutHeight(combo_height_));
  }
  width_ = max_x + margin_x;
  height_ = max_y + margin_y;
}

int CBuildDlg::Width() const {
  // A fixed width is not updated by controls added later. The measured fallback ends at the
  // rightmost edge, without a margin.
  if (width_ >= 0) return width_;
  int w = 0;
  for (const ControlDesc& c : controls_) w = std::max(w, c.x + c.cx);
  return w;
}

int CBuildDlg::Height() const {
  if (height_ >= 0) return height_;
  int h = 0;
  for (const ControlDesc& c : controls_) h = std::max(h, c.y + c.LayoutHeight(combo_height_));
  return h;
}

}  // namespace castflow::ui
