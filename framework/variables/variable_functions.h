// The .cnv short variable names and the number formats of .cnv values.
//
// A .cnv data row is a run of 11-character value texts. GetFormatStr picks the printf
// format a variable is written with; VFormat prints one value with a format, switching
// to the exponent form where the fixed form would not fit; SkipExpDigit trims the
// exponent to two digits so that every exponent text is 11 characters as well.
// Writers of whole columns prepare a castflow::ColumnFormat once per column instead
// (framework/variables/column_format.h); it writes the same texts.
// Formatting never depends on the process locale and is safe from any thread.
#pragma once

#include <string_view>

// One variable: its .cnv short name and its calculation id, ordinal and unit id.
struct VARIABLE {
  char name[20];  // zero-terminated short name, e.g. "prDM"
  int calcId;
  int ordinal;
  int units;      // unit id; -1 no unit
};

namespace castflow {
// The capacity every output buffer of GetFormatStr and VFormat must have. Value texts
// are 11 characters in the suite's formats; a text that would not fit in this buffer
// (an outsized value in a fixed format) is written in the exponent form instead.
constexpr int kValueTextCapacity = 40;
}  // namespace castflow

// Looks v->name up in VARIABLE_TABLE and sets v->calcId, v->ordinal and v->units (the
// English unit of a unit-system name when english is not 0, else the metric one).
// Returns 1, or 0 with v unchanged when the name is unknown.
int GetVariableIDFromName(VARIABLE* v, int english);

namespace castflow {
// The variable of a short name as a .cnv name line gives it: *v with that name, looked up
// as GetVariableIDFromName does. False (calc id -1) when the name is empty, too long or
// unknown.
bool VariableOfShortName(std::string_view name, int english, VARIABLE* v);
}  // namespace castflow

// Sets v->name from v->calcId, v->ordinal and v->units. Returns 1, or 0 when no row matches.
int GetVariableNameFromID(VARIABLE* v);

// Writes value into out (kValueTextCapacity bytes) in the format of its variable.
// Returns 1, or 0 for an unknown calculation id (written in "%12.3e" form all the same).
int GetFormatStr(int calcId, int unitId, double value, char* out);

// Prints value with a printf format of one double conversion (f, e or g, with flags, width,
// precision and literal text; at most 15 characters), as the .cnv writers do: tiny and
// oversized values switch to the exponent form. A format that is not one double conversion
// gives the exponent form. out must hold kValueTextCapacity bytes.
void VFormat(double value, char* out, const char* format);

// For a format ending in 'e': trims a three-digit exponent ("e+005") to two digits
// ("e+05") in place. Texts already carrying two exponent digits are left as they are. An
// exponent of 100 or more keeps its digits (dropping one would change the value by a
// factor of 10^100); the text gives up one leading blank instead, so it keeps its width.
void SkipExpDigit(char* text, const char* format);

// The message hook of the lookups and of GetFormatStr. Empty unless a handler is set.
void ReportVariableMessage(const char* text, VARIABLE* v);

namespace castflow {
// Installs the function ReportVariableMessage passes its messages to (nullptr: none)
// and returns the previous one.
using VariableMessageHandler = void (*)(const char* text, const VARIABLE* v);
VariableMessageHandler SetVariableMessageHandler(VariableMessageHandler handler);
}  // namespace castflow
