// A module library with one creatable class, built only for the tests.
#include <atomic>

#include "platform/com/com_server.h"
#include "tests/com/test_interface.h"

namespace {

// Shared by all objects of this library; atomic because objects may be made and released on
// different threads.
std::atomic<int> g_live_objects{0};

class CComTestObject : public IComTestCounter {
 public:
  CComTestObject() { ++g_live_objects; }
  virtual ~CComTestObject() { --g_live_objects; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // Both ids yield the same pointer, so callers can compare IUnknown pointers to tell whether
    // they hold the same object.
    if (riid == IID_IUnknown || riid == IID_IComTestCounter) {
      *ppv = static_cast<IComTestCounter*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    // The count was copied to a local first, because refs_ is gone once the object is deleted.
    if (left == 0) delete this;
    return left;
  }
  int Increment() override { return ++counter_; }
  int LiveObjects() override { return g_live_objects; }

 private:
  // Starts at one: the creator already holds a reference and must release it.
  std::atomic<ULONG> refs_{1};
  int counter_ = 0;
};

const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CComTestObject>(CLSID_ComTestObject, kComTestProgId),
};

}  // namespace

CASTFLOW_COM_SERVER(kServedClasses)
