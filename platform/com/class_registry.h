// The class registry calls of clients: programs create module objects by class id, ask
// for an interface, and let unused module libraries go.
//
// Only servers inside the process exist (CLSCTX_INPROC_SERVER): module libraries loaded
// with dlopen. Where the library of a class is found is described in class_libraries.h:
// the registration file first, then the module libraries installed beside the programs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/com_types.h"

// Starts the class registry on the calling thread; counted, each call wants one
// CoUninitialize. S_OK the first time on a thread, S_FALSE after; E_INVALIDARG when
// `reserved` is not null.
HRESULT CoInitialize(void* reserved);

// Ends one CoInitialize of the calling thread. The last one in the process lets go of
// every module library that can be unloaded.
void CoUninitialize();

// Creates an object of `rclsid` and returns its interface `riid` in *ppv (null on
// failure). CO_E_NOTINITIALIZED before CoInitialize on this thread; REGDB_E_CLASSNOTREG
// when no library serves the class (or `clsctx` lacks CLSCTX_INPROC_SERVER);
// CO_E_DLLNOTFOUND / CO_E_ERRORINDLL when the registered library is missing or cannot
// be loaded (castflow::LastClassErrorDetail() says which and why); otherwise what the
// class factory answers, for example E_NOINTERFACE or CLASS_E_NOAGGREGATION.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* outer, std::uint32_t clsctx, REFIID riid, void** ppv);

// The class object (usually IClassFactory) of `rclsid`, with the results of
// CoCreateInstance. `server_info` must be null.
HRESULT CoGetClassObject(REFCLSID rclsid, std::uint32_t clsctx, void* server_info, REFIID riid, void** ppv);

// Unloads every module library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

namespace castflow {

// Why the last CoCreateInstance or CoGetClassObject of this thread failed, naming the
// library and giving the loader's message; empty after a success.
std::string LastClassErrorDetail();

}  // namespace castflow
