#include "engines/CnvFile/engine_header_check.h"

#include "platform/equation/error_reporting.h"

namespace castflow {

namespace {

constexpr int kMaxColumns = 100000;  // far beyond any instrument; keeps a damaged count sane

void Report(const std::string& text, const std::string& name) { DisplayErrorText(text.c_str(), name.c_str()); }

}  // namespace

bool HasHeaderEntry(const CnvHeader& header, std::string_view key) {
  for (const std::string& line : header.lines)
    if (HeaderEntryKey(line) == key) return true;
  return false;
}

// The texts of the engines in the order the bin averaging engine's header pass meets them.
bool ReadEngineInputHeader(CnvInput& in, const std::string& input, CnvHeader* header) {
  std::string readerError;
  if (ReadCnvHeader(in, header, &readerError)) readerError.clear();
  if (readerError == "Header line length exceeds buffer length" || readerError == "Header line not ended by CR LF") {
    Report("Error, header line too long or not ended by CR LF in ", input);
    return false;
  }
  if (readerError == "Header entry 'nquan' must be > 0" ||
      (HasHeaderEntry(*header, "nquan") && (header->nquan <= 0 || header->nquan > kMaxColumns))) {
    Report("Error, # nquan line must give a number of columns greater than 0 in ", input);
    return false;
  }
  if (!HasHeaderEntry(*header, "nquan")) {
    Report("Error, # nquan line missing in header of", input);
    return false;
  }
  if (readerError == "Header entry 'nvalues' is not a count" || header->nvalues < 0) {
    Report("Error, # nvalues line missing in header of ", input);
    return false;
  }
  if (header->nvalues == 0) {
    Report("Error, no data in ", input);
    return false;
  }
  if (!HasHeaderEntry(*header, "units")) {
    Report("Error, # units line missing in header of ", input);
    return false;
  }
  if (static_cast<int>(header->variables.size()) < header->nquan) {
    Report("Error, # name line missing in header of ", input);
    return false;
  }
  header->variables.resize(static_cast<std::size_t>(header->nquan));
  header->long_names.resize(static_cast<std::size_t>(header->nquan));
  header->name_texts.resize(static_cast<std::size_t>(header->nquan));
  for (const VARIABLE& v : header->variables) {
    if (v.calcId < 0) {
      Report(std::string("Error, unknown variable name ") + v.name + " in ", input);
      return false;
    }
  }
  if (!HasHeaderEntry(*header, "file_type")) {
    Report("Error, # file_type line missing in header of ", input);
    return false;
  }
  if (!readerError.empty()) {
    Report("Error, could not find *END* after # file_type in ", input);
    return false;
  }
  return true;
}

}  // namespace castflow
