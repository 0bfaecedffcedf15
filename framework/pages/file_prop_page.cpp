// The File Setup page's construction, its link with the module object, and the routing
// of its buttons.
#include "framework/pages/file_prop_page.h"

#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/wait_cursor.h"
#include "platform/ui/ui_application.h"

CFilePropPage::CFilePropPage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch, const CBuildDlg& tmpl)
    : CDynPropertyPage(tmpl),
      m_AutoStart(autoStart),
      m_Minimize(minimized),
      m_Batch(batch),
      m_pModule(module),
      m_pSetup(module->m_pSetup.get()),
      m_InputFileArray(module->m_pSetup->InputFileArray) {}

CFilePropPage::~CFilePropPage() {
  // From now on the worker's messages go nowhere.
  m_pModule->DetachPage();
  while (m_WaitCursorDepth > 0) SetWaitCursor(false);
}

CModulePropSheet* CFilePropPage::GetModuleSheet() const { return dynamic_cast<CModulePropSheet*>(GetSheet()); }

void CFilePropPage::PumpSentMessages() { castflow::ui::PumpSentMessages(0); }

void CFilePropPage::CloseSheet() {
  if (CPropertySheet* sheet = GetSheet()) sheet->PostClick(IDCANCEL);
}

void CFilePropPage::SetWaitCursor(bool on) {
  if (on) {
    ++m_WaitCursorDepth;
  } else if (m_WaitCursorDepth > 0) {
    --m_WaitCursorDepth;
  } else {
    return;
  }
  castflow::ShowWaitCursor(on);
}

bool CFilePropPage::IsBusy() { return m_StartPending || m_pModule->IsProcessing() || m_ThreadExitPending; }

int CFilePropPage::PageMessageBox(const std::string& text, const std::string& caption, UINT style) {
  // Any box ends automatic mode: the user is to decide what happens next.
  m_AutoStart = FALSE;
  RestoreMinimizedSheet();
  return MessageBox(this, text.c_str(), caption.c_str(), style);
}

void CFilePropPage::RestoreMinimizedSheet() {
  if (!m_Minimize) return;
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && sheet->IsMinimized()) sheet->ShowNormal();
}

void CFilePropPage::SuppressClick(int id) {
  m_SuppressedClickId = id;
  m_SuppressedSince = std::chrono::steady_clock::now();
}

bool CFilePropPage::TakeSuppressedClick(int id) {
  // A mouse press on a button moves the focus first (and runs the typed-path handling,
  // which already did the button's work); its click follows on release.
  const bool suppressed = m_SuppressedClickId == id &&
                          std::chrono::steady_clock::now() - m_SuppressedSince < std::chrono::seconds(2);
  m_SuppressedClickId = 0;
  return suppressed;
}

void CFilePropPage::OnClicked(int id) {
  if (TakeSuppressedClick(id)) return;
  switch (id) {
    case IDC_INPUT_SELECT:
      OnSelectInputFiles();
      break;
    case IDC_OUTPUT_SELECT:
      OnSelectOutputDir();
      break;
    case IDC_SETUP_OPEN:
      OnOpenSetup();
      break;
    case IDC_SETUP_SAVE:
      OnSaveSetup();
      break;
    case IDC_SETUP_SAVE_AS:
      OnSaveSetupAs();
      break;
    case IDC_SETUP_RESTORE:
      OnRestoreSetup();
      break;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    case IDC_INSTRUMENT_SELECT:
      OnSelectInstrument();
      break;
    case IDC_INSTRUMENT_MODIFY:
      OnModifyInstrument();
      break;
    case IDC_INSTRUMENT_MATCH:
      OnInstrumentMatchClicked();
      break;
#endif
    default:
      break;
  }
}
