// The File Setup page of the bin averaging module: the working copy of the module's setup
// record, and the checks this module adds to every input selection. Input files must be
// sampled in time (interval unit "seconds"), and a selection must share the first file's
// variables and interval. The first file also decides which bin types the Data Setup
// page offers: pressure types need a pressure column, depth types a depth column.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/LayerMean/layer_mean_psu.h"

class CLayerMeanDataPage;

class CLayerMeanFilePage : public CDataLinkedFilePage<CLayerMeanPsu, CLayerMeanDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  // The check of the first input file; notes its pressure and depth columns.
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  // The framework's list check, plus the rule that every file has the first file's interval.
  int CheckInputFileList(const std::string& dir, CExStringArray& list) override;

  // What the first input file offers; both when there is no file to look at.
  BOOL HasPressure() const { return m_HasPressure; }
  BOOL HasDepth() const { return m_HasDepth; }

 private:
  BOOL m_HasPressure = TRUE;
  BOOL m_HasDepth = TRUE;
};

namespace castflow::layermean_module {

// Called by CLayerMean::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CLayerMeanFilePage, CLayerMeanDataPage>;

}  // namespace castflow::layermean_module
