// The File Setup page's start: which program setup file the sheet works with, the input
// list and the values a client set, and the automatic start.
#include "framework/pages/file_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"

BOOL CFilePropPage::OnInitDialog() {
  m_pModule->AttachPage(this);
  CModulePropSheet* sheet = GetModuleSheet();
  if (sheet != nullptr) sheet->m_IconId = m_IconId;

  // 1-4: the program setup file.
  if (!m_pModule->m_SetupPath.empty()) {
    // A client loaded it (LoadProgramSetup).
    ReadIniSettings(FALSE);
  } else {
    m_SetupFile.ResolveProgramSetup();
    if (sheet != nullptr && sheet->m_Error) return TRUE;
  }
  // 5.
  m_pModule->m_SetupPath = AbsolutePath(m_pModule->m_SetupPath);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (!m_Instrument.InitInstrumentConfig()) {
    if (sheet != nullptr) sheet->m_Error = TRUE;
    return TRUE;
  }
#endif

  // 6: the input list, the client's when it set one.
  int listed = 0;
  const int accepted = m_InputList.CheckStartList(listed);
  // 7: what the client set replaces the setup's values.
  if (!m_pModule->m_OutputDir.empty()) m_pSetup->OutputDir = m_pModule->m_OutputDir;
  if (!m_pModule->m_NameAppend.empty()) m_pSetup->NameAppend = m_pModule->m_NameAppend;
  if (!m_pModule->m_OutputFile.empty()) m_pSetup->OutputFile = m_pModule->m_OutputFile;

  // 8.
  RefreshControls();
  CopySetupToWork();
  m_SetupFile.ForgetNewSelection();

  // 9.
  if (m_AutoStart && accepted > 0 && !m_InitialLoad) {
    m_RunControl.RequestStart();
  } else if (m_AutoStart && listed == 0) {
    // Asked to start at once with nothing to process: say why nothing starts, as Start
    // Process would.
    PageMessageBox("Input files have not been selected.", "Cannot Start Process", MB_OK | MB_ICONWARNING);
  }
  return TRUE;
}
