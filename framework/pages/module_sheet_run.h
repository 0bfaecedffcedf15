// What a module's CCastflow::Run does: the module property sheet with the File Setup
// page, the module's Data Setup page and (in most modules) the Header View page, shown
// modally on the caller's thread. A module's Run is then
//
//   BOOL CLayerMean::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
//     CLayerMeanFilePage file(this, autoStart, minimized, batch);
//     CLayerMeanDataPage data(&file);
//     return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning);
//   }
#pragma once

#include "framework/core/module_object.h"
#include "framework/pages/module_prop_sheet.h"

class CFilePropPage;

namespace castflow {

// Builds and runs the sheet; the File Setup page's completed flag (1 when the last run
// completed). Without withHeaderView the sheet has no Header View page (modules whose
// inputs are not .cnv files).
BOOL RunModuleSheet(CCastflow* module, CFilePropPage& filePage, CDynPropertyPage& dataPage,
                    SheetOptions options = SheetOptions::kWithDataSetupWarning, bool withHeaderView = true);

}  // namespace castflow
