/*
 * Reads and edits .ini files through IniText, with Win32-style functions as a thin layer on top.
 * Each read loads the file afresh and takes no lock, which works because a writer renames a
 * complete new file into place. Each change goes through EditFile, which locks, reads, edits and
 * replaces in that order, so that two writers cannot lose each other's changes. CanStore has to
 * pass before an edit starts, as IniText itself does not check what it is given.
 */
#include "platform/profile/private_profile.h"

#include "platform/files/file_lock.h"
#include "platform/files/file_replacer.h"
#include "platform/files/leftover_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>

#include "platform/profile/ini_text.h"
#include "platform/settings/settings_directory.h"

namespace castflow {
namespace {

// Reads the whole file. Nothing (and `missing` set) when it does not exist; nothing and
// `missing` clear when it exists but cannot be read.
std::optional<std::string> ReadFileText(const std::filesystem::path& path, bool* missing = nullptr) {
  if (missing != nullptr) *missing = false;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (missing != nullptr) *missing = (errno == ENOENT);
    return std::nullopt;
  }
  std::string text;
  char chunk[8192];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Text read before the error is thrown away, so an edit cannot write back a profile cut short.
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

// A file that is missing, unreadable or without a usable path reads as an empty profile, so
// readers end up with their defaults and no error.
IniText LoadIni(const std::filesystem::path& fileName) {
  std::filesystem::path path = ProfilePath(fileName);
  if (path.empty()) return IniText();
  std::optional<std::string> text = ReadFileText(path);
  return IniText(text ? *text : std::string());
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Names and values that would read back as something else, or break other lines.
bool CanStore(std::string_view section, std::optional<std::string_view> key, std::optional<std::string_view> value) {
  // A ']' would end the header early: the section "a]b" would read back as "a".
  if (HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  if (key) {
    std::string_view name = TrimBlanks(*key);
    // The key "a=b" with value "1" would read back as key "a" with value "b=1"; a leading '[' or
    // ';' would turn the line into a header or a comment.
    if (HasLineBreak(*key) || key->find('=') != std::string_view::npos || name.empty() || name.front() == '[' ||
        name.front() == ';') {
      return false;
    }
  }
  return !(value && HasLineBreak(*value));
}

// Applies `edit` to the file under the lock; the file is rewritten only when its text changed.
bool EditFile(const std::filesystem::path& fileName, const std::function<void(IniText&)>& edit) {
  std::filesystem::path path = ProfilePath(fileName);
  if (path.empty()) return false;
  // Write through a symbolic link to the file it names, rather than replacing the link.
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (!ec) path = target;
  }
  // The lock is on a file of its own because the rename gives the profile a new inode, and a lock
  // on the old one would not stop the next writer. It is named after the link is resolved, so
  // writers coming through the link and through the real path meet at the same lock.
  ExclusiveFileLock lock(path.string() + ".lock");
  if (!lock.held()) return false;
  bool missing = false;
  std::optional<std::string> before = ReadFileText(path, &missing);
  // A missing file is different: it is edited as empty text and created if the edit adds
  // something.
  if (!before && !missing) return false;  // never replace a file we could not read
  IniText ini(before ? *before : std::string());
  edit(ini);
  std::string after = ini.Text();
  // Success without a write: removing a key that is not there returns true, and doing so on a
  // missing file does not create it.
  if (before ? after == *before : after.empty()) return true;
  // Temporaries of a writer killed before its rename: nobody owns them now.
  RemoveLeftoverTemporaries(path.parent_path());
  return ReplaceFileContents(path, after);
}

// Copies text into buffer as the Win32 function does: at most size - 1 characters.
DWORD CopyValue(const std::string& text, char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// A list of names, each ended by a zero, the list by a second zero.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
  // The names "ab" and "cd" make six bytes with their zeros and need a buffer of 7, which returns
  // 6. With a size of 6 the list is cut to four bytes, "ab", a zero and "c", followed by two
  // zeros, and 4 is returned.
  if (buffer == nullptr || size == 0) return 0;
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size());  // every name and its zero, not the closing zero
  }
  // A buffer of one byte has no room for the two closing zeros, and size - 2 would wrap around.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// Reads the number at the start and ignores what follows: "12abc" gives 12, "-7" gives -7, and
// text that does not start with a number gives 0.
int ParseInt(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // One sign only: a second one ends the number, as in "--5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return 0;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reached only when the digits do not fit a long long; "3000000000" does fit and is limited to
  // INT_MAX by the comparison below.
  if (ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
  if (ec != std::errc()) return 0;
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// A bare name is placed in the settings directory, while a name with a directory part, even
// "./a.ini", is used as it stands. An empty result means there is no file to use: reads then find
// nothing and edits fail.
std::filesystem::path ProfilePath(const std::filesystem::path& fileName) {
  if (fileName.empty()) return {};
  if (fileName.has_parent_path()) return fileName;
  std::filesystem::path dir = SettingsDirectory();
  if (dir.empty()) return {};
  return dir / fileName;
}

std::optional<std::string> FindProfileString(std::string_view section, std::string_view key,
                                             const std::filesystem::path& fileName) {
  return LoadIni(fileName).Get(section, key);
}

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              const std::filesystem::path& fileName) {
  std::optional<std::string> value = FindProfileString(section, key, fileName);
  return value ? *value : std::string(defaultValue);
}

int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::filesystem::path& fileName) {
  std::optional<std::string> value = FindProfileString(section, key, fileName);
  // The default stands in for a missing or empty value only; a value such as "abc" goes to
  // ParseInt and gives 0.
  if (!value || value->empty()) return defaultValue;
  return ParseInt(*value);
}

std::vector<std::string> ReadProfileSections(const std::filesystem::path& fileName) {
  return LoadIni(fileName).Sections();
}

std::vector<std::string> ReadProfileKeys(std::string_view section, const std::filesystem::path& fileName) {
  return LoadIni(fileName).Keys(section);
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& fileName) {
  if (!CanStore(section, key, value)) return false;
  return EditFile(fileName, [&](IniText& ini) { ini.Set(section, key, value); });
}

bool WriteProfileKeys(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                      const std::filesystem::path& fileName) {
  // Every entry is checked before the file is touched, and all are set in one edit, so a refused
  // entry leaves the file as it was and readers do not see half of the set.
  for (const auto& [key, value] : entries)
    if (!CanStore(section, key, value)) return false;
  return EditFile(fileName, [&](IniText& ini) {
    for (const auto& [key, value] : entries) ini.Set(section, key, value);
  });
}

bool DeleteProfileKey(std::string_view section, std::string_view key, const std::filesystem::path& fileName) {
  if (!CanStore(section, key, std::nullopt)) return false;
  return EditFile(fileName, [&](IniText& ini) { ini.RemoveKey(section, key); });
}

bool DeleteProfileSection(std::string_view section, const std::filesystem::path& fileName) {
  if (!CanStore(section, std::nullopt, std::nullopt)) return false;
  return EditFile(fileName, [&](IniText& ini) { ini.RemoveSection(section); });
}

}  // namespace castflow

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  std::filesystem::path file = fileName != nullptr ? fileName : "";
  // A null section asks for the list of section names and a null key for the keys of the section;
  // the default value plays no part in either.
  if (section == nullptr) return castflow::CopyList(castflow::ReadProfileSections(file), buffer, size);
  if (key == nullptr) return castflow::CopyList(castflow::ReadProfileKeys(section, file), buffer, size);
  std::optional<std::string> value = castflow::FindProfileString(section, key, file);
  if (value) return castflow::CopyValue(*value, buffer, size);
  std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
  // Only trailing spaces and tabs are cut from the default, so " a " is returned as " a".
  std::size_t end = fallback.find_last_not_of(" \t");
  fallback = end == std::string_view::npos ? std::string_view() : fallback.substr(0, end + 1);
  return castflow::CopyValue(std::string(fallback), buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(castflow::ReadProfileInt(section, key, defaultValue, fileName != nullptr ? fileName : ""));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  if (section == nullptr || fileName == nullptr) return 0;
  // The null checks run from the wider deletion to the narrower: a null key removes the whole
  // section whatever the value is, and a null value removes one key. An empty value is no deletion
  // and stores "key=".
  if (key == nullptr) return castflow::DeleteProfileSection(section, fileName) ? 1 : 0;
  if (value == nullptr) return castflow::DeleteProfileKey(section, key, fileName) ? 1 : 0;
  return castflow::WriteProfileString(section, key, value, fileName) ? 1 : 0;
}
