#include "modules/WallHeat/sensor_presence.h"

#include <filesystem>

#include "engines/CnvFile/cnv_header_lines.h"
#include "framework/variables/variable_functions.h"
#include "platform/msgbox/message_box.h"
#include "platform/ui/user_exception.h"

namespace castflow::wallheat_module {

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
    if (short_name.size() >= sizeof v.name) continue;
    short_name.copy(v.name, short_name.size());
    if (GetVariableIDFromName(&v, english) && v.calcId == calcId && v.ordinal == ordinal) return 1;
  }
}

SensorPresence ReadSensorPresence(const std::string& path) {
  SensorPresence presence;
  for (int i = 0; i < 2; ++i) {
    presence.temperature[i] = false;
    for (int id : {115, 81, 116, 97}) {
      if (HasVariable(path, id, i)) {
        presence.temperature[i] = true;
        break;
      }
    }
    presence.conductivity[i] = HasVariable(path, 12, i) != 0;
  }
  return presence;
}

}  // namespace castflow::wallheat_module
