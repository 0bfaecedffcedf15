/*
 * Scans an input file's header line by line for a column name that resolves to the wanted calc id
 * and ordinal. The units entry must come before the first name entry, because names are resolved
 * with its unit system. Failures are shown and thrown, so 0 means the variable is absent, not that
 * reading failed. The pressure and temperature checks repeat the scan for one id after another
 * until one matches.
 */
#include "framework/pages/has_variable.h"

#include <filesystem>

#include "framework/cnv_input/cnv_header_lines.h"
#include "framework/variables/variable_functions.h"
#include "platform/msgbox/message_box.h"
#include "platform/ui/user_exception.h"

namespace castflow {

namespace {

[[noreturn]] void ShowAndThrow(const std::string& text) {
  MessageBox(nullptr, text.c_str(), "Input File Error", MB_OK | MB_ICONWARNING);
  throw castflow::ui::UserException();
}

}  // namespace

int HasVariable(const std::string& path, int calcId, int ordinal) {
  CnvInput in;
  if (!in.Open(path)) ShowAndThrow(path + " could not be opened.");
  const std::string where = " in " + std::filesystem::path(path).filename().string() + ".";
  CheckedHeaderLines lines(in);
  int english = -2;
  bool units = false;
  for (;;) {
    std::string_view line;
    std::string error;
    const CheckedHeaderLines::Kind kind = lines.Next(&line, &error);
    if (kind == CheckedHeaderLines::kError) ShowAndThrow(error + where);
    if (kind == CheckedHeaderLines::kEnd) return 0;
    const std::string_view key = HeaderEntryKey(line);
    if (key == "span") return 0;
    std::string_view value;
    // Only the first units entry counts; later ones fall through and are passed over as non-name
    // lines.
    if (!units && HeaderEntryValue(line, "units", &value)) {
      units = true;
      english = HeaderUnitSystem(value);
      continue;
    }
    int index = 0;
    if (!HeaderColumnEntry(line, "name", &index, &value)) continue;
    if (!units) ShowAndThrow("Header entry 'units' not found" + where);
    std::string_view short_name, long_name;
    SplitColumnName(value, &short_name, &long_name);
    VARIABLE v{};
    // A name that would leave no room for the terminating zero is skipped, not cut short, since a
    // cut name could match another variable.
    if (short_name.size() >= sizeof v.name) continue;
    short_name.copy(v.name, short_name.size());
    if (GetVariableIDFromName(&v, english) && v.calcId == calcId && v.ordinal == ordinal) return 1;
  }
}

bool HasPressureVariable(const std::string& path) {
  for (int id : {64, 65, 67, 95})
    if (HasVariable(path, id, 0)) return true;
  return false;
}

bool HasTemperatureVariable(const std::string& path, int ordinal) {
  for (int id : {115, 81, 116, 97})
    if (HasVariable(path, id, ordinal)) return true;
  return false;
}

}  // namespace castflow
