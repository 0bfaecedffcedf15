// The suite .ini settings of a module: the program setup file last used and the sheet's
// warning options, in the module's section of "CastflowSuite.ini".
#include <string>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace {

constexpr const char kSetupPathKey[] = "program setup path";
constexpr const char kConfirmSetupKey[] = "confirm .PSU changes";
constexpr const char kConfirmInstrumentKey[] = "confirm .CON changes";
constexpr const char kOverwriteKey[] = "overwrite output warning";
constexpr const char kDataSetupWarningKey[] = "inconsistent data setup warning";
constexpr const char kNoSetupPath[] = "PSU not found";
// Paths are read whole; a cut path would name another file.
constexpr DWORD kPathBuffer = 4096;
// Option values are read into four characters: only "yes" turns an option on.
constexpr DWORD kOptionBuffer = 4;

// A missing key reads as "yes", so an option that was never stored is on. The comparison is exact:
// "Yes" or "on" count as off.
BOOL ReadOption(const std::string& section, const char* key) {
  // Four characters are just enough for "yes" and its terminator.
  char value[kOptionBuffer] = {};
  GetPrivateProfileString(section.c_str(), key, "yes", value, kOptionBuffer, castflow::kSuiteIniName);
  return std::string(value) == "yes" ? TRUE : FALSE;
}

BOOL WriteOption(const std::string& section, const char* key, BOOL on) {
  return WritePrivateProfileString(section.c_str(), key, on ? "yes" : "no", castflow::kSuiteIniName);
}

}  // namespace

// The return value speaks only of the setup path: FALSE when it was asked for and not found. The
// options are read in both cases, and with readSetupPath FALSE m_SetupPath stays as it is.
BOOL CFilePropPage::ReadIniSettings(BOOL readSetupPath) {
  const std::string section = m_pModule->GetDisplayName();
  BOOL result = TRUE;
  if (readSetupPath) {
    std::string path(kPathBuffer, '\0');
    const DWORD n =
        GetPrivateProfileString(section.c_str(), kSetupPathKey, kNoSetupPath, path.data(), kPathBuffer, castflow::kSuiteIniName);
    // The call returns the length without the terminator. Cutting the string there drops the zero
    // padding, without which the comparison below could not match.
    path.resize(n);
    // The default text doubles as the sign of a missing key; it must not end up in m_SetupPath as
    // if it were a path.
    if (path == kNoSetupPath) {
      m_pModule->m_SetupPath.clear();
      result = FALSE;
    } else {
      m_pModule->m_SetupPath = path;
    }
  }
  // The setters bring the menu check marks along with the fields.
  if (CModulePropSheet* sheet = GetModuleSheet()) {
    sheet->SetConfirmSetupChange(ReadOption(section, kConfirmSetupKey));
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    sheet->SetConfirmInstrumentChange(ReadOption(section, kConfirmInstrumentKey));
#endif
    if (sheet->HasOverwriteOption()) sheet->SetOverwriteWarning(ReadOption(section, kOverwriteKey));
    if (sheet->HasDataSetupWarningOption()) sheet->SetDataSetupWarning(ReadOption(section, kDataSetupWarningKey));
  }
  return result;
}

// The path needs no sheet and is stored first; the options live in the sheet, so without one only
// the path is written.
BOOL CFilePropPage::WriteIniSettings() {
  const std::string section = m_pModule->GetDisplayName();
  BOOL result = WritePrivateProfileString(section.c_str(), kSetupPathKey, m_pModule->m_SetupPath.c_str(),
                                          castflow::kSuiteIniName);
  CModulePropSheet* sheet = GetModuleSheet();
  if (sheet == nullptr) return result;
  result = WriteOption(section, kConfirmSetupKey, sheet->m_ConfirmSetupChange);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  result = WriteOption(section, kConfirmInstrumentKey, sheet->m_ConfirmInstrumentChange);
#endif
  // An option the sheet does not offer is not written, so a value already stored under its key is
  // left alone.
  if (sheet->HasOverwriteOption()) result = WriteOption(section, kOverwriteKey, sheet->m_OverwriteWarning);
  if (sheet->HasDataSetupWarningOption())
    result = WriteOption(section, kDataSetupWarningKey, sheet->m_DataSetupWarning);
  return result;
}
