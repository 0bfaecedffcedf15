// The Data Setup page of the wild-point edit module: the two pass limits, the block
// length and the distance kept from the mean (checked when the page is left), whether
// scans marked bad are left out, and the button that chooses the edited variables.
#pragma once

#include "framework/pages/data_setup_page.h"

class CSpikeTrimFilePage;

constexpr int IDC_SPIKE_PASS_ONE_LABEL = 201;
constexpr int IDC_SPIKE_PASS_TWO_LABEL = 202;
constexpr int IDC_SPIKE_BLOCK_LABEL = 203;
constexpr int IDC_SPIKE_MIN_DELTA_LABEL = 204;
constexpr int IDC_SPIKE_EXCLUDE_BAD = 301;
constexpr int IDC_SPIKE_MIN_DELTA = 302;
constexpr int IDC_SPIKE_BLOCK = 303;
constexpr int IDC_SPIKE_SELECT_VARIABLES = 304;
constexpr int IDC_SPIKE_PASS_ONE = 305;
constexpr int IDC_SPIKE_PASS_TWO = 306;

CBuildDlg BuildSpikeTrimDataTemplate();

class CSpikeTrimDataPage : public CDataSetupPage {
 public:
  explicit CSpikeTrimDataPage(CSpikeTrimFilePage* filePage);

  // The setup's values in the edits and the check box; the button only with input files.
  void ShowFields();
  // Pass one and two greater than 0, scans per block greater than 0, the distance 0 or
  // more, each stored in turn; then the check box.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CSpikeTrimFilePage* m_pSpikeFilePage;
};
