// The module libraries this process has loaded, and the search for the library that
// serves a class. Used by the class registry calls (class_registry.h).
//
// Where a class is looked for, in this order:
//  1. The registration file (class_registration.h), read afresh on every lookup. An entry
//     is final: a library that is missing gives CO_E_DLLNOTFOUND, one that cannot be
//     loaded or does not export DllGetClassObject gives CO_E_ERRORINDLL, and what the
//     library answers is the answer.
//  2. Beside the programs (library_paths.h: the folder of the running program, then the
//     folder of the class registry library): every file named lib*.so, in name order,
//     whose dynamic symbols export DllGetClassObject is loaded (RTLD_LOCAL) and asked.
//     A library that does not serve the class is closed again unless it still has live
//     objects. What each file answered is remembered for the life of the process, per
//     file version, so a class that nobody serves costs a folder listing the next time.
//  3. Otherwise REGDB_E_CLASSNOTREG.
#pragma once

#include <string>

#include "platform/com/com_types.h"

namespace castflow {

// The class object `riid` of `clsid` from the library that serves it. On failure
// `detail` says which library failed and why (the loader's own message included).
HRESULT GetClassObjectFromLibraries(REFCLSID clsid, REFIID riid, void** ppv, std::string& detail);

// Closes every loaded module library whose DllCanUnloadNow answers S_OK.
void FreeUnusedClassLibraries();

}  // namespace castflow
