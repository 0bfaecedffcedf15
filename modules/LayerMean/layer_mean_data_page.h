// The Data Setup page of the bin averaging module: bin type and size, the number of scans
// per bin, marked scans, scans to skip, which cast, and the surface bin.
#pragma once

#include "framework/pages/data_setup_page.h"

class CLayerMeanFilePage;
class CLayerMeanPsu;

// Control ids.
constexpr int IDC_BIN_TYPE_LABEL = 201;
constexpr int IDC_BIN_SIZE_LABEL = 202;
constexpr int IDC_SKIP_LABEL = 203;
constexpr int IDC_CAST_LABEL = 204;
constexpr int IDC_SURFACE_MIN_LABEL = 205;
constexpr int IDC_SURFACE_MAX_LABEL = 206;
constexpr int IDC_SURFACE_VALUE_LABEL = 207;
constexpr int IDC_BIN_SIZE = 301;
constexpr int IDC_BIN_TYPE = 302;
constexpr int IDC_CAST = 303;
constexpr int IDC_EXCLUDE_BAD = 304;
constexpr int IDC_NUMBER_SCANS = 305;
constexpr int IDC_SURFACE_BIN = 306;
constexpr int IDC_SKIP = 307;
constexpr int IDC_SURFACE_MAX = 308;
constexpr int IDC_SURFACE_MIN = 309;
constexpr int IDC_SURFACE_VALUE = 310;

// Caption "Data Setup": one row per setting, each a label with its control to its right.
CBuildDlg BuildLayerMeanDataTemplate();

class CLayerMeanDataPage : public CDataSetupPage {
 public:
  explicit CLayerMeanDataPage(CLayerMeanFilePage* filePage);

  // Shows the module's setup; the bin types follow the columns of the first input file.
  void ShowFields();
  // Stores the fields into the module's setup; a bad entry shows its message and throws.
  void ReadFields() override;

  BOOL OnInitDialog() override;

 protected:
  void OnClicked(int id) override;
  void OnSelChange(int id) override;

 private:
  CLayerMeanPsu& Setup();
  // The bin type of the selected list entry (its index in the name table), or -1.
  int SelectedBinType() const;
  // "Include surface bin" only for the types that bin by pressure or depth; the surface
  // values only while it is checked.
  void UpdateSurfaceRow();

  CLayerMeanFilePage* m_pLayerFilePage;
};
