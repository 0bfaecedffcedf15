/*
 * Keeps the table of classes and their libraries as lines of text. Lookups read the whole file and
 * parse it without taking the lock. Both kinds of change run through EditRegistration, which hands
 * the raw lines to a callback and replaces the file only if the callback reports a change. Working
 * on raw lines rather than parsed entries is what lets comments and unparsable lines survive a
 * rewrite.
 */
#include "platform/com/class_registration.h"

#include "platform/files/file_lock.h"
#include "platform/files/file_replacer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/com/guid_text.h"
#include "platform/settings/settings_directory.h"

namespace castflow {
namespace {

constexpr const char* kFileHeader =
    "# Castflow class registrations, one class per line:\n"
    "# {CLSID}<TAB>ProgID<TAB>library path\n";

// One line of the file split into its fields; nothing when the line is not an entry.
std::optional<ClassRegistration> ParseLine(std::string_view line) {
  // With CRLF line ends the carriage return would otherwise become part of the library path.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return std::nullopt;
  const std::size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return std::nullopt;
  // Only the first two tabs separate fields, so a later one belongs to the path. Two adjacent tabs
  // give an empty ProgID.
  const std::size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return std::nullopt;
  std::optional<GUID> clsid = GuidFromString(line.substr(0, tab1));
  std::string_view library = line.substr(tab2 + 1);
  if (!clsid || library.empty()) return std::nullopt;
  ClassRegistration entry;
  entry.clsid = *clsid;
  entry.prog_id = std::string(line.substr(tab1 + 1, tab2 - tab1 - 1));
  entry.library = std::filesystem::path(std::string(library));
  return entry;
}

// A final line break adds no empty line: "a\nb\n" gives two lines, while "a\n\nb" gives three.
// EditRegistration ends each line with a break again, so repeated rewrites do not grow the file.
std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    lines.emplace_back(content, start, end - start);
    start = end + 1;
  }
  return lines;
}

// The whole file; an empty string when it does not exist; nothing when it exists but
// cannot be read (a rewrite would then lose its entries).
std::optional<std::string> ReadContent(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested before ec, since status may set an error code for a missing file too, and that case
  // must count as empty so the first registration can create the file.
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (ec || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

// Runs `edit` on the lines of the file under the lock and writes the result back when
// it reports a change. Returns E_FAIL when the file cannot be read, locked or written,
// else what `edit` returned.
HRESULT EditRegistration(const std::function<HRESULT(std::vector<std::string>&, bool&)>& edit) {
  const std::filesystem::path dir = SettingsDirectory();
  if (dir.empty()) return E_FAIL;
  // Held until the function returns, so reading, editing and replacing form one step for other
  // writers. The lock is on a separate file because a lock on the registration file would stay
  // with the old inode once a new file is renamed over it.
  ExclusiveFileLock lock(dir / kClassRegistrationLockName);
  if (!lock.held()) return E_FAIL;
  const std::filesystem::path path = dir / kClassRegistrationName;
  std::optional<std::string> content = ReadContent(path);
  if (!content) return E_FAIL;
  std::vector<std::string> lines = SplitLines(*content);
  bool changed = false;
  const HRESULT hr = edit(lines, changed);
  // Leaves the file untouched and passes the callback's result on, which is how S_FALSE reaches
  // the caller.
  if (FAILED(hr) || !changed) return hr;
  std::string out;
  // Added only when the first line is not a comment, so the heading is not repeated at each
  // rewrite.
  if (lines.empty() || lines.front().rfind("#", 0) != 0) out = kFileHeader;
  for (const std::string& line : lines) {
    out += line;
    out += '\n';
  }
  return ReplaceFileContents(path, out) ? hr : E_FAIL;
}

}  // namespace

std::filesystem::path ClassRegistrationPath() {
  const std::filesystem::path dir = SettingsDirectory();
  if (dir.empty()) return {};
  return dir / kClassRegistrationName;
}

std::vector<ClassRegistration> ReadClassRegistrations() {
  std::vector<ClassRegistration> entries;
  const std::filesystem::path path = ClassRegistrationPath();
  if (path.empty()) return entries;
  std::optional<std::string> content = ReadContent(path);
  if (!content) return entries;
  for (const std::string& line : SplitLines(*content)) {
    if (std::optional<ClassRegistration> entry = ParseLine(line)) entries.push_back(std::move(*entry));
  }
  return entries;
}

std::optional<ClassRegistration> FindClassRegistration(REFCLSID clsid) {
  // The temporary vector lives until the loop ends, and the entry is moved out just before it is
  // destroyed.
  for (ClassRegistration& entry : ReadClassRegistrations()) {
    if (entry.clsid == clsid) return std::move(entry);
  }
  return std::nullopt;
}

HRESULT RegisterClassServer(REFCLSID clsid, std::string_view prog_id, const std::filesystem::path& library) {
  const std::string path_text = library.string();
  // A tab would shift the library field and a line break would split the entry in two. The path
  // may hold tabs, because ParseLine takes everything after the second one.
  if (prog_id.find_first_of("\t\r\n") != std::string_view::npos) return E_INVALIDARG;
  if (path_text.find_first_of("\r\n") != std::string::npos || !library.is_absolute()) return E_INVALIDARG;
  const std::string entry_line = GuidToString(clsid) + '\t' + std::string(prog_id) + '\t' + path_text;
  return EditRegistration([&](std::vector<std::string>& lines, bool& changed) {
    // The new entry takes the place of the first old one; later ones of the CLSID go.
    bool placed = false;
    std::vector<std::string> kept;
    kept.reserve(lines.size() + 1);
    for (const std::string& line : lines) {
      std::optional<ClassRegistration> entry = ParseLine(line);
      if (entry && entry->clsid == clsid) {
        // With lines A, B, A and a new entry for A, the result is the new A followed by B.
        if (!placed) kept.push_back(entry_line);
        placed = true;
      } else {
        kept.push_back(line);
      }
    }
    if (!placed) kept.push_back(entry_line);
    // Registering the same entry again leaves the lines equal, so nothing is written.
    changed = kept != lines;
    lines = std::move(kept);
    return S_OK;
  });
}

HRESULT UnregisterClassServer(REFCLSID clsid) {
  return EditRegistration([&](std::vector<std::string>& lines, bool& changed) {
    const std::size_t before = lines.size();
    std::erase_if(lines, [&](const std::string& line) {
      // Comments and unparsable lines yield no entry and are therefore kept.
      std::optional<ClassRegistration> entry = ParseLine(line);
      return entry && entry->clsid == clsid;
    });
    changed = lines.size() != before;
    return changed ? S_OK : S_FALSE;
  });
}

}  // namespace castflow
