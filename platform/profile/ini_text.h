// The text of a private profile (.ini) file, edited line by line.
//
// Every line the caller does not touch is kept byte for byte, with its own line end
// (LF or CR LF). Section and key names compare without regard to ASCII letter case;
// blanks around names and values do not count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace castflow {

class IniText {
 public:
  explicit IniText(std::string_view content = {});

  // The value of the first such key of the first such section, blanks trimmed.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Names of the sections, and of the keys of a section, in file order (first spelling).
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(std::string_view section) const;

  // Sets the key (the line that Get reads, else a new line at the end of the section,
  // else a new section at the end of the file).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Remove every matching key line, or every matching section with its lines; false when
  // there was nothing to remove.
  bool RemoveKey(std::string_view section, std::string_view key);
  bool RemoveSection(std::string_view section);

  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string eol;  // "\n", "\r\n", or "" for a last line without a line end
  };
  enum class Kind { kOther, kSection, kKey };
  struct Parsed {
    Kind kind = Kind::kOther;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed
  };

  Parsed Parse(std::size_t index) const;
  // [first line after the header, next header) of each matching section.
  std::vector<std::pair<std::size_t, std::size_t>> SectionRanges(std::string_view section) const;
  std::string DefaultEol() const;
  void InsertLine(std::size_t at, std::string text);

  std::vector<Line> lines_;
};

// ASCII case-insensitive equality of two names.
bool EqualNoCase(std::string_view a, std::string_view b);
// The text without blanks (space, tab, CR, FF, VT) at either end.
std::string_view TrimBlanks(std::string_view text);

}  // namespace castflow
