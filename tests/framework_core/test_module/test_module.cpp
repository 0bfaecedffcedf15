/*
 * Gives the framework a module whose behaviour a test picks through input files, setup values and
 * extra options. Run merges the caller's overrides into the setup record and hands control to a
 * CHeadlessSheet, which starts the worker and handles its messages. FillData copies the factor
 * from the record into the data struct, and ProcessFile adds the paths and calls the engine, which
 * works from that struct alone. The engine reports back through messages to the page and through
 * its return value.
 */
#include "tests/framework_core/test_module/test_module.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/core/xml_read_errors.h"
#include "platform/window/engine_messages.h"
#include "tests/framework_core/test_module/headless_sheet.h"

// ---- Setup record ----

CTestModulePsu& CTestModulePsu::operator=(const CTestModulePsu& other) {
  // The base assignment carries the common fields, LastProcessed included. A new setting has to be
  // added here and also in the copy constructor, operator==, ClearDataSetup, Serialize, Read and
  // Write.
  CModulePsu::operator=(other);
  Factor = other.Factor;
  return *this;
}

bool CTestModulePsu::operator==(const CTestModulePsu& other) const {
  return CModulePsu::operator==(other) && Factor == other.Factor;
}

void CTestModulePsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CTestModulePsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    // The explicit 32-bit types fix the stored width, and loading reads the same two values in the
    // same order.
    archive << std::int32_t{1} << std::int32_t{Factor};
    return;
  }
  std::int32_t version = 0, factor = 0;
  archive >> version;
  // The version is tested before the factor is read, so Factor keeps its old value when this
  // throws, although the base fields have been loaded by then.
  if (version != 1) throw castflow::OlderSetupVersion();
  archive >> factor;
  Factor = factor;
}

long CTestModulePsu::Read(TDWXML::CInputNode* node) {
  long result = CModulePsu::ReadXML(node);
  if (node == nullptr) return result;
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  // The data setup cannot do without its factor: a missing one makes the setup unusable.
  errors->Add(node->ReadElement("Factor", "value", Factor), 2, "Factor");
  // The collector's highest severity decides, not the base result: a missing factor, severity 2,
  // gives E_FAIL unless something of severity 3 was recorded too.
  return errors->GetResult();
}

long CTestModulePsu::Write(TDWXML::COutputNode* node) {
  // A negative factor stands for a module whose writer fails half-way.
  long result = CModulePsu::WriteXML(node);
  if (result == 0) result = Factor < 0 ? E_FAIL : node->WriteElement("Factor", "value", Factor);
  return result;
}

// ---- Module object ----

namespace {

// Options are split at white space, so a value cannot contain a blank. The first token that starts
// with the key wins: "test:stop_at=2" gives "2", and no match gives an empty string.
std::string OptionValue(const std::string& options, const std::string& key) {
  std::istringstream tokens(options);
  std::string token;
  while (tokens >> token)
    if (token.rfind(key, 0) == 0) return token.substr(key.size());
  return std::string();
}

}  // namespace

CTestModule::CTestModule() { m_pSetup = std::make_unique<CTestModulePsu>(); }

BOOL CTestModule::Run(BOOL autoStart, BOOL, BOOL batch) {
  // What the File Setup page does before a run, reduced to what the tests need.
  if (m_InputFileArray.GetSize() > 0) {
    // Directory and names are replaced together, because the names are relative to InputDir.
    // Without a list from the caller the record keeps both of its own.
    m_pSetup->InputDir = m_InputDir;
    m_pSetup->InputFileArray = m_InputFileArray;
  }
  if (!m_OutputDir.empty()) m_pSetup->OutputDir = m_OutputDir;
  if (!m_NameAppend.empty()) m_pSetup->NameAppend = m_NameAppend;
  if (!m_OutputFile.empty()) m_pSetup->OutputFile = m_OutputFile;
  // A batch run takes up the list where the record says it got to: LastProcessed 1 starts at index
  // 1, the second file.
  m_FirstIndex = batch ? m_pSetup->LastProcessed : 0;
  m_OverwriteWarning = autoStart ? 0 : 1;
  m_YesToAll = 0;

  const std::string stopAt = OptionValue(m_ExtraOptions, "test:stop_at=");
  // Without the option the stop index is -1, which matches no file. The option's value must be a
  // number, since std::stoi throws on other text.
  CHeadlessSheet sheet(this, batch != 0, stopAt.empty() ? -1 : std::stoi(stopAt),
                       OptionValue(m_ExtraOptions, "test:log="));
  return sheet.RunToEnd() ? TRUE : FALSE;
}

void CTestModule::FillData(SModuleData* data) {
  FillBaseData(data);
  // Both casts rely on this class alone choosing the types, in CreateData and in its constructor.
  static_cast<STestModuleData*>(data)->Factor = static_cast<CTestModulePsu*>(m_pSetup.get())->Factor;
}

int CTestModule::ProcessFile(SModuleData* data, int index) {
  // When no paths are taken the engine does not run, and the file counts as done, not as failed.
  if (!TakeFilePaths(data, index)) return 1;
  return DoTestEngine(static_cast<STestModuleData*>(data));
}

// ---- Fake engine ----

int DoTestEngine(STestModuleData* data) {
  std::ifstream in(data->InputPath);
  std::string command;
  std::getline(in, command);
  using namespace std::chrono_literals;
  if (command == "fail") {
    SendMessage(data->page, WM_PROCESS_ERROR, reinterpret_cast<WPARAM>("Bad data."));
    return 0;
  }
  std::string extra;
  if (command == "ask") {
    SendMessage(data->page, WM_PROCESS_QUESTION, reinterpret_cast<WPARAM>("Use the header?"));
    extra = " answer=" + std::to_string(data->answer->load());
  } else if (command == "slow") {
    SendMessage(data->page, WM_PROGRESS_RANGE, 0, 100);
    // 200 steps of 10 ms make the two seconds, and step / 2 moves the position from 0 to 99 within
    // the range of 100. The stop flag is read before each step.
    for (int step = 0; step < 200; ++step) {
      if (*data->stop != 0) return 1;  // stopped: the file ends early
      SendMessage(data->page, WM_PROGRESS_POS, static_cast<WPARAM>(step / 2));
      std::this_thread::sleep_for(10ms);
    }
  } else if (command == "hang") {
    std::this_thread::sleep_for(6s);
  }
  // The output is opened only after the work, so a failed or stopped file leaves an existing
  // output as it was.
  std::ofstream out(data->OutputPath, std::ios::trunc);
  // With no slash in the path, rfind returns npos and adding 1 wraps to 0, so the whole path is
  // the name.
  std::string name = data->InputPath.substr(data->InputPath.rfind('/') + 1);
  out << "processed " << name << " options=" << data->ExtraOptions << " factor=" << data->Factor << extra
      << "\n";
  return out.good() ? 1 : 0;
}
