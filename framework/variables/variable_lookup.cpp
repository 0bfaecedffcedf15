// The two lookups of VARIABLE_TABLE and the message hook they report through.
#include <atomic>
#include <cstdio>
#include <cstring>

#include "framework/variables/variable_functions.h"
#include "framework/variables/variable_table.h"

namespace {

// Atomic because lookups may run on several threads while a handler is being set; nullptr means
// messages are dropped.
std::atomic<castflow::VariableMessageHandler> g_handler{nullptr};

// Reads at most the 20 bytes of the name field, so a result of 20 means that no terminator was
// found.
std::size_t NameLength(const char* name) { return strnlen(name, sizeof(VARIABLE{}.name)); }

}  // namespace

namespace castflow {

VariableMessageHandler SetVariableMessageHandler(VariableMessageHandler handler) {
  return g_handler.exchange(handler);
}

}  // namespace castflow

void ReportVariableMessage(const char* text, VARIABLE* v) {
  // Loaded once into a local, so the null test and the call use the same pointer even if another
  // thread swaps the handler in between.
  if (castflow::VariableMessageHandler handler = g_handler.load()) handler(text, v);
}

int GetVariableIDFromName(VARIABLE* v, int english) {
  if (v == nullptr) return 0;
  const std::size_t length = NameLength(v->name);
  if (length < sizeof(v->name)) {
    // The end row's empty name stops the loop, so an empty v->name matches nothing and ends in the
    // warning.
    for (const VARIABLE_TABLE_ROW* row = VARIABLE_TABLE; row->name[0] != '\0'; ++row) {
      // Lengths are compared first, so "prD" does not match a row named "prDM"; case counts too.
      if (std::strlen(row->name) != length || std::memcmp(row->name, v->name, length) != 0) continue;
      v->calcId = row->calcId;
      v->ordinal = row->ordinal;
      // Units of -2 defer to the two unit-system columns, while any other value, -1 included, is
      // taken as it is.
      v->units = row->units != -2 ? row->units : english != 0 ? row->englishUnits : row->metricUnits;
      return 1;
    }
  }
  if (length < sizeof(v->name)) {
    ReportVariableMessage("Warning, could not decode variable string = ", v);
  } else {
    // A name without its terminator is reported cut, so that the hook can read it safely.
    VARIABLE cut = *v;
    cut.name[sizeof(cut.name) - 1] = '\0';
    ReportVariableMessage("Warning, could not decode variable string = ", &cut);
  }
  return 0;
}

int GetVariableNameFromID(VARIABLE* v) {
  if (v == nullptr) return 0;
  for (const VARIABLE_TABLE_ROW* row = VARIABLE_TABLE; row->name[0] != '\0'; ++row) {
    // A unit-system row only matches a variable whose units are -2 as well.
    if (row->calcId == v->calcId && row->ordinal == v->ordinal && row->units == v->units) {
      std::memcpy(v->name, row->name, sizeof(v->name));
      return 1;
    }
  }
  // The message text is built in a copy, so the caller's name stays unchanged; ids 70, 1, -1 are
  // reported as "70, 1, -1".
  VARIABLE detail = *v;
  std::snprintf(detail.name, sizeof(detail.name), "%d, %d, %d", v->calcId, v->ordinal, v->units);
  ReportVariableMessage("Warning, could not decode ID, ordinal, units = ", &detail);
  return 0;
}

namespace castflow {

bool VariableOfShortName(std::string_view name, int english, VARIABLE* v) {
  *v = VARIABLE{};
  v->calcId = -1;
  if (name.empty() || name.size() >= sizeof(v->name)) return false;
  // copy() writes no terminator; the zeroed *v supplies it, as a name of at most 19 characters
  // leaves the last byte free.
  name.copy(v->name, name.size());
  if (GetVariableIDFromName(v, english) != 0) return true;
  v->calcId = -1;
  return false;
}

}  // namespace castflow
