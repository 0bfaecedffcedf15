// The Data Setup page of the raw data converter: which scans are converted, the output
// format, which cast, which files are made, where bottle scan ranges come from, merging a
// separate header file, and the choice of output variables.
#pragma once

#include "framework/pages/data_setup_page.h"

class CRawDecodeFilePage;
class CRawDecodePsu;

// Control ids.
constexpr int IDC_RAW_SKIP_LABEL = 201;
constexpr int IDC_RAW_PROCESS_LABEL = 202;
constexpr int IDC_RAW_FORMAT_LABEL = 203;
constexpr int IDC_RAW_CAST_LABEL = 204;
constexpr int IDC_RAW_CREATE_LABEL = 205;
constexpr int IDC_RAW_SOURCE_LABEL = 206;
constexpr int IDC_RAW_OFFSET_LABEL = 207;
constexpr int IDC_RAW_DURATION_LABEL = 208;
constexpr int IDC_RAW_CREATE_FILE = 301;
constexpr int IDC_RAW_FROM_CAST = 302;
constexpr int IDC_RAW_MERGE_HEADER = 303;
constexpr int IDC_RAW_OUTPUT_FORMAT = 304;
constexpr int IDC_RAW_TO_END = 305;
constexpr int IDC_RAW_DURATION = 306;
constexpr int IDC_RAW_OFFSET = 307;
constexpr int IDC_RAW_SOURCE = 308;
constexpr int IDC_RAW_PROCESS = 309;
constexpr int IDC_RAW_SKIP = 310;
constexpr int IDC_RAW_SELECT_VARIABLES = 311;

// Caption "Data Setup": the check box, eight labelled rows, the merge check box and the
// variable button.
CBuildDlg BuildRawDecodeDataTemplate();

class CRawDecodeDataPage : public CDataSetupPage {
 public:
  explicit CRawDecodeDataPage(CRawDecodeFilePage* filePage);

  // Shows the module's setup.
  void ShowFields();
  // Stores the fields into the module's setup; a bad entry shows its message and throws.
  void ReadFields() override;

  BOOL OnInitDialog() override;

  // The offered entry the variable dialog showed last, kept while the sheet is open.
  int m_VariableDialogState = 0;

 protected:
  void OnClicked(int id) override;
  void OnSelChange(int id) override;

 private:
  CRawDecodePsu& Setup();
  // Button 311: the variable choice dialog on the setup's output variables.
  void ChooseVariables();
  // The bottle range rows only matter when a bottle file is made.
  void UpdateBottleRows();

  CRawDecodeFilePage* m_pRawFilePage;
};
