// The server side of the class registry, compiled into every module library.
//
// A module library lists the classes it serves and places the macro once, in one of its
// source files:
//
//   static const castflow::com_server::ServedClass kServedClasses[] = {
//       castflow::com_server::Serve<CLayerMean>(MODULE_CLSIDS[3], "CLayerMean"),
//   };
//   CASTFLOW_COM_SERVER(kServedClasses)
//
// The macro defines the four entry points with C linkage (DllGetClassObject,
// DllCanUnloadNow, DllRegisterServer, DllUnregisterServer) and the library's application
// lock, held from load to unload. Every class factory and every object made through
// Serve<T> holds one more lock of this library while it lives; LockServer(TRUE) takes
// one for the client. DllCanUnloadNow answers S_OK only when nothing but the
// application lock is left.
//
// A served class T is created with `new` and its default constructor; it starts with a
// reference count of 1, which the factory gives up after asking it for the wanted
// interface, deletes itself in its last Release and has a virtual destructor. It offers
// either QueryInterface/Release or, as the module object does, ExternalQueryInterface/
// ExternalRelease.
//
// Everything here has hidden visibility: each library that includes this header gets its
// own lock counter, bound inside that library, even when several module libraries are
// loaded at once. Objects therefore take their lock through Serve<T>, which is compiled
// into the module library, not through code of a shared library.
#pragma once

#include <atomic>
#include <new>
#include <span>
#include <type_traits>

#include "platform/com/class_registration.h"
#include "platform/com/com_types.h"
#include "platform/com/library_paths.h"
#include "platform/com/server_exports.h"

namespace castflow {
namespace com_server __attribute__((visibility("hidden"))) {

// A count of locks on one library.
class ServerLocks {
 public:
  void Lock() { count_.fetch_add(1, std::memory_order_acq_rel); }
  void Unlock() { count_.fetch_sub(1, std::memory_order_acq_rel); }
  long Count() const { return count_.load(std::memory_order_acquire); }

 private:
  std::atomic<long> count_{0};
};

// This library's locks: the application lock, live factories and objects, client locks.
inline ServerLocks g_library_locks;
// The part of g_library_locks taken by LockServer(TRUE), so that an unmatched
// LockServer(FALSE) cannot release a lock it does not own.
inline std::atomic<long> g_client_locks{0};

inline ServerLocks& ThisLibraryLocks() { return g_library_locks; }

// Holds one lock of this library for as long as it lives.
class ServerLockHolder {
 public:
  ServerLockHolder() { ThisLibraryLocks().Lock(); }
  ~ServerLockHolder() { ThisLibraryLocks().Unlock(); }
  ServerLockHolder(const ServerLockHolder&) = delete;
  ServerLockHolder& operator=(const ServerLockHolder&) = delete;
};

// The library's own lock, from load to unload; it does not keep the library loaded.
using ApplicationLock = ServerLockHolder;
inline constexpr long kApplicationLocks = 1;

// One class the library serves.
struct ServedClass {
  const CLSID* clsid;
  const char* prog_id;
  HRESULT (*create_instance)(IUnknown* outer, REFIID riid, void** ppv);
};

// A served object: the lock is a base constructed before T and destroyed after it, so the
// library stays locked until the object is wholly gone.
template <class T>
class Served final : private ServerLockHolder, public T {
 public:
  Served() = default;
};

template <class T>
HRESULT QueryServed(T* object, REFIID riid, void** ppv) {
  if constexpr (requires { object->ExternalQueryInterface(riid, ppv); }) {
    return object->ExternalQueryInterface(riid, ppv);
  } else {
    return object->QueryInterface(riid, ppv);
  }
}

template <class T>
void ReleaseServed(T* object) {
  if constexpr (requires { object->ExternalRelease(); }) {
    object->ExternalRelease();
  } else {
    object->Release();
  }
}

template <class T>
HRESULT CreateServed(IUnknown* outer, REFIID riid, void** ppv) {
  static_assert(std::has_virtual_destructor_v<T>, "a served class is deleted by its Release: give it a virtual destructor");
  static_assert(!std::is_final_v<T>, "a served class is derived from to hold its library lock");
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  T* object = nullptr;
  try {
    object = new Served<T>();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
  const HRESULT hr = QueryServed(object, riid, ppv);
  ReleaseServed(object);  // the creation reference; an object nobody asked for is deleted here
  return hr;
}

template <class T>
constexpr ServedClass Serve(const CLSID& clsid, const char* prog_id) {
  return ServedClass{&clsid, prog_id, &CreateServed<T>};
}

// The class object of one served class.
class ClassFactory final : public IClassFactory {
 public:
  explicit ClassFactory(const ServedClass& served) : served_(served) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_acq_rel) + 1; }
  ULONG Release() override {
    const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    return served_.create_instance(outer, riid, ppv);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) {
      g_client_locks.fetch_add(1, std::memory_order_acq_rel);
      ThisLibraryLocks().Lock();
      return S_OK;
    }
    long held = g_client_locks.load(std::memory_order_acquire);
    do {
      if (held <= 0) return E_UNEXPECTED;  // no LockServer(TRUE) to match
    } while (!g_client_locks.compare_exchange_weak(held, held - 1, std::memory_order_acq_rel));
    ThisLibraryLocks().Unlock();
    return S_OK;
  }

 private:
  ~ClassFactory() = default;
  const ServedClass& served_;
  ServerLockHolder lock_;
  std::atomic<ULONG> refs_{1};
};

inline HRESULT GetClassObject(std::span<const ServedClass> classes, REFCLSID rclsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  for (const ServedClass& served : classes) {
    if (*served.clsid != rclsid) continue;
    ClassFactory* factory = new (std::nothrow) ClassFactory(served);
    if (factory == nullptr) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

inline HRESULT CanUnloadNow() { return ThisLibraryLocks().Count() <= kApplicationLocks ? S_OK : S_FALSE; }

// Records every served class with this library's own path (the file that holds `anchor`).
inline HRESULT RegisterServer(std::span<const ServedClass> classes, const void* anchor) {
  try {
    const std::filesystem::path library = LibraryPathOf(anchor);
    if (library.empty()) return SELFREG_E_CLASS;
    HRESULT result = S_OK;
    for (const ServedClass& served : classes) {
      if (FAILED(RegisterClassServer(*served.clsid, served.prog_id, library))) result = SELFREG_E_CLASS;
    }
    return result;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

// S_OK when every served class had an entry that is now removed, else E_FAIL.
inline HRESULT UnregisterServer(std::span<const ServedClass> classes) {
  try {
    HRESULT result = S_OK;
    for (const ServedClass& served : classes) {
      if (UnregisterClassServer(*served.clsid) != S_OK) result = E_FAIL;
    }
    return result;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace com_server
}  // namespace castflow

// Defines the library's application lock and its four entry points; place it once per
// module library, after the table of served classes.
#define CASTFLOW_COM_SERVER(served_classes)                                                                   \
  static ::castflow::com_server::ApplicationLock castflow_com_application_lock;                               \
  extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid,    \
                                                                              void** ppv) {                   \
    return ::castflow::com_server::GetClassObject(served_classes, rclsid, riid, ppv);                         \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {                               \
    return ::castflow::com_server::CanUnloadNow();                                                            \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {                             \
    return ::castflow::com_server::RegisterServer(served_classes, &castflow_com_application_lock);           \
  }                                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {                           \
    return ::castflow::com_server::UnregisterServer(served_classes);                                          \
  }
