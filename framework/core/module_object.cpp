// Construction, reference counting and the default input-file check of the module object.
#include "framework/core/module_object.h"

#include <filesystem>

#include "framework/core/module_psu.h"
#include "framework/core/process_thread.h"
#include "framework/core/run_plan.h"
#include "platform/msgbox/message_box.h"

namespace {

// Gives an empty text on failure instead of throwing, so the constructor that calls it does not
// fail over a missing directory.
std::string CurrentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::string() : current.string();
}

}  // namespace

// The library lock of a live object is held by the class factory's wrapper (Serve<T>),
// which is compiled into the module library itself.
CCastflow::CCastflow() : m_InputFileArray(0, 10), m_StartDir(CurrentDirectory()) {}

// Any derived part is already destroyed when this body runs, which is why ExternalRelease waits
// before its delete. After that wait both pointers are empty and the call here returns at once.
CCastflow::~CCastflow() {
  WaitForWorkers();
}

void CCastflow::WaitForWorkers() {
  if (!m_pWorker && !m_pAbandonedWorker) return;
  // The flag must be up before the resets, so that a worker polling it sees the stop. With no
  // worker held, the early return leaves the flag as it was.
  m_Stop = 1;
  m_pWorker.reset();
  m_pAbandonedWorker.reset();
}

std::string CCastflow::GetDisplayName() { return castflow::GetModuleDisplayName(GetModuleID()); }

BOOL CCastflow::CheckInputFile(const char* name) { return CheckInputExtension(name, "cnv"); }

// Compares only the last extension, without its dot and in lower case, so `wanted` must be given
// that way. "a.CNV" becomes "cnv" and passes; "a.cnv.bak" gives "bak" and is refused, as is a null
// name.
BOOL CCastflow::CheckInputExtension(const char* name, const std::string& wanted) {
  std::string extension = std::filesystem::path(name != nullptr ? name : "").extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  // The cast keeps bytes above 127 from reaching tolower as negative values, for which its
  // behaviour is undefined.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == wanted) return TRUE;
  std::string text = "Must terminate the " + GetDisplayName() + " program.\nInput files must use a '." + wanted +
                     "' extension.";
  MessageBox(nullptr, text.c_str(), "Command Line Error, '/I' Option", MB_OK | MB_ICONERROR);
  return FALSE;
}

// ---- Reference counting and the interface part ----

HRESULT CCastflow::ExternalQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IProcessModule) {
    *ppv = static_cast<IProcessModule*>(&m_xProcessModule);
    // The reference added here belongs to the caller, who gives it back with Release.
    ExternalAddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG CCastflow::ExternalAddRef() { return ++m_RefCount; }

ULONG CCastflow::ExternalRelease() {
  // The count is kept in a local because no member may be read once the object has deleted itself.
  ULONG count = --m_RefCount;
  if (count == 0) {
    // The module's record and fields must outlive any worker still using them.
    WaitForWorkers();
    delete this;
  }
  return count;
}

// The embedded interface has no count of its own: AddRef and Release act on the owner, so the last
// Release destroys this object along with it.
HRESULT CCastflow::XProcessModule::QueryInterface(REFIID riid, void** ppv) {
  return m_pOwner->ExternalQueryInterface(riid, ppv);
}
ULONG CCastflow::XProcessModule::AddRef() { return m_pOwner->ExternalAddRef(); }
ULONG CCastflow::XProcessModule::Release() { return m_pOwner->ExternalRelease(); }
int CCastflow::XProcessModule::GetModuleID() { return m_pOwner->GetModuleID(); }
int CCastflow::XProcessModule::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  // Folds any nonzero BOOL to 1, so callers get exactly 0 or 1.
  return m_pOwner->Run(autoStart, minimized, batch) ? 1 : 0;
}
int CCastflow::XProcessModule::LoadProgramSetup(const char* path, BOOL fromCommandLine) {
  return m_pOwner->LoadProgramSetup(path, fromCommandLine);
}
int CCastflow::XProcessModule::SetInstrumentPath(const char* path) {
  return m_pOwner->SetInstrumentPath(path);
}
int CCastflow::XProcessModule::SetInputFiles(const char* pattern) {
  return m_pOwner->SetInputFiles(pattern);
}
int CCastflow::XProcessModule::SetOutputDir(const char* dir) { return m_pOwner->SetOutputDir(dir); }
void CCastflow::XProcessModule::SetNameAppend(const char* text) { m_pOwner->SetNameAppend(text); }
void CCastflow::XProcessModule::SetOutputFile(const char* name) { m_pOwner->SetOutputFile(name); }
void CCastflow::XProcessModule::SetExtraOptions(const char* text) { m_pOwner->SetExtraOptions(text); }
int CCastflow::XProcessModule::GetLastProcessed() { return m_pOwner->GetLastProcessed(); }
void CCastflow::XProcessModule::SetLastProcessed(int count) { m_pOwner->SetLastProcessed(count); }
