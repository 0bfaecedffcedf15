/*
 * Implements a small module whose one setting, Factor, travels from the setup file through the
 * setup record and the data page's edit to the engine's output. Run builds the file page and then
 * the data page, which registers itself with the file page so that a refresh can reach its edit.
 * For processing, FillData copies Factor into the job data, ProcessFile adds the file paths, and
 * the engine reports to the page through window messages. Marker texts in the input file choose
 * the engine's behaviour, so a test steers the outcome by what it writes.
 */
#include "tests/framework_pages/test_module/pages_test_module.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/core/xml_read_errors.h"
#include "framework/pages/module_sheet_run.h"
#include "platform/ui/edit_readers.h"
#include "platform/window/engine_messages.h"

namespace castflow::test {
std::function<void(CPagesTestFilePage&, CPagesTestDataPage&)> g_OnPagesBuilt;
}

// ---- Setup record ----

long CPagesTestPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  // The base class is given the node before this null check, so its part of the read has run even
  // when Factor is skipped.
  if (node == nullptr) return CXmlReadErrors::GetInstance()->GetResult();
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  errors->Add(node->ReadElement("Factor", "value", Factor), 1, "Factor");
  return errors->GetResult();
}

long CPagesTestPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  // Factor is written only after the base part succeeded; otherwise the base's error code is
  // returned unchanged.
  if (result == 0) result = node->WriteElement("Factor", "value", Factor);
  return result;
}

// ---- Pages ----

BOOL CPagesTestFilePage::OnInputFilesChanged(const std::string&) {
  // Accepts whatever inputs are chosen and counts the calls, so a test can tell how often the
  // check ran.
  m_InitialLoad = FALSE;
  ++m_InputChecks;
  return TRUE;
}

void CPagesTestFilePage::RefreshDataPage() {
  if (m_pDataPage != nullptr) m_pDataPage->ShowFields();
}

namespace {

CBuildDlg BuildDataPageTemplate() {
  CBuildDlg t;
  t.SetDlg(STYLE_PAGE, "Data Setup");
  t.SetControl(STYLE_LABEL, CLASS_STATIC, 201, "Factor", t.FindExtent("Factor") + 8, 12);
  t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "", 48, 12);
  t.PosRight(301, 201, 0);
  t.SetMargins(8, 6);
  return t;
}

}  // namespace

CPagesTestDataPage::CPagesTestDataPage(CPagesTestFilePage* filePage)
    : CDataSetupPage(filePage, BuildDataPageTemplate()) {
  filePage->m_pDataPage = this;
}

BOOL CPagesTestDataPage::OnInitDialog() {
  ShowFields();
  return TRUE;
}

void CPagesTestDataPage::ShowFields() {
  // A refresh may come before the page has been created, when there is no edit to fill. Nothing is
  // lost, since OnInitDialog shows the current value later.
  if (IsCreated()) IntToEdit(static_cast<CPagesTestFilePage*>(m_pFilePage)->Setup().Factor, this, 301);
}

void CPagesTestDataPage::ReadFields() {
  // The limit itself is refused: 0 and -2 fail, 1 passes.
  EditToIntTest(this, 301, static_cast<CPagesTestFilePage*>(m_pFilePage)->Setup().Factor, "Factor", TEST_GREATER, 0);
}

// ---- Module object ----

BOOL CPagesTestModule::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  // Both pages live on this stack frame, so pointers a test keeps from the hook are valid only
  // until Run returns. The data page needs the file page in its constructor and is destroyed
  // before it.
  CPagesTestFilePage file(this, autoStart, minimized, batch);
  CPagesTestDataPage data(&file);
  if (castflow::test::g_OnPagesBuilt) castflow::test::g_OnPagesBuilt(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithDataSetupWarning);
}

void CPagesTestModule::FillData(SModuleData* data) {
  FillBaseData(data);
  // The cast relies on CreateData, which allocates an SPagesTestData.
  static_cast<SPagesTestData*>(data)->Factor = Setup().Factor;
}

int CPagesTestModule::ProcessFile(SModuleData* data, int index) {
  if (!TakeFilePaths(data, index)) return 1;
  return DoPagesTestEngine(static_cast<SPagesTestData*>(data));
}

// ---- Fake engine ----

int DoPagesTestEngine(SPagesTestData* data) {
  std::ifstream in(data->InputPath, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string text = content.str();
  SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
  // Markers are searched in the whole text and the first match in this order wins.
  if (text.find("* engine: fail") != std::string::npos) {
    SendMessage(data->page, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>("Bad data."), 0);
    return 0;
  }
  if (text.find("* engine: ask") != std::string::npos) {
    SendMessage(data->page, WM_PROCESS_QUESTION, reinterpret_cast<WPARAM>("Use the header?"), 0);
    std::ofstream out(data->OutputPath, std::ios::binary);
    // The answer is loaded after SendMessage has returned, so the page must have filled the slot
    // by then.
    out << "answer=" << data->answer->load();
    return out ? 1 : 0;
  }
  if (text.find("* engine: unfinished when stopped") != std::string::npos) {
    // As an engine stopped before its output is complete (a pre-pass over the cast): the
    // stop ends the file as not done.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (*data->stop == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A stop gives 0, running out the five seconds gives 1. The slow marker below returns 1 in
    // both cases.
    return *data->stop != 0 ? 0 : 1;
  }
  if (text.find("* engine: slow") != std::string::npos) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (*data->stop == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 1;
  }
  // Unlike the markers above, this one does not return: the notice is followed by the ordinary
  // output.
  if (text.find("* engine: note") != std::string::npos)
    SendMessage(data->page, WM_PROCESS_NOTICE, reinterpret_cast<WPARAM>("An earlier output was removed."), 0);
  std::ofstream out(data->OutputPath, std::ios::binary);
  // For /d/a.cnv the last slash is at index 2, so the name starts at 3. Without a slash, npos + 1
  // wraps to 0 and the whole path is kept.
  out << "processed " << data->InputPath.substr(data->InputPath.find_last_of('/') + 1) << " factor=" << data->Factor;
  SendMessage(data->page, WM_PROGRESS_POS, 100, 0);
  return out ? 1 : 0;
}
