/*
 * Connects the setup's files and configuration to the output variable list. A configuration check
 * goes to FixCalcArray and then refreshes the data page, and a start is held back until at least
 * one variable is chosen. Input names are filtered by extension, with the instrument type deciding
 * whether binary files count. The data page may be absent or not yet created, so it is tested
 * before use.
 */
#include "modules/RawDecode/raw_decode_file_page.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "modules/RawDecode/convert_calc_dlg.h"
#include "modules/RawDecode/raw_decode_data_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/profile/private_profile.h"
#include "platform/settings/settings_directory.h"

namespace {

// Adds a separator only when the directory does not end in '/': "raw" and "a.hex" give
// "raw/a.hex", and an empty directory leaves the name alone.
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Section of the suite .ini file that the converter reads its hidden options from.
constexpr const char* kSection = "Raw Decode";

}  // namespace

namespace castflow::rawdecode_module {

void WriteConversionOptionDefaults() {
  // The last key is kept for the files of older versions; no part of the suite reads it.
  const char* const keys[][2] = {{"TDW 76 digiquartz freq stored in", "3 bytes"},
                                 {"TDW 76 wrap conductivity freq", "no"},
                                 {"TDW 6971 plus volt range", "0-5V"},
                                 {"disable serial number check", "no"},
                                 {"force 76 to 79", "no"}};
  // Each key is written unconditionally, which replaces a value already present in the section.
  for (const auto& key : keys) WritePrivateProfileString(kSection, key[0], key[1], kSuiteIniName);
}

}  // namespace castflow::rawdecode_module

CRawDecodeFilePage::CRawDecodeFilePage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch)
    : CDataLinkedFilePage(module, autoStart, minimized, batch) {
  // The input files are raw data, not .cnv files whose header would have to be read first.
  m_InitialLoad = FALSE;
  m_IconId = IDI_RAW_MODULE;
}

BOOL CRawDecodeFilePage::OnInputFilesChanged(const std::string& firstInputPath) {
  m_InitialLoad = FALSE;
  // The answer is not used here: a missing file does not make the change fail.
  IsInputFileMissing(firstInputPath);
  return TRUE;
}

void CRawDecodeFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr && m_pDataPage->IsCreated()) m_pDataPage->ShowFields();
}

// The page is made active before the click is posted, so the variable dialog opens over it. FALSE
// is returned even if the user then picks variables, so processing has to be started again.
BOOL CRawDecodeFilePage::CanStartProcessing() {
  if (Setup().CalcArray.GetSize() > 0) return TRUE;
  PageMessageBox("Output variables have not been selected.", "Nothing To Do", MB_OK | MB_ICONWARNING);
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && m_pDataPage != nullptr) {
    sheet->SetActivePage(m_pDataPage);
    m_pDataPage->PostClick(IDC_RAW_SELECT_VARIABLES);
  }
  return FALSE;
}

void CRawDecodeFilePage::OnDefaultSetupCreated() { castflow::rawdecode_module::WriteConversionOptionDefaults(); }

BOOL CRawDecodeFilePage::CheckInstrumentConfig(int reason) {
  const BOOL result =
      FixCalcArray(Setup().CalcArray, m_pModule->m_ConfigCTD.GetCTD(), m_AutoStart ? FALSE : TRUE,
                   m_pModule->m_ConfigCTD.GetPath(), reason,
                   [this](const std::string& text, const std::string& caption, UINT style) {
                     return PageMessageBox(text, caption, style);
                   });
  // Runs whatever the result, because the check may have shortened the variable list or the
  // configuration may have changed the button's state.
  RefreshDataPage();
  return result;
}

// Keeps the accepted names in their order and returns their number. When none qualifies, the
// result is 0 and the caller's list is left as it was.
int CRawDecodeFilePage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  const bool binaryToo = m_pModule->m_ConfigCTD.GetInstrumentType() == 8;
  CExStringArray accepted(0, 10);
  // Iterates over a copy, so nothing that OnInputFilesChanged does to the list can upset the loop.
  for (const std::string& name : std::vector<std::string>(list.begin(), list.end())) {
    std::error_code error;
    const std::string path = JoinPath(dir, name);
    if (!std::filesystem::is_regular_file(path, error)) continue;
    std::string extension = std::filesystem::path(name).extension().string();
    // Lower case lets "CAST.HEX" pass as ".hex"; the cast to unsigned char is needed because
    // tolower is undefined for negative values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".hex" && !(binaryToo && extension == ".dat")) continue;
    // Only the first accepted file is announced, before it is added, so this happens once per
    // call.
    if (accepted.GetSize() == 0) OnInputFilesChanged(path);
    accepted.Add(name);
  }
  if (accepted.GetSize() > 0) list = accepted;
  return accepted.GetSize();
}

// The patterns must agree with the extensions CheckInputFileList accepts, or the user could pick
// files that are then dropped.
std::string CRawDecodeFilePage::GetInputFileFilter() {
  if (m_pModule->m_ConfigCTD.GetInstrumentType() == 8) return "Binary or Hex Input Files (*.dat, *.hex)|*.dat; *.hex||";
  return "Hexadecimal Input Files (*.hex)|*.hex||";
}
