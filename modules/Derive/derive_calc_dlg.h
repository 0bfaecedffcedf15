// The dialog in which the user picks the derived variables: the variable tree offers
// what the first input file and the instrument configuration allow, and the parameters
// of slopes, average sound velocity, salt-water depth and theta anomaly are set with
// control 304. Acceleration and descent rate share one window, as do the two oxygens.
#pragma once

#include "framework/pages/calc_dlg.h"
#include "framework/pages/derived_setup_check.h"

class CDeriveCalcDlg : public CCalcDlg {
 public:
  CDeriveCalcDlg(CGridAssist& assist, const CBuildDlg& tmpl, CCalcArray& array, const SDerivedInputFacts& facts,
                 HWND owner = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void FillTree() override;
  void CheckForData(CCalc& calc) override;
  int SetDataButtonState(int index) override;
  void OnCalcAdded(CCalc& calc) override;
  void OnOK() override;

 private:
  // The shared object of a calc id (null for kinds without parameters) and its partner.
  CCalc* Shared(int calcId);
  CCalc* Partner(int calcId);

  SDerivedInputFacts m_Facts;
  CAccelerationCalc m_Acceleration;
  CAvgSoundVelocityCalc m_AvgSoundVelocity;
  CDescentRateCalc m_DescentRate;
  CDepthCalc m_Depth;
  COxBeckmanCalc m_OxBeckman;
  COxTDW_Calc m_OxTDW;
  CPotentialTempAnomalyCalc m_Anomaly;
};

// Runs the dialog on `array` ("Select Derived Variables"); IDOK when it was changed.
int DispDeriveCalcDlg(CCalcArray& array, const SDerivedInputFacts& facts, HWND owner = nullptr);
