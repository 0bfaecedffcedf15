// What every module object with the usual sheet has in common: it makes and owns its setup
// record, shows its File Setup and Data Setup pages (and the Header View page) in the
// module property sheet, and hands the worker a fresh engine record. A module then writes
// only its FillData and ProcessFile (and CheckInputFile when it reads other files):
//
//   class CLayerMean : public castflow::ModuleShell<CLayerMeanPsu, SLayerMeanData,
//                                                   CLayerMeanFilePage, CLayerMeanDataPage,
//                                                   castflow::SheetOptions::kWithoutDataSetupWarning> {
//     ...
//   };
#pragma once

#include <memory>

#include "framework/core/module_object.h"
#include "framework/pages/module_sheet_run.h"
#include "framework/pages/pages_built_hook.h"

namespace castflow {

// TPsu: the setup record; TData: the engine record; TFilePage and TDataPage: the pages,
// made as TFilePage(module, autoStart, minimized, batch) and TDataPage(&filePage).
// kHeaderView: false for modules whose inputs are not .cnv files.
template <class TPsu, class TData, class TFilePage, class TDataPage,
          SheetOptions kSheetOptions = SheetOptions::kWithDataSetupWarning, bool kHeaderView = true>
class ModuleShell : public CCastflow {
 public:
  ModuleShell() { m_pSetup = std::make_unique<TPsu>(); }

  BOOL Run(BOOL autoStart, BOOL minimized, BOOL batch) override {
    TFilePage file(this, autoStart, minimized, batch);
    TDataPage data(&file);
    PagesBuiltHook<TFilePage, TDataPage>::Notify(file, data);
    return RunModuleSheet(this, file, data, kSheetOptions, kHeaderView);
  }

  SModuleData* CreateData() override { return new TData; }

  TPsu& Setup() { return static_cast<TPsu&>(*m_pSetup); }

 protected:
  // FillBaseData, then the settings struct S that the setup and engine records both
  // derive from, in one assignment. Returns the record for what else the engine takes.
  template <class S>
  TData* FillSettings(SModuleData* data) {
    FillBaseData(data);
    auto* record = static_cast<TData*>(data);
    static_cast<S&>(*record) = Setup();
    return record;
  }
};

}  // namespace castflow
