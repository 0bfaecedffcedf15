// The File Setup page's construction, its link with the module object, the wiring of its
// parts, and the routing of its buttons, edits and messages to them.
#include "framework/pages/file_prop_page.h"

#include "framework/pages/edited_list_question.h"
#include "framework/pages/dropped_files.h"
#include "framework/pages/module_prop_sheet.h"
#include "framework/pages/wait_cursor.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/ui/ui_application.h"
#include "platform/window/engine_messages.h"

// The page keeps a plain pointer to the module's setup record and a reference to the file list
// inside it, so the module must hold that same record object for as long as the page lives. Record
// contents may be assigned over, as CopyWorkToSetup does. The parts are built in the order of
// their declaration, and each may take only those declared above it.
CFilePropPage::CFilePropPage(CCastflow* module, BOOL autoStart, BOOL minimized, BOOL batch, const CBuildDlg& tmpl)
    : CDynPropertyPage(tmpl),
      m_AutoStart(autoStart),
      m_Minimize(minimized),
      m_Batch(batch),
      m_pModule(module),
      m_pSetup(module->m_pSetup.get()),
      m_InputFileArray(module->m_pSetup->InputFileArray),
      m_InputList(*this, *module, *this),
#ifdef CASTFLOW_INSTRUMENT_CONFIG
      m_Instrument(*this, *module, *this, m_InputList),
      m_SetupFile(*this, *module, *this, m_Restoring, m_InputList, m_Instrument),
      m_RunControl(*this, *module, *this, *this, {m_AutoStart, m_Batch, m_DataSetupValid, m_Completed}, m_InputList,
                   m_Instrument) {
}
#else
      m_SetupFile(*this, *module, *this, m_Restoring, m_InputList),
      m_RunControl(*this, *module, *this, *this, {m_AutoStart, m_Batch, m_DataSetupValid, m_Completed}, m_InputList) {
}
#endif

// The loop gives back each wait cursor still on. At depth 2 it calls SetWaitCursor(false) twice
// and ends at 0.
CFilePropPage::~CFilePropPage() {
  // From now on the worker's messages go nowhere.
  m_pModule->DetachPage();
  while (m_WaitCursorDepth > 0) SetWaitCursor(false);
}

// Null when the page has no sheet or the sheet is of another type, so callers must test the
// result.
CModulePropSheet* CFilePropPage::GetModuleSheet() const { return dynamic_cast<CModulePropSheet*>(GetSheet()); }

// ---- The link with the module object ----

void CFilePropPage::PumpSentMessages() { castflow::ui::PumpSentMessages(0); }

void CFilePropPage::CloseSheet() {
  // Closing goes through a posted click on Cancel. Without a sheet the call does nothing.
  if (CPropertySheet* sheet = GetSheet()) sheet->PostClick(IDCANCEL);
}

// Calls nest: on, on, off leaves a depth of 1, and the cursor needs one more off.
void CFilePropPage::SetWaitCursor(bool on) {
  if (on) {
    ++m_WaitCursorDepth;
  } else if (m_WaitCursorDepth > 0) {
    --m_WaitCursorDepth;
  } else {
    // An off without an earlier on stops here, so ShowWaitCursor gets no more offs than ons from
    // this page.
    return;
  }
  castflow::ShowWaitCursor(on);
}

// ---- What the module pages and the parts use ----

int CFilePropPage::PageMessageBox(const std::string& text, const std::string& caption, UINT style) {
  // Any box ends automatic mode: the user is to decide what happens next.
  m_AutoStart = FALSE;
  // Comes before the box, which would otherwise belong to a page whose sheet is still minimized.
  RestoreMinimizedSheet();
  return MessageBox(this, text.c_str(), caption.c_str(), style);
}

void CFilePropPage::RestoreMinimizedSheet() {
  if (!m_Minimize) return;
  if (CModulePropSheet* sheet = GetModuleSheet(); sheet != nullptr && sheet->IsMinimized()) sheet->ShowNormal();
}

int CFilePropPage::CheckInputFileList(const std::string& dir, CExStringArray& list) {
  return m_InputList.CheckList(dir, list);
}

BOOL CFilePropPage::AcceptDroppedFiles(const std::string& firstName, const std::vector<std::string>& dropped) {
  if (dropped.empty()) return TRUE;
  castflow::DroppedFiles question("set of data variables");
  for (const std::string& name : dropped) question.Add(firstName, name);
  const std::string caption = m_pModule->GetDisplayName() + ": Different Data Variables";
  // Any answer other than Yes counts as a refusal.
  return castflow::AskToAcceptEditedList(*this, question.Question(), caption) == IDYES ? TRUE : FALSE;
}

void CFilePropPage::RefreshControls() {
  m_SetupFile.ShowSetupPath();
  m_InputList.RefreshControls();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.RefreshControls();
#endif
#ifdef CASTFLOW_PLOTTING
  RefreshOutputControls();
#endif
  RefreshDataPage();
  m_InputList.UpdateHeaderPage();
}

void CFilePropPage::OnNewInputSelection() {
  ClearLastProcessedMark();
  m_SetupFile.MarkNewSelection();
}

// ---- Closing the sheet ----

void CFilePropPage::OnOK() {
  // A refusal leaves m_OKDone FALSE and the .ini file unwritten.
  if (!m_SetupFile.QuerySaveSetup()) return;
  WriteIniSettings();
  m_OKDone = TRUE;
}

BOOL CFilePropPage::OnApply() {
  // A refused save or stop keeps the sheet open.
  if (!QueryClose()) return FALSE;
  // OnOK returns nothing, so its outcome is read from m_OKDone.
  OnOK();
  return m_OKDone;
}

void CFilePropPage::OnCancel() {
  // A repeated Cancel must not undo, save or write the settings a second time.
  if (m_CancelDone) return;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  m_Instrument.UndoChanges();
#endif
  m_SetupFile.SaveLastProcessedAtCancel();
  // A sheet that closed itself after an automatic or batch run leaves the .ini alone.
  if (!m_RunControl.m_ClosedByProgram) WriteIniSettings();
  m_CancelDone = TRUE;
}

BOOL CFilePropPage::OnKillActive() {
  m_InputList.StoreTypedNames();
  return TRUE;
}

// ---- Routing ----

LRESULT CFilePropPage::HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_RunControl.AnswerSentAtOnce(message, wParam)) return 0;
  return CDynPropertyPage::HandleSentMessage(message, wParam, lParam);
}

LRESULT CFilePropPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The run control sees each message first; only what it declines reaches the setup defaults
  // below.
  if (m_RunControl.HandleMessage(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_DEFAULT_DATA_SETUP:
      m_pSetup->ClearDataSetup();
      RefreshDataPage();
      break;
    case WM_DEFAULT_FILE_SETUP: {
      // The defaults are given the directory of the current setup file, taken from its path before
      // the record is reset.
      const std::string dir = ExtractDirectory(m_pModule->m_SetupPath);
      m_pSetup->SetDefaults(&dir);
      RefreshControls();
#ifdef CASTFLOW_INSTRUMENT_CONFIG
      m_Instrument.OnSetupDefaults();
#endif
      break;
    }
    default:
      break;
  }
  return 0;
}

void CFilePropPage::OnClicked(int id) {
  // Pressing a button first takes the focus from the edit, so OnEditKillFocus may already have
  // done this button's work and called SuppressClick. Without this test the same work would be
  // done twice.
  if (m_SuppressedClick.Take(id)) return;
  switch (id) {
    case IDC_INPUT_SELECT:
      m_InputList.SelectInputFiles();
      break;
    case IDC_OUTPUT_SELECT:
      m_InputList.SelectOutputDir();
      break;
    case IDC_SETUP_OPEN:
      m_SetupFile.OpenSetup();
      break;
    case IDC_SETUP_SAVE:
      m_SetupFile.SaveSetupClicked();
      break;
    case IDC_SETUP_SAVE_AS:
      m_SetupFile.SaveSetupAs();
      break;
    case IDC_SETUP_RESTORE:
      m_SetupFile.RestoreSetup();
      break;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    case IDC_INSTRUMENT_SELECT:
      m_Instrument.SelectInstrument();
      break;
    case IDC_INSTRUMENT_MODIFY:
      m_Instrument.ModifyInstrument();
      break;
    case IDC_INSTRUMENT_MATCH:
      m_Instrument.OnMatchClicked();
      break;
#endif
    default:
      break;
  }
}

void CFilePropPage::OnEditKillFocus(int id, int newFocusId) {
  // Once OK or Cancel is done, an edit losing the focus as the sheet closes must not change the
  // setup any more.
  if (m_OKDone || m_CancelDone) return;
  // Names are kept whatever takes the focus, so that "Exit" right after typing keeps them.
  if (id == IDC_NAME_APPEND || id == IDC_OUTPUT_FILE) {
    m_InputList.StoreTypedNames();
    return;
  }
  // Paths are taken only when the user goes on working on the page.
  if (newFocusId == IDOK || newFocusId == IDCANCEL) return;
  // An edit merely passed through is left alone. The return above keeps the modified flag set, so
  // a path typed just before OK or Cancel is still taken at a later loss of focus if the sheet
  // stays open.
  if (!GetEditModify(id)) return;
  // Cleared before the handler runs: a box shown by the handler can move the focus again, and a
  // second call would then take the same path twice.
  SetEditModify(id, FALSE);
  switch (id) {
    case IDC_SETUP_PATH:
      m_SetupFile.OnSetupPathTyped(newFocusId);
      break;
    case IDC_INPUT_DIR:
      m_InputList.OnInputDirTyped();
      break;
    case IDC_OUTPUT_DIR:
      m_InputList.OnOutputDirTyped();
      break;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    case IDC_INSTRUMENT_PATH:
      m_Instrument.OnPathTyped();
      break;
#endif
    default:
      break;
  }
}
