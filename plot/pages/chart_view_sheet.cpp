/*
 * Assembles the plotting module's property sheet, runs it modally and returns the completed flag
 * of its file page. The pages are owned by that one call and work on the module's setup, and the
 * others keep a link to the file page. The file page in turn learns its sibling pages before the
 * sheet opens, and an optional process-wide hook is called at that point. A separate entry reaches
 * the file page through the module's page link.
 */
#include "plot/pages/chart_view_sheet.h"

#include <array>
#include <memory>

#include "framework/core_ui/output_exists_dialog.h"
#include "framework/pages/header_prop_page.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/ui/ui_application.h"
#include "plot/pages/axis_page.h"
#include "plot/pages/chart_view_file_page.h"
#include "plot/pages/plot_setup_page.h"

namespace castflow::plot {
namespace {

// The Header View page of this sheet: Cancel while a run goes asks first, as on every
// other page of the sheet.
class CChartViewHeaderPage final : public CHeaderPropPage {
 public:
  CChartViewHeaderPage(CModulePsu* setup, CChartViewFilePage& file) : CHeaderPropPage(setup), file_(file) {}
  BOOL OnQueryCancel() override { return file_.QueryClose(); }

 private:
  CChartViewFilePage& file_;
};

// A function-local static is built on first use, so the hook can be set at any time, even during
// static initialization.
ChartViewPagesHook& PagesHook() {
  static ChartViewPagesHook hook;
  return hook;
}

}  // namespace

void SetChartViewPagesHook(ChartViewPagesHook hook) { PagesHook() = std::move(hook); }

BOOL RunChartViewSheet(CChartView* module, BOOL autoStart, BOOL minimized, BOOL batch) {
  ui::EnsureApplication();
  if (ui::HasDisplay()) InstallOutputExistsDialog();
  const std::string caption = module->GetDisplayName();
  // 1 to 5.
  CModulePropSheet sheet(caption.c_str(), SheetOptions::kWithoutDataSetupWarning);
  // Declared ahead of the pages that refer to it, so it is destroyed after them.
  CChartViewFilePage file(module, autoStart, minimized, batch);
  CPlotSetupPage plotSetup(&module->Setup(), &file);
  std::array<std::unique_ptr<CAxisPage>, CChartViewPsu::kAxisCount> axisPages;
  std::array<CAxisPage*, CChartViewPsu::kAxisCount> axisTable{};
  for (int k = 0; k < CChartViewPsu::kAxisCount; ++k) {
    axisPages[static_cast<std::size_t>(k)] = std::make_unique<CAxisPage>(&module->Setup(), &file, k);
    axisTable[static_cast<std::size_t>(k)] = axisPages[static_cast<std::size_t>(k)].get();
  }
  CChartViewHeaderPage header(module->m_pSetup.get(), file);
  file.SetPages(&plotSetup, axisTable);
  sheet.AddPage(&file);
  sheet.AddPage(&plotSetup);
  // The adding order fixes the sheet indexes: axis k lands at k + 2, as the file page's lookup
  // expects.
  for (CAxisPage* page : axisTable) sheet.AddPage(page);
  sheet.AddPage(&header);
  file.SetHeaderPage(&header);
  if (PagesHook()) PagesHook()(file, plotSetup);
  // 6.
  sheet.DoModal();
  // The header object is destroyed before the file page, which must not keep a pointer to it.
  file.SetHeaderPage(nullptr);
  return file.m_Completed;
}

void FinishRunWithoutReading(CChartView& module) {
  // Without a page link of this type the call does nothing.
  if (auto* page = dynamic_cast<CChartViewFilePage*>(module.GetPageLink())) page->FinishRunWithoutReading();
}

}  // namespace castflow::plot
