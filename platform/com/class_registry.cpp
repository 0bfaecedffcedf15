/*
 * Implements the client calls that count initializations, create objects by class id and let
 * unused libraries go. Both creation calls clear the thread's error text, run the same checks and
 * pass that text to GetClassObjectFromLibraries. The per-thread count decides whether a thread may
 * create objects, while the process-wide count decides when the last CoUninitialize frees
 * libraries.
 */
#include "platform/com/class_registry.h"

#include <atomic>

#include "platform/com/class_libraries.h"

namespace {

thread_local int t_initialize_count = 0;
std::atomic<int> g_process_initialize_count{0};
thread_local std::string t_error_detail;

// The checks both creation calls share; S_OK when the lookup may go on.
HRESULT CheckCreationCall(std::uint32_t clsctx, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (t_initialize_count == 0) return CO_E_NOTINITIALIZED;
  if ((clsctx & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
  return S_OK;
}

}  // namespace

HRESULT CoInitialize(void* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  ++t_initialize_count;
  g_process_initialize_count.fetch_add(1);
  return t_initialize_count == 1 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  // An unmatched call stops here, so it cannot use up an initialization that another thread still
  // holds in the process count.
  if (t_initialize_count == 0) return;
  --t_initialize_count;
  // fetch_sub returns the value before the subtraction, so 1 means the count has just reached 0.
  if (g_process_initialize_count.fetch_sub(1) == 1) castflow::FreeUnusedClassLibraries();
}

HRESULT CoGetClassObject(REFCLSID rclsid, std::uint32_t clsctx, void* server_info, REFIID riid, void** ppv) {
  t_error_detail.clear();
  HRESULT hr = CheckCreationCall(clsctx, ppv);
  if (FAILED(hr)) return hr;
  if (server_info != nullptr) return E_INVALIDARG;
  return castflow::GetClassObjectFromLibraries(rclsid, riid, ppv, t_error_detail);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, std::uint32_t clsctx, REFIID riid, void** ppv) {
  t_error_detail.clear();
  HRESULT hr = CheckCreationCall(clsctx, ppv);
  if (FAILED(hr)) return hr;
  IClassFactory* factory = nullptr;
  hr = castflow::GetClassObjectFromLibraries(rclsid, IID_IClassFactory, reinterpret_cast<void**>(&factory), t_error_detail);
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(outer, riid, ppv);
  // Gives back the reference the lookup returned, whether or not CreateInstance succeeded.
  factory->Release();
  if (FAILED(hr) && ppv != nullptr) *ppv = nullptr;
  return hr;
}

void CoFreeUnusedLibraries() { castflow::FreeUnusedClassLibraries(); }

namespace castflow {

std::string LastClassErrorDetail() { return t_error_detail; }

}  // namespace castflow
