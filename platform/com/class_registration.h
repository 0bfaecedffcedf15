// The class registration file: which library serves which class.
//
// "CastflowClasses.txt" in the settings directory (castflow::SettingsDirectory()) holds
// one class per line, three fields separated by a tab:
//
//   {CLSID}<TAB>ProgID<TAB>/absolute/path/of/libModule.so
//
// The CLSID is in the braced text form of guid_text.h; the ProgID names the class (for
// example "CLayerMean") and may be empty; the library path runs to the end of the line.
// Lines beginning with '#', blank lines and lines that do not parse are ignored by the
// lookup and kept as they are when the file is rewritten. When a CLSID appears on more
// than one line the first line counts.
//
// The file is read afresh on every lookup. Changes (DllRegisterServer and
// DllUnregisterServer of each module library) take an exclusive flock on
// "CastflowClasses.lock" beside it, write the new content to a temporary file and rename
// it over the old one, so module libraries and programs registering at the same time
// lose no entry and a reader never sees a half-written file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_types.h"

namespace castflow {

inline constexpr const char* kClassRegistrationName = "CastflowClasses.txt";
inline constexpr const char* kClassRegistrationLockName = "CastflowClasses.lock";

struct ClassRegistration {
  CLSID clsid{};
  std::string prog_id;
  std::filesystem::path library;
};

// The registration file in the settings directory; empty when there is no settings directory.
std::filesystem::path ClassRegistrationPath();

// Every well-formed entry, in file order; empty when the file is missing or unreadable.
std::vector<ClassRegistration> ReadClassRegistrations();

// The first entry of `clsid`, if any.
std::optional<ClassRegistration> FindClassRegistration(REFCLSID clsid);

// Records that `library` serves `clsid` under `prog_id`, replacing any earlier entry of the
// CLSID. S_OK; E_INVALIDARG when the ProgID holds a tab or a line break or the path a line
// break, or the path is not absolute; E_FAIL when the file cannot be read or written.
HRESULT RegisterClassServer(REFCLSID clsid, std::string_view prog_id, const std::filesystem::path& library);

// Removes every entry of `clsid`. S_OK when one was removed, S_FALSE when there was none,
// E_FAIL when the file cannot be read or written.
HRESULT UnregisterClassServer(REFCLSID clsid);

}  // namespace castflow
