/*
 * Supplies a module with just enough behaviour to drive the real sheet: Run builds both pages,
 * hands the first to the test hook and shows them, and ProcessFile writes a line that tests can
 * compare.
 */
#include "tests/framework_pages_con/con_test_module.h"

#include <fstream>

#include "framework/pages/module_sheet_run.h"

namespace castflow::test {
std::function<void(CConTestFilePage&)> g_OnConPagesBuilt;
}

// Accepts whatever input is chosen without opening it.
BOOL CConTestFilePage::OnInputFilesChanged(const std::string&) {
  m_InitialLoad = FALSE;
  return TRUE;
}

BOOL CConTestFilePage::CheckInstrumentConfig(int reason) {
  return m_Answer ? m_Answer(reason) : TRUE;
}

namespace {

CBuildDlg BuildDataPageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 201, "Nothing to set", t.FindExtent("Nothing to set") + 8, 12);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

CConTestDataPage::CConTestDataPage(CConTestFilePage* filePage) : CDataSetupPage(filePage, BuildDataPageTemplate()) {}

BOOL CConTestModule::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  // The file page comes first because the data page keeps to it by pointer; both end with this
  // call.
  CConTestFilePage file(this, autoStart, minimized, batch);
  CConTestDataPage data(&file);
  if (castflow::test::g_OnConPagesBuilt) castflow::test::g_OnConPagesBuilt(file);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

int CConTestModule::ProcessFile(SModuleData* data, int index) {
  // Without paths to take, nothing is written and the result is still 1; 0 is left for a failed
  // output stream.
  if (!TakeFilePaths(data, index)) return 1;
  std::ofstream out(data->OutputPath, std::ios::binary);
  out << "con=" << data->InstrumentPath << " match=" << data->InstrumentMatch;
  return out ? 1 : 0;
}
