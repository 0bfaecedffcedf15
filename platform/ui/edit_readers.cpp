/*
 * Moves numbers between edit fields and variables, and fills and searches lists of strings. Each
 * reader parses through ReadInt or ReadDouble and then applies its own range or comparison test.
 * Both the parsing and the tests end in Refuse when the input won't do. Refuse leaves by
 * exception, so the assignment after the checks is reached only with an accepted value, and the
 * readers return nothing but TRUE.
 */
#include "platform/ui/edit_readers.h"

#include <charconv>

#include "platform/msgbox/message_box.h"
#include "platform/ui/number_text.h"

namespace {

constexpr const char* kCaption = "Invalid Entry";

// Brings its own leading space, so the message reads well either way: "Please enter a number for
// Width." with the name Width, "Please enter a number." with a null or empty one.
std::string Describe(const char* name) {
  return name != nullptr && *name != '\0' ? std::string(" for ") + name : std::string();
}

// "%g" keeps six significant digits, so a bound of 1234567 shows as 1.23457e+06 while the
// comparison uses the full value.
std::string Number(double value) { return castflow::ui::FormatDouble("%g", value); }

// Shows the message, hands the focus to the edit and refuses.
[[noreturn]] void Refuse(DialogWindow* window, int edit_id, const std::string& text) {
  MessageBox(window, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
  // Without a window the message and the exception still happen; only the focus step is skipped.
  if (window != nullptr) {
    window->SetFocus(edit_id);
    window->SetEditSel(edit_id, 0, -1);
  }
  throw castflow::ui::UserException();
}

std::string Text(DialogWindow* window, int edit_id) { return window ? window->GetDlgItemText(edit_id) : ""; }

// Null for an unknown code never reaches the message text, because Passes accepts every value for
// such a code. Keep the two switches in step: a code added to Passes alone would append a null
// pointer to a string.
const char* Relation(int code) {
  switch (code) {
    case TEST_GREATER: return "greater than";
    case TEST_GREATER_OR_EQUAL: return "greater than or equal to";
    case TEST_LESS: return "less than";
    default: return nullptr;
  }
}

// Integer tests come through here as double, which holds every 32-bit int exactly.
bool Passes(double value, int code, double bound) {
  switch (code) {
    case TEST_GREATER: return value > bound;
    case TEST_GREATER_OR_EQUAL: return value >= bound;
    case TEST_LESS: return value < bound;
    default: return true;
  }
}

int ReadInt(DialogWindow* window, int edit_id, const char* name) {
  const std::optional<int> read = castflow::ui::ParseInt(Text(window, edit_id));
  if (!read) Refuse(window, edit_id, "Please enter a whole number" + Describe(name) + ".");
  return *read;
}

double ReadDouble(DialogWindow* window, int edit_id, const char* name) {
  const std::optional<double> read = castflow::ui::ParseDouble(Text(window, edit_id));
  if (!read) Refuse(window, edit_id, "Please enter a number" + Describe(name) + ".");
  return *read;
}

}  // namespace

BOOL EditToInt(DialogWindow* window, int edit_id, int& value, const char* name) {
  value = ReadInt(window, edit_id, name);
  return TRUE;
}

BOOL EditToIntRange(DialogWindow* window, int edit_id, int& value, int low, int high, const char* name) {
  // Read into a local first, since the range test can still refuse. With 1 to 10, an entry of 11
  // parses but throws below, and `value` keeps its old number.
  const int read = ReadInt(window, edit_id, name);
  if (read < low || read > high) {
    Refuse(window, edit_id,
           "Please enter a whole number" + Describe(name) + " from " + std::to_string(low) + " to " +
               std::to_string(high) + ".");
  }
  value = read;
  return TRUE;
}

BOOL EditToIntTest(DialogWindow* window, int edit_id, int& value, const char* name, int code, int bound) {
  const int read = ReadInt(window, edit_id, name);
  if (!Passes(read, code, bound)) {
    Refuse(window, edit_id,
           "Please enter a whole number" + Describe(name) + " " + Relation(code) + " " + std::to_string(bound) + ".");
  }
  value = read;
  return TRUE;
}

BOOL EditToDouble(DialogWindow* window, int edit_id, double& value, const char* name) {
  value = ReadDouble(window, edit_id, name);
  return TRUE;
}

BOOL EditToDoubleRange(DialogWindow* window, int edit_id, double& value, double low, double high,
                       const char* name) {
  const double read = ReadDouble(window, edit_id, name);
  if (read < low || read > high) {
    Refuse(window, edit_id, "Please enter a number" + Describe(name) + " from " + Number(low) + " to " + Number(high) + ".");
  }
  value = read;
  return TRUE;
}

BOOL EditToDoubleTest(DialogWindow* window, int edit_id, double& value, const char* name, int code, double bound) {
  const double read = ReadDouble(window, edit_id, name);
  if (!Passes(read, code, bound)) {
    Refuse(window, edit_id, "Please enter a number" + Describe(name) + " " + Relation(code) + " " + Number(bound) + ".");
  }
  value = read;
  return TRUE;
}

void IntToEdit(int value, DialogWindow* window, int edit_id) {
  if (window) window->SetDlgItemText(edit_id, std::to_string(value));
}

void DoubleToEdit(double value, DialogWindow* window, int edit_id, const char* format, int, int) {
  if (window) window->SetDlgItemText(edit_id, castflow::ui::FormatDouble(format ? format : "%g", value));
}

// Reports failure by FALSE, with no message or exception, and leaves `value` alone. Null text is
// parsed as an empty string.
BOOL StringToDouble(const char* text, double& value) {
  const std::optional<double> read = castflow::ui::ParseDouble(text ? text : "");
  if (!read) return FALSE;
  value = *read;
  return TRUE;
}

void FillCombo(DialogWindow* window, int combo_id, const char* const* strings, int n) {
  for (int i = 0; i < n; ++i) window->ComboAddString(combo_id, strings[i]);
}

void FillCombo(DialogWindow* window, int combo_id, const std::vector<std::string>& strings) {
  for (const std::string& s : strings) window->ComboAddString(combo_id, s);
}

// The first match wins when strings repeat. Null text is compared as an empty string, but the
// entries of `strings` must not be null.
int FindItem(const char* text, const char* const* strings, int n) {
  for (int i = 0; i < n; ++i) {
    if (std::string(strings[i]) == (text ? text : "")) return i;
  }
  return -1;
}

int FindItem(const std::string& text, const std::vector<std::string>& strings) {
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (strings[i] == text) return static_cast<int>(i);
  }
  return -1;
}

void SetSpinEdit(DialogWindow* window, int spin_id, int edit_id, int low, int high) {
  int pos = window->GetSpinPos(spin_id);
  // Limits the position to the nearer end: with 1 to 10, a position of 12 becomes 10. It is
  // written back to the control as well as to the edit, so the two agree.
  pos = pos < low ? low : (pos > high ? high : pos);
  window->SetSpinPos(spin_id, pos);
  window->SetDlgItemText(edit_id, std::to_string(pos));
}
