// The configuration dialog of an instrument: its settings, its sensor slots with type,
// ordinal, serial number and calibration date, and the calibration coefficients of the
// selected slot, one edit per named coefficient of the slot's set.
//
// The dialog works on a copy. OK checks every field (the edit readers show what is wrong
// and keep the dialog open), then the whole configuration, and only then copies the
// result into the configuration it was given; Cancel leaves that untouched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rigsetup/ctd.h"
#include "platform/ui/dyn_dlg.h"

namespace castflow {

// Control ids of the dialog, for the code that drives it.
enum InstrumentConfigDlgId {
  IDC_CON_PATH = 202,
  IDC_CON_MODEL = 204,
  IDC_CON_PRESSURE_TYPE = 301,
  IDC_CON_FIRST_SETTING = 310,   // one edit per numeric setting, in .con order
  IDC_CON_FIRST_FLAG = 340,      // one check box per flag, in .con order
  IDC_CON_MOORED = 359,          // Tarrow family only
  IDC_CON_SLOT = 360,
  IDC_CON_ADD_SLOT = 361,
  IDC_CON_REMOVE_SLOT = 362,
  IDC_CON_SENSOR_KIND = 363,
  IDC_CON_ORDINAL = 364,
  IDC_CON_SERIAL = 365,
  IDC_CON_CAL_DATE = 366,
  IDC_CON_NO_COEFFICIENTS = 367,
  IDC_CON_FIRST_COEFF = 370,     // coefficient edits; their labels are 100 less
};

class CInstrumentConfigDlg : public CDynDlg {
 public:
  // `ctd` is edited on OK only; `path` is the file it came from (empty: a new one).
  CInstrumentConfigDlg(CCTD& ctd, const std::string& path, HWND parent = nullptr);

  // The edit id of a numeric setting (.con key), 0 when the dialog has none.
  int SettingEditId(const std::string& key) const;
  // The check box id of a flag setting (.con key), 0 when the dialog has none.
  int FlagCheckId(const std::string& key) const;
  // The edit id of the selected slot's coefficient `key`, 0 when its set has none.
  int CoefficientEditId(const std::string& key) const;
  // The slot shown, -1 when there is none.
  int GetSelectedSlot() const { return m_Slot; }
  // The working copy (what OK would keep, once stored from the controls).
  const CCTD& Working() const { return *m_Work; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnClicked(int id) override;
  void OnSelChange(int id) override;

 private:
  struct Setting {
    int index;  // into the .con settings table
    int id;
  };

  void ShowSettings();
  void StoreSettings();
  void FillSlotList();
  std::string SlotText(int slot) const;
  void ShowSlot();
  // Reads the shown slot's texts and coefficients into the working copy; refuses (after
  // the edit reader's message) when a coefficient is not a number.
  void StoreSlot();
  // Stores the shown slot; on a refusal puts the list `id` back on `selection` first.
  void StoreSlotOrRevert(int id, int selection);
  void SelectSlot(int slot);
  void ChangeKind(int kindIndex);
  void ChangePressureType(int type);
  void AddSlot();
  void RemoveSlot();

  CCTD& m_CTD;
  std::unique_ptr<CCTD> m_Work;
  std::vector<Setting> m_Edits;
  std::vector<Setting> m_Flags;
  int m_CoefficientRows = 0;
  int m_Slot = -1;
};

// Runs the dialog; TRUE when the user accepted it (ctd then holds the result).
BOOL RunInstrumentConfigDialog(CCTD& ctd, const std::string& path, HWND parent = nullptr);

}  // namespace castflow
