// The modal window of every module: a property sheet with the File Setup page, the
// module's Data Setup page and (in most modules) the Header View page, a menu bar, a
// "Start Process" button and the warning options that the suite .ini file remembers per
// module.
#pragma once

#include <string>

#include "platform/ui/property_sheet.h"

class CFilePropPage;

// Menu command ids.
constexpr int ID_START_STOP = 32768;
constexpr int ID_FILE_OPEN_SETUP = 32769;
constexpr int ID_FILE_SAVE_SETUP = 32770;
constexpr int ID_FILE_SAVE_SETUP_AS = 32771;
constexpr int ID_FILE_RESTORE_SETUP = 32772;
constexpr int ID_FILE_DEFAULT_FILE_SETUP = 32773;
constexpr int ID_FILE_DEFAULT_DATA_SETUP = 32774;
constexpr int ID_FILE_EXIT = 32775;
constexpr int ID_OPTION_CONFIRM_SETUP = 33024;
#ifdef CASTFLOW_PLOTTING
// The plotting build: no instrument option, Sort Input Files after the overwrite warning.
constexpr int ID_OPTION_OVERWRITE_WARNING = 33025;
constexpr int ID_OPTION_SORT_INPUT_FILES = 33026;
#else
constexpr int ID_OPTION_CONFIRM_INSTRUMENT = 33025;
constexpr int ID_OPTION_OVERWRITE_WARNING = 33026;
#endif
constexpr int ID_OPTION_DATA_SETUP_WARNING = 33027;
constexpr int ID_HELP_CONTENTS = 57671;
constexpr int ID_HELP_TOPIC = 57670;
constexpr int ID_HELP_ABOUT = 57664;
// The sheet's "Start Process" button.
constexpr int IDC_START_PROCESS = 301;
// Help topic of the module sheets.
constexpr int kSheetHelpTopic = 2051;

namespace castflow {

// Which warning options a module's sheet offers (the framework build of the module).
enum class SheetOptions {
  kWithDataSetupWarning,     // LagShift, KernelSmooth, SpikeTrim, TableDump, TableLoad
  kWithoutDataSetupWarning,  // LayerMean, WallHeat, Buoyancy, HeaveCut, FlagPick
  kSplit,                    // Split: Confirm Program Setup Change only
};

}  // namespace castflow

class CModulePropSheet : public CPropertySheet {
 public:
  explicit CModulePropSheet(const char* caption,
                            castflow::SheetOptions options = castflow::SheetOptions::kWithDataSetupWarning);

  // "Start &Process" or "Stop &Process", the setup items greyed and the Options and Help
  // menus greyed while processing.
  void EnableMenus(BOOL processing);
  // Sets the option and its check mark; the setup option also renames Exit and OK.
  void SetConfirmSetupChange(BOOL on);
  void SetOverwriteWarning(BOOL on);
  void SetDataSetupWarning(BOOL on);
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  void SetConfirmInstrumentChange(BOOL on);
#endif
#ifdef CASTFLOW_PLOTTING
  void SetSortInputFiles(BOOL on);
#endif
  bool HasOverwriteOption() const;
  bool HasDataSetupWarningOption() const;

  // The File Setup page (page 0).
  CFilePropPage* GetFilePage() const;

  // ---- Fields ----
  std::string m_Caption;  // the module's display name
  std::string m_ErrorText;
  BOOL m_Error = FALSE;  // a File Setup page start-up failure: the sheet shows it and ends
  BOOL m_ConfirmSetupChange = TRUE;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  BOOL m_ConfirmInstrumentChange = TRUE;
#endif
  BOOL m_OverwriteWarning = TRUE;
  BOOL m_DataSetupWarning = TRUE;
#ifdef CASTFLOW_PLOTTING
  BOOL m_SortInputFiles = TRUE;  // chosen input files are put in name order
#endif
  int m_IconId = 131;

 protected:
  BOOL OnInitDialog() override;
  void OnMenuCommand(int id) override;
  void OnClicked(int id) override;
  // The close box takes the OK path, exactly as "E&xit".
  void OnSysClose() override { PressButton(IDOK); }
  bool IsWaitingForUser() override;

 private:
  void BuildMenus();
  void ArrangeButtons();
  // The Data Setup page's check before a command that needs its values; FALSE refuses.
  BOOL CheckDataPage();
  void ToggleOption(int id);

  castflow::SheetOptions options_;
};
