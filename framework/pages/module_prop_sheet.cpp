/*
 * Runs the window around a module's pages: it builds the menus, rearranges the buttons, holds the
 * warning options and routes commands. The sheet does no processing or saving of its own; commands
 * are passed to the File Setup page as messages or button clicks. Options are changed through
 * setters that keep field and check mark together, both at construction and from the menu. The
 * menus are built in the constructor, whereas the buttons are arranged in OnInitDialog, so code
 * that touches a button has to allow for its absence.
 */
#include "framework/pages/module_prop_sheet.h"

#include "framework/core/suite_version.h"
#include "framework/pages/about_box.h"
#include "framework/pages/file_prop_page.h"
#include "platform/ui/user_exception.h"
#include "framework/pages/module_icons.h"
#include "platform/ui/help.h"
#include "platform/window/engine_messages.h"

using castflow::ui::Rect;

namespace {

// Menu positions.
constexpr int kFileMenu = 0;
// These positions must match the order in which BuildMenus adds the menus, File, Options, Help,
// because EnableMenus greys whole menus by them.
constexpr int kOptionsMenu = 1;
constexpr int kHelpMenu = 2;

}  // namespace

CModulePropSheet::CModulePropSheet(const char* caption, castflow::SheetOptions options)
    : CPropertySheet(caption), m_Caption(caption != nullptr ? caption : ""), options_(options) {
  // Called in the body because it needs both members: m_Caption for the About item and options_
  // for the optional warnings.
  BuildMenus();
}

// The instrument configuration build offers the option whatever options_ says; elsewhere kSplit
// alone goes without it. The menu and the .ini code both ask here, so an option that is not shown
// is neither read nor stored.
bool CModulePropSheet::HasOverwriteOption() const {
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  return true;
#else
  return options_ != castflow::SheetOptions::kSplit;
#endif
}

// The build decides first: plotting does not offer it and the instrument configuration build does.
// Only in other builds does options_ count.
bool CModulePropSheet::HasDataSetupWarningOption() const {
#ifdef CASTFLOW_PLOTTING
  return false;
#elif defined(CASTFLOW_INSTRUMENT_CONFIG)
  return true;
#else
  return options_ == castflow::SheetOptions::kWithDataSetupWarning;
#endif
}

void CModulePropSheet::BuildMenus() {
  castflow::ui::MenuBar& menu = GetMenuBar();
  const int file = menu.AddMenu("&File");
  menu.AddItem(file, ID_START_STOP, "Start &Process");
  menu.AddSeparator(file);
  menu.AddItem(file, ID_FILE_OPEN_SETUP, "&Open...");
  menu.AddItem(file, ID_FILE_SAVE_SETUP, "&Save");
  menu.AddItem(file, ID_FILE_SAVE_SETUP_AS, "Save &As...");
  menu.AddItem(file, ID_FILE_RESTORE_SETUP, "&Restore");
  menu.AddSeparator(file);
  menu.AddItem(file, ID_FILE_DEFAULT_FILE_SETUP, "Default &File Setup");
  menu.AddItem(file, ID_FILE_DEFAULT_DATA_SETUP, "Default &Data Setup");
  menu.AddSeparator(file);
  menu.AddItem(file, ID_FILE_EXIT, "E&xit");

  const int options = menu.AddMenu("&Options");
  menu.AddItem(options, ID_OPTION_CONFIRM_SETUP, "Confirm &Program Setup Change");
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  menu.AddItem(options, ID_OPTION_CONFIRM_INSTRUMENT, "Confirm &Instrument Configuration Change");
#endif
  if (HasOverwriteOption()) menu.AddItem(options, ID_OPTION_OVERWRITE_WARNING, "&Overwrite Output File Warning");
  if (HasDataSetupWarningOption())
    menu.AddItem(options, ID_OPTION_DATA_SETUP_WARNING, "Inconsistent &Data Setup Warning");
#ifdef CASTFLOW_PLOTTING
  menu.AddItem(options, ID_OPTION_SORT_INPUT_FILES, "&Sort Input Files");
#endif

  const int help = menu.AddMenu("&Help");
  menu.AddItem(help, ID_HELP_CONTENTS, "&Contents and Index...");
  menu.AddItem(help, ID_HELP_TOPIC, "Current &Topic...");
  menu.AddSeparator(help);
  menu.AddItem(help, ID_HELP_ABOUT, "&About " + m_Caption + "...");

  // The setters come after the items because they set check marks on them. TRUE is the starting
  // value for each option until ReadIniSettings replaces it with the stored one.
  SetConfirmSetupChange(TRUE);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  SetConfirmInstrumentChange(TRUE);
#endif
  SetOverwriteWarning(TRUE);
  SetDataSetupWarning(TRUE);
#ifdef CASTFLOW_PLOTTING
  SetSortInputFiles(TRUE);
#endif
}

// Gives null when page 0 is of another type, so callers test the result before using it.
CFilePropPage* CModulePropSheet::GetFilePage() const { return dynamic_cast<CFilePropPage*>(GetPage(0)); }

BOOL CModulePropSheet::OnInitDialog() {
  // The base class goes first, since ArrangeButtons reads the places of the buttons that it sets
  // up.
  CPropertySheet::OnInitDialog();
  ArrangeButtons();
  SetIconFile(castflow::ModuleIconPath(m_IconId));
  // A start-up failure ends the sheet right after the message, before the minimize request is
  // looked at. An empty m_ErrorText falls back to the general sentence.
  if (m_Error) {
    const std::string text = m_ErrorText.empty() ? "This program must be shutdown." : m_ErrorText;
    MessageBox(this, text.c_str(), m_Caption.c_str(), MB_OK | MB_ICONERROR);
    EndDialog(0);
    return TRUE;
  }
  if (CFilePropPage* page = GetFilePage(); page != nullptr && page->m_Minimize) ShowMinimized();
  return TRUE;
}

void CModulePropSheet::ArrangeButtons() {
  // Apply goes; Cancel takes its place and OK moves to where Cancel was, a third of its
  // width further left; "Start Process" opens the row at the left edge of the pages.
  const Rect apply = GetButtonRect(ID_APPLY_NOW);
  // Both places are read before anything moves, because OK is placed from Cancel's old position
  // after Cancel has taken the one of Apply.
  const Rect cancel = GetButtonRect(IDCANCEL);
  ShowWindow(ID_APPLY_NOW, SW_HIDE);
  SetButtonRect(IDCANCEL, apply);
  // With Cancel at x 300 and 75 wide, OK goes to 300 - 25 = 275.
  SetButtonRect(IDOK, Rect{cancel.x - cancel.width / 3, cancel.y, cancel.width, cancel.height});
  // One and a half times the width of Apply, in whole numbers: 75 gives 112.
  AddButton(IDC_START_PROCESS, "Start Process", Rect{0, apply.y, apply.width * 3 / 2, apply.height});
}

void CModulePropSheet::EnableMenus(BOOL processing) {
  castflow::ui::MenuBar& menu = GetMenuBar();
  // The same item starts and stops, so it is not among those greyed below; otherwise a run could
  // not be stopped from the menu.
  menu.SetItemText(ID_START_STOP, processing ? "Stop &Process" : "Start &Process");
  for (int id : {ID_FILE_OPEN_SETUP, ID_FILE_SAVE_SETUP, ID_FILE_SAVE_SETUP_AS, ID_FILE_RESTORE_SETUP,
                 ID_FILE_DEFAULT_FILE_SETUP})
    menu.EnableItem(id, !processing);
  menu.EnableMenu(kOptionsMenu, !processing);
  menu.EnableMenu(kHelpMenu, !processing);
}

void CModulePropSheet::SetConfirmSetupChange(BOOL on) {
  m_ConfirmSetupChange = on ? TRUE : FALSE;
  GetMenuBar().CheckItem(ID_OPTION_CONFIRM_SETUP, on != 0);
  // Without the question, leaving saves: the Exit texts say so.
  GetMenuBar().SetItemText(ID_FILE_EXIT, on ? "E&xit" : "Save && E&xit");
  // The constructor reaches this through BuildMenus, when the OK button may not exist yet.
  if (HasControl(IDOK)) SetDlgItemText(IDOK, on ? "Exit" : "Save && Exit");
}

void CModulePropSheet::SetOverwriteWarning(BOOL on) {
  m_OverwriteWarning = on ? TRUE : FALSE;
  // The field is set even where the menu has no such item, so the check mark is guarded and the
  // option simply stays at its value.
  if (GetMenuBar().HasItem(ID_OPTION_OVERWRITE_WARNING)) GetMenuBar().CheckItem(ID_OPTION_OVERWRITE_WARNING, on != 0);
}

void CModulePropSheet::SetDataSetupWarning(BOOL on) {
  m_DataSetupWarning = on ? TRUE : FALSE;
  if (GetMenuBar().HasItem(ID_OPTION_DATA_SETUP_WARNING))
    GetMenuBar().CheckItem(ID_OPTION_DATA_SETUP_WARNING, on != 0);
}

#ifdef CASTFLOW_PLOTTING
void CModulePropSheet::SetSortInputFiles(BOOL on) {
  m_SortInputFiles = on ? TRUE : FALSE;
  GetMenuBar().CheckItem(ID_OPTION_SORT_INPUT_FILES, on != 0);
}
#endif

#ifdef CASTFLOW_INSTRUMENT_CONFIG
void CModulePropSheet::SetConfirmInstrumentChange(BOOL on) {
  m_ConfirmInstrumentChange = on ? TRUE : FALSE;
  GetMenuBar().CheckItem(ID_OPTION_CONFIRM_INSTRUMENT, on != 0);
}
#endif

// Flips the current field through the setter, which moves the check mark and any dependent texts
// with it. Nothing is written to the .ini file here.
void CModulePropSheet::ToggleOption(int id) {
  switch (id) {
    case ID_OPTION_CONFIRM_SETUP:
      SetConfirmSetupChange(!m_ConfirmSetupChange);
      break;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    case ID_OPTION_CONFIRM_INSTRUMENT:
      SetConfirmInstrumentChange(!m_ConfirmInstrumentChange);
      break;
#endif
    case ID_OPTION_OVERWRITE_WARNING:
      SetOverwriteWarning(!m_OverwriteWarning);
      break;
    case ID_OPTION_DATA_SETUP_WARNING:
      SetDataSetupWarning(!m_DataSetupWarning);
      break;
#ifdef CASTFLOW_PLOTTING
    case ID_OPTION_SORT_INPUT_FILES:
      SetSortInputFiles(!m_SortInputFiles);
      break;
#endif
    default:
      break;
  }
}

// Only the page in front is checked: if the Data Setup page (index 1) is not active or not yet
// created, the command may go on.
BOOL CModulePropSheet::CheckDataPage() {
  if (GetActiveIndex() != 1) return TRUE;
  CDynPropertyPage* page = GetPage(1);
  if (page == nullptr || !page->IsCreated()) return TRUE;
  // Runs the page's own check for being left, without leaving it. A UserException thrown by it
  // counts as a refusal and must not escape into the menu handling.
  try {
    return page->OnKillActive();
  } catch (const castflow::ui::UserException&) {
    return FALSE;
  }
}

// The setup commands click the File Setup page's own buttons, so menu and button share one path.
// Save, Save As and Default File Setup first pass CheckDataPage; if it refuses, nothing happens.
void CModulePropSheet::OnMenuCommand(int id) {
  CFilePropPage* page = GetFilePage();
  switch (id) {
    case ID_START_STOP:
      if (page != nullptr) SendMessage(page, WM_START_STOP, 0, 0);
      break;
    case ID_FILE_OPEN_SETUP:
      if (page != nullptr) page->ClickButton(IDC_SETUP_OPEN);
      break;
    case ID_FILE_SAVE_SETUP:
      if (page != nullptr && CheckDataPage()) page->ClickButton(IDC_SETUP_SAVE);
      break;
    case ID_FILE_SAVE_SETUP_AS:
      if (page != nullptr && CheckDataPage()) page->ClickButton(IDC_SETUP_SAVE_AS);
      break;
    case ID_FILE_RESTORE_SETUP:
      if (page != nullptr) page->ClickButton(IDC_SETUP_RESTORE);
      break;
    case ID_FILE_DEFAULT_FILE_SETUP:
      if (page != nullptr && CheckDataPage()) SendMessage(page, WM_DEFAULT_FILE_SETUP, 0, 0);
      break;
    case ID_FILE_DEFAULT_DATA_SETUP:
      if (page != nullptr) SendMessage(page, WM_DEFAULT_DATA_SETUP, 0, 0);
      break;
    case ID_FILE_EXIT:
      // Exit takes the same path as the OK button and the close box, so all three end the sheet
      // alike.
      PressButton(IDOK);
      break;
    // The option ids depend on the build: 33025 is the overwrite warning when plotting and the
    // instrument option otherwise, and 33026 is sorting or the overwrite warning. The labels must
    // therefore follow the same switch as the header. Where the instrument option is not compiled
    // in, ToggleOption ignores its id.
    case ID_OPTION_CONFIRM_SETUP:
#ifdef CASTFLOW_PLOTTING
    case ID_OPTION_SORT_INPUT_FILES:
#else
    case ID_OPTION_CONFIRM_INSTRUMENT:
#endif
    case ID_OPTION_OVERWRITE_WARNING:
    case ID_OPTION_DATA_SETUP_WARNING:
      ToggleOption(id);
      break;
    case ID_HELP_CONTENTS:
      castflow::ui::ShowHelpContents();
      break;
    case ID_HELP_TOPIC:
      castflow::ui::ShowHelpTopic(kSheetHelpTopic);
      break;
    case ID_HELP_ABOUT: {
      const std::string version = std::string("Version ") + castflow::kSuiteVersion;
      ShowAboutBox(m_IconId, m_Caption.c_str(), version.c_str(), castflow::kSuiteYear, this);
      break;
    }
    default:
      break;
  }
}

void CModulePropSheet::OnClicked(int id) {
  if (id == IDC_START_PROCESS) {
    // Posted and not sent, unlike the menu command: the click handler returns before the page acts
    // on the message.
    if (CFilePropPage* page = GetFilePage()) PostMessage(page, WM_START_STOP, 0, 0);
  }
}

// Without a File Setup page nothing can be running, so the sheet counts as waiting.
bool CModulePropSheet::IsWaitingForUser() {
  CFilePropPage* page = GetFilePage();
  return page == nullptr || !page->IsBusy();
}
