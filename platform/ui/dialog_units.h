// Dialog units: the sizes of the suite's templates, converted to pixels from the dialog
// font the way Windows does (a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height).
#pragma once

#include <string>

namespace castflow::ui {

struct DialogUnits {
  int base_x = 6;   // average character width in pixels
  int base_y = 13;  // character height in pixels

  int ToPixelsX(int du) const;
  int ToPixelsY(int du) const;
  // Width of `text` in dialog units, rounded up; the widest line of a multi-line text.
  // Mnemonic markers ("&") do not count.
  int TextExtent(const std::string& text) const;

  // The units of the application's default font (the desktop's sans-serif font).
  static DialogUnits FromApplicationFont();
};

// The text as shown: "&&" becomes "&" and a single "&" (a mnemonic marker) disappears.
std::string StripMnemonics(const std::string& text);

}  // namespace castflow::ui
