/*
 * Obtains class objects from shared libraries and decides when those libraries are loaded and
 * closed. A lookup follows the registration entry if there is one, and otherwise offers the class
 * to each candidate file through TryFile. Both ways share Load, which keeps one handle per library
 * in loaded_, and Ask, which makes the call. The search beside the programs also remembers which
 * file served a class and which files refused it; registered libraries bypass that memory. One
 * recursive mutex covers all of this state, and exceptions are turned into result codes at the
 * outer functions.
 */
#include "platform/com/class_libraries.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/com/class_registration.h"
#include "platform/com/elf_exports.h"
#include "platform/com/guid_text.h"
#include "platform/com/library_paths.h"
#include "platform/com/server_exports.h"

namespace castflow {
namespace {

namespace fs = std::filesystem;

// The function pointers point into the library's code and are dead after dlclose, so an entry must
// leave loaded_ together with its handle.
struct LoadedLibrary {
  void* handle = nullptr;
  DllGetClassObjectFunction get_class_object = nullptr;
  DllCanUnloadNowFunction can_unload_now = nullptr;  // without it the library stays loaded
};

// What identifies one version of a file: a rebuilt library is looked at afresh.
struct FileVersion {
  // Device and inode reveal a file replaced by a rename; size and modification time reveal one
  // rewritten in place.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const FileVersion&) const = default;
};

struct ScannedFile {
  FileVersion version;
  ElfExport exports = ElfExport::kNotLibrary;
  bool load_failed = false;
  std::set<std::string> refused;  // classes it answered CLASS_E_CLASSNOTAVAILABLE for
};

std::optional<FileVersion> VersionOf(const fs::path& path) {
  struct stat st;
  // stat follows symbolic links, so the version is that of the target, and a link pointed at
  // another file counts as a new version.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  FileVersion v;
  v.device = st.st_dev;
  v.inode = st.st_ino;
  v.size = st.st_size;
  v.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return v;
}

// True when `symbol` belongs to the library of `handle` itself, not to one it depends on.
bool DefinedIn(void* handle, void* symbol) {
  // dlsym on a handle also searches the library's dependencies. Comparing the link map of the
  // handle with that of the object holding the symbol tells the two cases apart.
  struct link_map* own = nullptr;
  struct link_map* holder = nullptr;
  Dl_info info{};
  if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 || own == nullptr) return false;
  if (dladdr1(symbol, &info, reinterpret_cast<void**>(&holder), RTLD_DL_LINKMAP) == 0) return false;
  return holder == own;
}

bool IsLibraryName(const std::string& name) {
  // More than six characters means at least one between "lib" and ".so": "lib.so" is refused, and
  // so is "libx.so.1" because of its ending.
  return name.size() > 6 && name.compare(0, 3, "lib") == 0 && name.compare(name.size() - 3, 3, ".so") == 0;
}

class ClassLibraries {
 public:
  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv, std::string& detail) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (std::optional<ClassRegistration> entry = FindClassRegistration(clsid)) {
      return FromRegisteredLibrary(*entry, riid, ppv, detail);
    }
    return FromLibrariesBesidePrograms(clsid, riid, ppv, detail);
  }

  void FreeUnused() {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    for (auto it = loaded_.begin(); it != loaded_.end();) {
      if (it->second.can_unload_now != nullptr && it->second.can_unload_now() == S_OK) {
        dlclose(it->second.handle);
        it = loaded_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  HRESULT FromRegisteredLibrary(const ClassRegistration& entry, REFIID riid, void** ppv, std::string& detail) {
    // Begins with a blank so that it can follow a path in a sentence; the load failure below
    // strips the blank to put the text in parentheses.
    const std::string where = " registered for class " + GuidToString(entry.clsid) + " in " + ClassRegistrationPath().string();
    if (!entry.library.is_absolute()) {
      detail = "The library \"" + entry.library.string() + "\"" + where + " is not an absolute path.";
      return CO_E_DLLNOTFOUND;
    }
    std::error_code ec;
    if (!fs::exists(entry.library, ec)) {
      detail = "The library " + entry.library.string() + where + " does not exist.";
      return CO_E_DLLNOTFOUND;
    }
    bool loaded_now = false;
    LoadedLibrary* library = Load(entry.library, detail, loaded_now);
    if (library == nullptr) {
      detail += " (" + where.substr(1) + ")";
      return CO_E_ERRORINDLL;
    }
    const HRESULT hr = Ask(*library, entry.clsid, riid, ppv);
    if (FAILED(hr)) {
      detail = entry.library.string() + " does not serve class " + GuidToString(entry.clsid) + ".";
      // Closes the library only if this call loaded it; one that was already open is left to
      // FreeUnused.
      if (loaded_now) CloseIfUnused(entry.library);
    }
    return hr;
  }

  HRESULT FromLibrariesBesidePrograms(REFCLSID clsid, REFIID riid, void** ppv, std::string& detail) {
    const std::string key = GuidToString(clsid);
    if (auto known = found_.find(key); known != found_.end()) {
      // The path is copied, and the entry below is erased by key, because the library asked in
      // between may re-enter this object and change found_.
      const fs::path path = known->second;
      HRESULT hr = CLASS_E_CLASSNOTAVAILABLE;
      if (TryFile(path, key, clsid, riid, ppv, hr)) return hr;
      // The remembered file no longer serves the class, so the full search runs again and can find
      // it in another library.
      found_.erase(key);
    }
    for (const fs::path& dir : ProgramDirectories()) {
      for (const fs::path& path : CandidateFiles(dir)) {
        HRESULT hr = CLASS_E_CLASSNOTAVAILABLE;
        // The first library that gives an answer other than CLASS_E_CLASSNOTAVAILABLE ends the
        // search, even if that answer is a failure such as E_NOINTERFACE.
        if (TryFile(path, key, clsid, riid, ppv, hr)) {
          found_[key] = path;
          return hr;
        }
      }
    }
    detail = "Class " + key + " is not in " + ClassRegistrationPath().string() +
             " and no library beside the programs serves it.";
    return REGDB_E_CLASSNOTREG;
  }

  // The lib*.so files of `dir`, in name order.
  static std::vector<fs::path> CandidateFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // An error ends the listing and keeps the names gathered so far; a folder that cannot be
    // opened gives an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (IsLibraryName(it->path().filename().string())) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes it repeatable which of two libraries serving
    // the same class is asked first.
    std::sort(files.begin(), files.end());
    return files;
  }

  // Asks the library `path` found beside the programs. True when it serves the class
  // (`hr` is then its answer, success or not); false when it does not or cannot be used.
  bool TryFile(const fs::path& path, const std::string& key, REFCLSID clsid, REFIID riid, void** ppv, HRESULT& hr) {
    std::optional<FileVersion> version = VersionOf(path);
    if (!version) return false;
    // A new path gets a blank entry whose zero version does not match a real file, so its exports
    // are read below. The reference stays valid if a nested lookup adds entries, since map nodes
    // do not move.
    ScannedFile& scanned = scanned_[path.string()];
    if (scanned.version != *version) {
      scanned = ScannedFile{};
      scanned.version = *version;
      scanned.exports = FindElfExport(path, kDllGetClassObjectName);
    }
    // When the exports could not be determined the file is still tried, because Load checks for
    // the function itself.
    if (scanned.exports != ElfExport::kExported && scanned.exports != ElfExport::kUnknown) return false;
    if (scanned.load_failed || scanned.refused.count(key) != 0) return false;
    std::string ignored;
    bool loaded_now = false;
    LoadedLibrary* library = Load(path, ignored, loaded_now);
    if (library == nullptr) {
      // Holds until the file's version changes, so a library that failed for want of a dependency
      // is not tried again when only the dependency appears.
      scanned.load_failed = true;
      return false;
    }
    hr = Ask(*library, clsid, riid, ppv);
    if (hr != CLASS_E_CLASSNOTAVAILABLE) return true;
    scanned.refused.insert(key);
    if (loaded_now) CloseIfUnused(path);
    return false;
  }

  // The loaded library `path`, loading it when needed; null with `detail` on failure.
  LoadedLibrary* Load(const fs::path& path, std::string& detail, bool& loaded_now) {
    loaded_now = false;
    std::error_code ec;
    // Resolving links gives a library reached under two names a single entry and handle.
    // CloseIfUnused must derive its key in the same way to find the entry.
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = path;
    const std::string key = canonical.string();
    if (auto it = loaded_.find(key); it != loaded_.end()) return &it->second;

    // Clears an earlier message, so that the one read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call. RTLD_LOCAL
    // keeps the exports, which have the same names in each module, from resolving symbols of other
    // libraries.
    void* handle = dlopen(key.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      detail = "Cannot load " + key + ": " + (why != nullptr ? why : "unknown loader error");
      return nullptr;
    }
    LoadedLibrary library;
    library.handle = handle;
    void* get = dlsym(handle, kDllGetClassObjectName);
    if (get == nullptr || !DefinedIn(handle, get)) {
      detail = key + " does not export " + kDllGetClassObjectName + ".";
      dlclose(handle);
      return nullptr;
    }
    library.get_class_object = reinterpret_cast<DllGetClassObjectFunction>(get);
    void* can_unload = dlsym(handle, kDllCanUnloadNowName);
    // An answer from a dependency's function would say nothing about this library's objects, so it
    // is ignored and the library stays loaded.
    if (can_unload != nullptr && DefinedIn(handle, can_unload)) {
      library.can_unload_now = reinterpret_cast<DllCanUnloadNowFunction>(can_unload);
    }
    loaded_now = true;
    // The pointer into the map stays valid while others are added, until this entry is erased.
    return &loaded_.emplace(key, library).first->second;
  }

  static HRESULT Ask(const LoadedLibrary& library, REFCLSID clsid, REFIID riid, void** ppv) {
    *ppv = nullptr;
    const HRESULT hr = library.get_class_object(clsid, riid, ppv);
    // Clears whatever a failing library left there, so the caller never gets a pointer along with
    // a failure.
    if (FAILED(hr)) *ppv = nullptr;
    return hr;
  }

  // Ends the life of the LoadedLibrary that Load returned, so callers must not use it afterwards.
  // An entry already gone is no error, as a nested call may have closed it.
  void CloseIfUnused(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) canonical = path;
    auto it = loaded_.find(canonical.string());
    if (it == loaded_.end()) return;
    if (it->second.can_unload_now != nullptr && it->second.can_unload_now() == S_OK) {
      dlclose(it->second.handle);
      loaded_.erase(it);
    }
  }

  // Held while a library is asked or closed, so that no thread unloads a library
  // another thread is about to call into. Recursive: a library may create objects of
  // other classes from its start-up code.
  std::recursive_mutex mutex_;
  std::map<std::string, LoadedLibrary> loaded_;   // by canonical path
  std::map<std::string, ScannedFile> scanned_;    // files beside the programs, by path
  std::map<std::string, fs::path> found_;         // class -> library beside the programs
};

ClassLibraries& Libraries() {
  static ClassLibraries* libraries = new ClassLibraries;  // never destroyed: loaded libraries outlive exit handlers
  return *libraries;
}

}  // namespace

HRESULT GetClassObjectFromLibraries(REFCLSID clsid, REFIID riid, void** ppv, std::string& detail) {
  try {
    return Libraries().GetClassObject(clsid, riid, ppv, detail);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

void FreeUnusedClassLibraries() {
  try {
    Libraries().FreeUnused();
  } catch (...) {
  }
}

}  // namespace castflow
