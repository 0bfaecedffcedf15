// Readers and writers of edit fields for the checks of pages and dialogs, and the small
// helpers that fill and search drop-down lists.
//
// A reader that finds no acceptable number shows its message (owned by the window),
// puts the focus on the edit with its text selected and throws UserException; the
// variable keeps its value. Comparison codes of the Test readers: 1 greater than the
// bound, 2 greater than or equal to it, 3 less than it. Ranges include their ends.
// `name`, when given, names the field in the message.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog_window.h"
#include "platform/ui/user_exception.h"

using castflow::ui::DialogWindow;

constexpr int TEST_GREATER = 1;
constexpr int TEST_GREATER_OR_EQUAL = 2;
constexpr int TEST_LESS = 3;

BOOL EditToInt(DialogWindow* window, int edit_id, int& value, const char* name = nullptr);
BOOL EditToIntRange(DialogWindow* window, int edit_id, int& value, int low, int high, const char* name = nullptr);
BOOL EditToIntTest(DialogWindow* window, int edit_id, int& value, const char* name, int code, int bound);
BOOL EditToDouble(DialogWindow* window, int edit_id, double& value, const char* name = nullptr);
BOOL EditToDoubleRange(DialogWindow* window, int edit_id, double& value, double low, double high,
                       const char* name = nullptr);
BOOL EditToDoubleTest(DialogWindow* window, int edit_id, double& value, const char* name, int code, double bound);

void IntToEdit(int value, DialogWindow* window, int edit_id);
// The value printed with a printf format of one double ("%g", "%1.3f"); the last two
// arguments of the original call (field limits) are accepted and ignored.
void DoubleToEdit(double value, DialogWindow* window, int edit_id, const char* format = "%g", int = -1, int = -1);

// The text as a number (blanks around it allowed), whatever the process locale.
BOOL StringToDouble(const char* text, double& value);

// Appends `n` strings (or all of them) to a drop-down list.
void FillCombo(DialogWindow* window, int combo_id, const char* const* strings, int n);
void FillCombo(DialogWindow* window, int combo_id, const std::vector<std::string>& strings);
// Index of `text` among `n` strings (exact comparison), or -1.
int FindItem(const char* text, const char* const* strings, int n);
int FindItem(const std::string& text, const std::vector<std::string>& strings);

// Keeps an up-down control's position within low..high and shows it in its edit; for
// the up-down notification of a page.
void SetSpinEdit(DialogWindow* window, int spin_id, int edit_id, int low, int high);
