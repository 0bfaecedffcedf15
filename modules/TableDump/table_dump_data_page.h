// The Data Setup page of the text output module: which files are written, the look of the
// table (labels, separator, Julian days, dates, first column, bad values) and its columns.
#pragma once

#include "framework/pages/data_setup_page.h"

class CTableDumpFilePage;
class CTableDumpPsu;

// Control ids.
constexpr int IDC_DUMP_LINES_LABEL = 201;
constexpr int IDC_DUMP_LABELS_LABEL = 202;
constexpr int IDC_DUMP_SEPARATOR_LABEL = 203;
constexpr int IDC_DUMP_JULIAN_LABEL = 204;
constexpr int IDC_DUMP_FIRST_NAME_LABEL = 205;
constexpr int IDC_DUMP_FIRST_VALUE_LABEL = 206;
constexpr int IDC_DUMP_BAD_VALUE_LABEL = 207;
constexpr int IDC_DUMP_ADD_FIRST = 301;
constexpr int IDC_DUMP_BAD_VALUE = 302;
constexpr int IDC_DUMP_SEPARATOR = 303;
constexpr int IDC_DUMP_DATA_FILE = 304;
constexpr int IDC_DUMP_EXCLUDE_BAD = 305;
constexpr int IDC_DUMP_FIRST_NAME = 306;
constexpr int IDC_DUMP_FIRST_VALUE = 307;
constexpr int IDC_DUMP_HEADER_FILE = 308;
constexpr int IDC_DUMP_JULIAN = 309;
constexpr int IDC_DUMP_LABELS = 310;
constexpr int IDC_DUMP_LINES = 311;
constexpr int IDC_DUMP_REPLACE_BAD = 312;
constexpr int IDC_DUMP_SELECT_VARIABLES = 313;
constexpr int IDC_DUMP_CONVERT_TIME = 314;

// Caption "Data Setup": the thirteen rows of the page, top down.
CBuildDlg BuildTableDumpDataTemplate();

class CTableDumpDataPage : public CDataSetupPage {
 public:
  explicit CTableDumpDataPage(CTableDumpFilePage* filePage);

  // Shows the module's setup and enables the controls that apply.
  void ShowFields();
  // Stores the fields into the module's setup; a bad entry shows its message and throws.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;

 private:
  CTableDumpPsu& Setup();
  void UpdateEnabling();

  CTableDumpFilePage* m_pDumpFilePage;
};
