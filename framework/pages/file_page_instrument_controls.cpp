// The instrument configuration controls of the File Setup page (instrument-configuration
// build): "Select...", "Modify...", the match check box and a path typed into the edit.
#ifdef CASTFLOW_INSTRUMENT_CONFIG

#include <algorithm>

#include "framework/pages/file_page_instrument.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"

void FilePageInstrument::SelectInstrument() {
  CConfigCTD& config = m_Module.m_ConfigCTD;
  // Unless the caller has set where the file box starts.
  if (!m_InputList.TakeSkippedDirectoryCheck())
    config.SetPath(CheckInstrumentPath(FALSE) ? m_Setup.InstrumentPath : m_Module.m_StartDir);
  m_InstrumentSelectOk = FALSE;
  if (!config.SelectConFile()) return;
  const std::string chosen = config.GetPath();
  if (chosen == m_Setup.InstrumentPath) return;
  if (!m_Owner.CheckInstrumentConfig(3)) {
    // The module keeps the configuration it had (none when the setup named no file).
    if (!config.SelectConFile(m_Setup.InstrumentPath)) {
      config.SetCTD(nullptr);
      config.SetPath(m_Setup.InstrumentPath);
    }
    return;
  }
  m_InstrumentSelectOk = TRUE;
  m_Setup.InstrumentPath = chosen;
  m_Page.SetDlgItemText(IDC_INSTRUMENT_PATH, chosen);
  m_Page.EnableWindow(IDC_INSTRUMENT_MODIFY, TRUE);
  // Input and output start in the configuration's directory, with no files selected.
  m_InputList.StartInDirectory(ExtractDirectory(chosen));
}

void FilePageInstrument::ModifyInstrument() {
  CConfigCTD& config = m_Module.m_ConfigCTD;
  CModulePropSheet* sheet = ModuleSheet();
  config.SetConfirm(sheet != nullptr ? sheet->m_ConfirmInstrumentChange : TRUE);
  const std::string path = m_Setup.InstrumentPath;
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
  if (m_Owner.CheckInstrumentConfig(4)) {
    m_ConfigModified = 1;
    backup->modified = true;
    return;
  }
  // Refused: this change is undone at once, on disk too; earlier kept changes stay.
  config.WriteConFile(path, *snapshot, 1);
  config.SetCTD(std::move(snapshot));
}

void FilePageInstrument::OnMatchClicked() {
  m_Setup.InstrumentMatch = m_Page.IsDlgButtonChecked(IDC_INSTRUMENT_MATCH) == BST_CHECKED ? 1 : 0;
}

void FilePageInstrument::OnPathTyped() {
  const std::string old = m_Setup.InstrumentPath;
  const std::string typed = FixPath(m_Page.GetDlgItemText(IDC_INSTRUMENT_PATH));
  auto refuse = [&](const std::string& text) {
    MessageBox(&m_Page, text.c_str(), "Cannot Select Instrument Configuration File", MB_OK | MB_ICONINFORMATION);
    m_Page.SetDlgItemText(IDC_INSTRUMENT_PATH, old);
  };
  if (typed.empty()) {
    m_Page.SetDlgItemText(IDC_INSTRUMENT_PATH, old);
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
  m_Module.m_ConfigCTD.SetPath(typed);
  m_InputList.SkipNextDirectoryCheck();
  m_Owner.SuppressClick(IDC_INSTRUMENT_SELECT);
  SelectInstrument();
  if (!m_InstrumentSelectOk) m_Page.SetDlgItemText(IDC_INSTRUMENT_PATH, m_Setup.InstrumentPath);
}

#endif
