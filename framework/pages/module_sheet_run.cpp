#include "framework/pages/module_sheet_run.h"

#include "framework/pages/file_prop_page.h"
#include "framework/pages/header_prop_page.h"
#include "framework/core_ui/output_exists_dialog.h"
#include "platform/ui/ui_application.h"

namespace castflow {

BOOL RunModuleSheet(CCastflow* module, CFilePropPage& filePage, CDynPropertyPage& dataPage, SheetOptions options,
                    bool withHeaderView) {
  ui::EnsureApplication();
  // With a screen the worker asks about existing output in a window; without one the
  // question keeps its default answer, as every box does.
  if (ui::HasDisplay()) InstallOutputExistsDialog();
  const std::string caption = module->GetDisplayName();
  CModulePropSheet sheet(caption.c_str(), options);
  CHeaderPropPage header(module->m_pSetup.get());
  sheet.AddPage(&filePage);
  sheet.AddPage(&dataPage);
  if (withHeaderView) {
    sheet.AddPage(&header);
    filePage.SetHeaderPage(&header);
  }
  sheet.DoModal();
  filePage.SetHeaderPage(nullptr);
  return filePage.m_Completed;
}

}  // namespace castflow
