#include "engines/CnvFile/cnv_header.h"

#include <charconv>
#include <cstring>

#include "engines/CnvFile/cnv_format.h"
#include "engines/CnvFile/cnv_values.h"

namespace castflow {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

template <typename T>
bool ParseInteger(const std::string& text, T* value) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && *p == ' ') ++p;
  auto [ptr, ec] = std::from_chars(p, end, *value);
  return ec == std::errc() && ptr != p;
}

}  // namespace

bool GetHeaderValue(const std::string& line, const char* key, std::string* value) {
  if (!StartsWith(line, "# ")) return false;
  std::size_t n = std::strlen(key);
  if (line.compare(2, n, key) != 0) return false;
  std::size_t eq = 2 + n;
  while (eq < line.size() && line[eq] == ' ') ++eq;
  if (eq >= line.size() || line[eq] != '=') return false;
  ++eq;
  if (eq < line.size() && line[eq] == ' ') ++eq;
  value->assign(line, eq, std::string::npos);
  return true;
}

std::string ShortNameOf(const std::string& name_value) {
  std::size_t colon = name_value.find(':');
  std::string name = name_value.substr(0, colon);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

bool ReadCnvHeader(CnvInput& in, CnvHeader* header, std::string* error) {
  *header = CnvHeader();
  std::string line;
  for (;;) {
    std::string_view view;
    LineStatus status = in.ReadLine(view, kMaxHeaderLine);
    if (status == LineStatus::kEnd) {
      *error = "Unexpected end of file";
      return false;
    }
    if (status == LineStatus::kTooLong) {
      *error = "Header line length exceeds buffer length";
      return false;
    }
    if (status == LineStatus::kNoCrLf) {
      *error = in.Tell() >= in.Length() ? "Unexpected end of file" : "Header line not ended by CR LF";
      return false;
    }
    line.assign(view);
    if (StartsWith(line, "*END*")) break;
    header->lines.push_back(line);
    std::string value;
    if (GetHeaderValue(line, "nquan", &value)) {
      if (!ParseInteger(value, &header->nquan) || header->nquan <= 0) {
        *error = "Header entry 'nquan' must be > 0";
        return false;
      }
    } else if (GetHeaderValue(line, "nvalues", &value)) {
      if (!ParseInteger(value, &header->nvalues) || header->nvalues < 0) {
        *error = "Header entry 'nvalues' is not a count";
        return false;
      }
    } else if (GetHeaderValue(line, "units", &value)) {
      header->units = value;
      header->english = !value.empty() && value[0] == 'e';
    } else if (StartsWith(line, "# name ")) {
      std::size_t eq = line.find(" = ");
      if (eq == std::string::npos) continue;
      std::string rest = line.substr(eq + 3);
      VARIABLE v{};
      std::string name = ShortNameOf(rest);
      std::strncpy(v.name, name.c_str(), sizeof v.name - 1);
      v.calcId = -1;
      if (name.size() >= sizeof v.name || !GetVariableIDFromName(&v, header->english ? 1 : 0)) v.calcId = -1;
      std::size_t colon = rest.find(':');
      std::string long_name = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
      if (!long_name.empty() && long_name[0] == ' ') long_name.erase(0, 1);
      header->variables.push_back(v);
      header->long_names.push_back(long_name);
    } else if (GetHeaderValue(line, "interval", &value)) {
      std::size_t blank = value.find(' ');
      header->interval_unit = value.substr(0, blank);
      if (!header->interval_unit.empty() && header->interval_unit.back() == ':') header->interval_unit.pop_back();
      header->has_interval =
          blank != std::string::npos && ParseValueText(std::string_view(value).substr(blank + 1), &header->interval);
    } else if (GetHeaderValue(line, "file_type", &value)) {
      header->binary = value.rfind("binary", 0) == 0;
    }
  }
  header->data_start = in.Tell();
  return true;
}

}  // namespace castflow
