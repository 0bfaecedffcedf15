// The instrument configuration controls of the File Setup page (instrument-configuration
// build): "Select...", "Modify...", the match check box and a path typed into the edit.
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include <algorithm>

#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"

void CFilePropPage::OnSelectInstrument() {
  CConfigCTD& config = m_pModule->m_ConfigCTD;
  if (!m_CheckDirectoriesOnSelect) {
    // The caller has set where the file box starts.
    m_CheckDirectoriesOnSelect = TRUE;
  } else {
    config.SetPath(CheckInstrumentPath(FALSE) ? m_pSetup->InstrumentPath : m_pModule->m_StartDir);
  }
  m_InstrumentSelectOk = FALSE;
  if (!config.SelectConFile()) return;
  const std::string chosen = config.GetPath();
  if (chosen == m_pSetup->InstrumentPath) return;
  if (!CheckInstrumentConfig(3)) {
    // The module keeps the configuration it had (none when the setup named no file).
    if (!config.SelectConFile(m_pSetup->InstrumentPath)) {
      config.SetCTD(nullptr);
      config.SetPath(m_pSetup->InstrumentPath);
    }
    return;
  }
  m_InstrumentSelectOk = TRUE;
  m_pSetup->InstrumentPath = chosen;
  SetDlgItemText(IDC_INSTRUMENT_PATH, chosen);
  EnableWindow(IDC_INSTRUMENT_MODIFY, TRUE);
  // Input and output start in the configuration's directory, with no files selected.
  const std::string dir = ExtractDirectory(chosen);
  m_pSetup->InputDir = dir;
  SetDlgItemText(IDC_INPUT_DIR, dir);
  ClearInputFiles();
  EnableWindow(IDC_INPUT_SELECT, TRUE);
  m_pSetup->OutputDir = dir;
  SetDlgItemText(IDC_OUTPUT_DIR, dir);
  UpdateOutputFile(FALSE);
  RefreshDataPage();
  UpdateHeaderPage();
}

void CFilePropPage::OnModifyInstrument() {
  CConfigCTD& config = m_pModule->m_ConfigCTD;
  CModulePropSheet* sheet = GetModuleSheet();
  config.SetConfirm(sheet != nullptr ? sheet->m_ConfirmInstrumentChange : TRUE);
  const std::string path = m_pSetup->InstrumentPath;
  config.SetPath(path);
  if (config.GetCTD() == nullptr && (!IsFile(path) || !LoadInstrumentConfig())) return;
  const CCTD* current = config.GetCTD();
  const int type = current->GetInstrumentType();
  // The first modification of a file keeps what it held, for an undo.
  auto backup = std::find_if(m_InstrumentBackups.begin(), m_InstrumentBackups.end(),
                             [&](const InstrumentBackup& b) { return b.path == path; });
  if (backup == m_InstrumentBackups.end()) {
    std::unique_ptr<CCTD> copy = CConfigCTD::CreateCTDObject(type);
    if (!copy || !CConfigCTD::CopyCTDObject(copy.get(), current)) return;
    m_InstrumentBackups.push_back({path, std::move(copy), false});
    backup = m_InstrumentBackups.end() - 1;
  }
  std::unique_ptr<CCTD> snapshot = CConfigCTD::CreateCTDObject(type);
  if (!snapshot || !CConfigCTD::CopyCTDObject(snapshot.get(), current)) return;
  config.DispSelectedConFile();
  if (CConfigCTD::CTD_ObjectsEqual(config.GetCTD(), snapshot.get())) return;
  if (CheckInstrumentConfig(4)) {
    m_ConfigModified = 1;
    backup->modified = true;
    return;
  }
  // Refused: this change is undone at once, on disk too; earlier kept changes stay.
  config.WriteConFile(path, *snapshot, 1);
  config.SetCTD(std::move(snapshot));
}

void CFilePropPage::OnInstrumentMatchClicked() {
  m_pSetup->InstrumentMatch = IsDlgButtonChecked(IDC_INSTRUMENT_MATCH) == BST_CHECKED ? 1 : 0;
}

void CFilePropPage::OnInstrumentPathTyped() {
  const std::string old = m_pSetup->InstrumentPath;
  const std::string typed = FixPath(GetDlgItemText(IDC_INSTRUMENT_PATH));
  auto refuse = [&](const std::string& text) {
    MessageBox(this, text.c_str(), "Cannot Select Instrument Configuration File", MB_OK | MB_ICONINFORMATION);
    SetDlgItemText(IDC_INSTRUMENT_PATH, old);
  };
  if (typed.empty()) {
    SetDlgItemText(IDC_INSTRUMENT_PATH, old);
    return;
  }
  if (!IsPathValid(typed)) {
    const std::string dir = ExtractDirectory(typed);
    if (IsDirectory(dir)) {
      refuse("File " + ExtractFileName(typed) + " cannot be found.");
    } else {
      refuse("Directory " + (dir.empty() ? typed : dir) + " cannot be found.");
    }
    return;
  }
  std::string extension = ExtractExtension(typed);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (IsFile(typed) && extension != "con") {
    refuse("File " + ExtractFileName(typed) + " does not have a '.con' extension.");
    return;
  }
  // A .con file, or a directory the file box opens in.
  m_pModule->m_ConfigCTD.SetPath(typed);
  m_CheckDirectoriesOnSelect = FALSE;
  SuppressClick(IDC_INSTRUMENT_SELECT);
  OnSelectInstrument();
  if (!m_InstrumentSelectOk) SetDlgItemText(IDC_INSTRUMENT_PATH, m_pSetup->InstrumentPath);
}

#endif
