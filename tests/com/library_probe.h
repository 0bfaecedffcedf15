// Looks at module libraries from the outside: whether one is loaded in this process, and
// calling one of its exports directly.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/com/com_types.h"

namespace castflow::test {

// The libraries the tests use, from the build.
inline std::filesystem::path TestServerPath() { return COM_TEST_SERVER_FILE; }
inline std::filesystem::path BrokenServerPath() { return COM_TEST_BROKEN_FILE; }
inline std::filesystem::path PlainLibraryPath() { return COM_PLAIN_LIBRARY_FILE; }

// True when the file is loaded in this process; leaves the load count as it was.
inline bool IsLoaded(const std::filesystem::path& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// Loads the library, calls its export `name` (an HRESULT function without arguments)
// and lets the library go again. E_UNEXPECTED when it cannot be loaded or lacks `name`.
inline HRESULT CallExport(const std::filesystem::path& library, const char* name) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return E_UNEXPECTED;
  auto function = reinterpret_cast<HRESULT (*)()>(dlsym(handle, name));
  const HRESULT hr = function != nullptr ? function() : E_UNEXPECTED;
  dlclose(handle);
  return hr;
}

}  // namespace castflow::test
