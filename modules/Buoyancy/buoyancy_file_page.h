// The File Setup page of the buoyancy module: the working copy of the module's setup
// record, the check that the first input file has pressure, temperature and salinity or
// conductivity, and the refusal to start without an output column.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/Buoyancy/buoyancy_psu.h"

class CBuoyancyDataPage;

class CBuoyancyFilePage : public CDataLinkedFilePage<CBuoyancyPsu, CBuoyancyDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;
};

namespace castflow::buoyancy_module {

// Called by CBuoyancy::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CBuoyancyFilePage, CBuoyancyDataPage>;

// Why the input file cannot be used ("Pressure data is missing", ...), or "" when it
// can. Throws castflow::ui::UserException after showing a damaged header.
std::string MissingInputData(const std::string& path);

}  // namespace castflow::buoyancy_module
