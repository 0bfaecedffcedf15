// Private profile (.ini) files: the functions the suite reads and writes its settings with.
//
// A file name without a directory ("CastflowSuite.ini") names that file in the suite's
// settings directory. Sections and keys match without regard to letter case, blanks
// around values are trimmed, a missing file, section or key gives the default. Writes
// happen under an exclusive lock (a ".lock" file beside the .ini) and replace the file
// through a temporary file and a rename, so modules and the batch runner that write the
// same file at once lose nothing and readers never see half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;

// Copies the value into buffer (at most size - 1 characters and a terminating zero) and
// returns the number of characters copied. A null key copies the key names of the
// section, a null section the section names, each ended by a zero, the list ended by a
// second zero (truncated lists return size - 2). A null default is the empty string; the
// default loses its trailing blanks.
DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName);

// The key's value read as a decimal whole number (leading digits; none gives 0), or the
// default when the key is missing or empty. Negative values come back as their 32-bit
// two's complement, so assigning the result to an int gives the number.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName);

// Sets key = value in the section, creating the file and the section when needed. A null
// value removes the key, a null key removes the section. Returns FALSE when the file cannot
// be written, and for a name or value that cannot be stored in an .ini line (a line break
// anywhere, '=' in a key, ']' in a section name), leaving the file as it was.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

namespace castflow {

// The file a profile file name stands for: a bare name is in the settings directory.
// Empty when it cannot be resolved (no name, or no settings directory).
std::filesystem::path ProfilePath(const std::filesystem::path& fileName);

// The value of section/key, or nothing when the file, section or key is missing.
std::optional<std::string> FindProfileString(std::string_view section, std::string_view key,
                                             const std::filesystem::path& fileName);
std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              const std::filesystem::path& fileName);
int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   const std::filesystem::path& fileName);
std::vector<std::string> ReadProfileSections(const std::filesystem::path& fileName);
std::vector<std::string> ReadProfileKeys(std::string_view section, const std::filesystem::path& fileName);

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& fileName);
// Sets every key = value of `entries` in the section in one rewrite of the file, so that a
// process killed at any moment leaves all of them or none.
bool WriteProfileKeys(std::string_view section, const std::vector<std::pair<std::string, std::string>>& entries,
                      const std::filesystem::path& fileName);
bool DeleteProfileKey(std::string_view section, std::string_view key, const std::filesystem::path& fileName);
bool DeleteProfileSection(std::string_view section, const std::filesystem::path& fileName);

}  // namespace castflow
