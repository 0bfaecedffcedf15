// A module library built only for the tests of the programs that start modules: it serves
// the class ids of the Filter module (id 9) and of the Raw Decode module (id 6), writes
// every interface call as one line to "module_calls.txt" in the settings directory, and
// behaves as its options ask:
//   an input pattern holding "refuse" is refused with a box;
//   extra options "fail=N" make Run report an incomplete run stopped at file index N.
#include <atomic>
#include <fstream>
#include <string>

#include "framework/core/process_module.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/com_server.h"
#include "platform/msgbox/message_box.h"
#include "platform/settings/settings_directory.h"

namespace {

void Record(const std::string& call) {
  std::ofstream log(castflow::SettingsDirectory() / "module_calls.txt", std::ios::app);
  log << call << '\n';
}

std::string Text(const char* text) { return text != nullptr ? text : "<null>"; }

template <int kModuleId>
class CRecordingModule : public IProcessModule {
 public:
  virtual ~CRecordingModule() = default;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IProcessModule) {
      *ppv = static_cast<IProcessModule*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  int GetModuleID() override { return kModuleId; }
  int Run(BOOL autoStart, BOOL minimized, BOOL batch) override {
    Record("Run " + std::to_string(autoStart) + " " + std::to_string(minimized) + " " + std::to_string(batch));
    const std::size_t fail = extra_.find("fail=");
    if (fail == std::string::npos) {
      last_processed_ = 0;
      return 1;
    }
    last_processed_ = std::stoi(extra_.substr(fail + 5));
    return 0;
  }
  int LoadProgramSetup(const char* path, BOOL fromCommandLine) override {
    Record("LoadProgramSetup " + Text(path) + " " + std::to_string(fromCommandLine));
    return 1;
  }
  int SetInstrumentPath(const char* path) override {
    Record("SetInstrumentPath " + Text(path));
    return 1;
  }
  int SetInputFiles(const char* pattern) override {
    Record("SetInputFiles " + Text(pattern));
    if (Text(pattern).find("refuse") == std::string::npos) return 1;
    MessageBox(nullptr, "The input files were refused.", "Recording Module", MB_OK | MB_ICONERROR);
    return 0;
  }
  int SetOutputDir(const char* dir) override {
    Record("SetOutputDir " + Text(dir));
    return 1;
  }
  void SetNameAppend(const char* text) override { Record("SetNameAppend " + Text(text)); }
  void SetOutputFile(const char* name) override { Record("SetOutputFile " + Text(name)); }
  void SetExtraOptions(const char* text) override {
    Record("SetExtraOptions " + Text(text));
    extra_ = Text(text);
  }
  int GetLastProcessed() override { return last_processed_; }
  void SetLastProcessed(int count) override {
    Record("SetLastProcessed " + std::to_string(count));
    last_processed_ = count;
  }

 private:
  std::atomic<ULONG> refs_{1};
  std::string extra_;
  int last_processed_ = 0;
};

const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CRecordingModule<9>>(MODULE_CLSIDS[9], "CRecordingFilter"),
    castflow::com_server::Serve<CRecordingModule<6>>(MODULE_CLSIDS[6], "CRecordingRawDecode"),
};

}  // namespace

CASTFLOW_COM_SERVER(kServedClasses)
