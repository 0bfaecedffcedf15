// The four functions every module library exports with C linkage, as the class registry
// finds them with dlsym. Module libraries define them with CASTFLOW_COM_SERVER
// (com_server.h).
#pragma once

#include "platform/com/com_types.h"

namespace castflow {

inline constexpr const char* kDllGetClassObjectName = "DllGetClassObject";
inline constexpr const char* kDllCanUnloadNowName = "DllCanUnloadNow";
inline constexpr const char* kDllRegisterServerName = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServerName = "DllUnregisterServer";

// DllGetClassObject(rclsid, riid, ppv): the class object (factory) of a class the library
// serves; CLASS_E_CLASSNOTAVAILABLE for any other class.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
// DllCanUnloadNow(): S_OK when no object and no client lock is alive, else S_FALSE.
using DllCanUnloadNowFunction = HRESULT (*)();
// DllRegisterServer(), DllUnregisterServer(): edit the class registration file.
using DllRegisterFunction = HRESULT (*)();

}  // namespace castflow
