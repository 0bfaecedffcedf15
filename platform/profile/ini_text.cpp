/*
 * Holds a profile as a list of lines, each with its own line end, and edits that list in place.
 * Nothing parsed is stored: lookups and edits classify the lines again through Parse, and
 * SectionRanges turns a section name into index ranges that they walk. Those ranges are valid only
 * until lines are inserted or removed, so the editing methods finish with them before they change
 * the list. Text joins the lines again, which returns unedited content unchanged.
 */
#include "platform/profile/ini_text.h"

#include <algorithm>

namespace castflow {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlankLine(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Splits at LF and counts a CR just before it as part of the line end: "a\r\nb" gives "a" with
// "\r\n" and "b" with "". A final line end adds no empty line after it, and empty content gives no
// lines.
IniText::IniText(std::string_view content) {
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t nl = content.find('\n', start);
    if (nl == std::string_view::npos) {
      lines_.push_back({std::string(content.substr(start)), ""});
      break;
    }
    std::size_t end = nl;
    std::string eol = "\n";
    if (end > start && content[end - 1] == '\r') {
      --end;
      eol = "\r\n";
    }
    lines_.push_back({std::string(content.substr(start, end - start)), eol});
    start = nl + 1;
  }
}

// Lines that are blank, start with ';', open a '[' without closing it or lack '=' stay kOther, so
// lookups pass over them. The first '=' divides a key line: "a = b=c" gives the name "a" and the
// value "b=c". Text after the ']' of a header is ignored.
IniText::Parsed IniText::Parse(std::size_t index) const {
  std::string_view text = lines_[index].text;
  // The mark is skipped for reading only and stays in the stored line. Without this, a header on
  // the first line would not begin with '[' and its section would not be found.
  if (index == 0 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = TrimBlanks(text);
  Parsed p;
  if (text.empty() || text.front() == ';') return p;
  if (text.front() == '[') {
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return p;
    p.kind = Kind::kSection;
    p.name = std::string(TrimBlanks(text.substr(1, close - 1)));
    return p;
  }
  std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) return p;
  p.kind = Kind::kKey;
  p.name = std::string(TrimBlanks(text.substr(0, eq)));
  p.value = std::string(TrimBlanks(text.substr(eq + 1)));
  return p;
}

std::vector<std::pair<std::size_t, std::size_t>> IniText::SectionRanges(std::string_view section) const {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::string_view name = TrimBlanks(section);
  bool inside = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Parsed p = Parse(i);
    if (p.kind != Kind::kSection) continue;
    if (inside) ranges.back().second = i;
    inside = EqualNoCase(p.name, name);
    // The range runs to the end of the file until the next header, whatever its name, cuts it
    // short. For "[a]", "x=1", "[b]", "[A]", "y=2", the name "a" gives {1, 2} and {4, 5}.
    if (inside) ranges.push_back({i + 1, lines_.size()});
  }
  return ranges;
}

// Only the first section of that name is searched, so a key found only in a later duplicate counts
// as absent. A key with nothing after '=' gives an empty string, not nullopt.
std::optional<std::string> IniText::Get(std::string_view section, std::string_view key) const {
  auto ranges = SectionRanges(section);
  if (ranges.empty()) return std::nullopt;
  std::string_view name = TrimBlanks(key);
  for (std::size_t i = ranges.front().first; i < ranges.front().second; ++i) {
    Parsed p = Parse(i);
    if (p.kind == Kind::kKey && EqualNoCase(p.name, name)) return p.value;
  }
  return std::nullopt;
}

std::vector<std::string> IniText::Sections() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Parsed p = Parse(i);
    if (p.kind != Kind::kSection) continue;
    bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualNoCase(n, p.name); });
    if (!seen) names.push_back(p.name);
  }
  return names;
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
  std::vector<std::string> names;
  auto ranges = SectionRanges(section);
  if (ranges.empty()) return names;
  for (std::size_t i = ranges.front().first; i < ranges.front().second; ++i) {
    Parsed p = Parse(i);
    if (p.kind != Kind::kKey) continue;
    bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualNoCase(n, p.name); });
    if (!seen) names.push_back(p.name);
  }
  return names;
}

std::string IniText::DefaultEol() const {
  for (const Line& line : lines_) {
    if (!line.eol.empty()) return line.eol;
  }
  return "\n";
}

void IniText::InsertLine(std::size_t at, std::string text) {
  std::string eol = DefaultEol();
  // A last line without a line end gets one first, or the new text would continue that same line.
  if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = eol;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol});
}

// Works on the same first section and first key as Get, so a later Get finds what was set here.
// Line breaks in the arguments are not checked; CanStore in private_profile.cpp refuses them
// beforehand.
void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view name = TrimBlanks(key);
  auto ranges = SectionRanges(section);
  if (ranges.empty()) {
    if (!lines_.empty() && !IsBlankLine(lines_.back().text)) InsertLine(lines_.size(), "");
    InsertLine(lines_.size(), "[" + std::string(TrimBlanks(section)) + "]");
    InsertLine(lines_.size(), std::string(name) + "=" + std::string(value));
    return;
  }
  auto [first, end] = ranges.front();
  for (std::size_t i = first; i < end; ++i) {
    Parsed p = Parse(i);
    if (p.kind == Kind::kKey && EqualNoCase(p.name, name)) {
      lines_[i].text = p.name + "=" + std::string(value);  // the key keeps its spelling
      return;
    }
  }
  // After the last line of the section that is not blank, so the blank line before the
  // next section stays where it was.
  std::size_t at = end;
  while (at > first && IsBlankLine(lines_[at - 1].text)) --at;
  // With "[a]", "x=1", "", "[b]" the range is {1, 3}; the blank line moves the place back from 3
  // to 2, directly below "x=1".
  InsertLine(at, std::string(name) + "=" + std::string(value));
}

bool IniText::RemoveKey(std::string_view section, std::string_view key) {
  std::string_view name = TrimBlanks(key);
  auto ranges = SectionRanges(section);
  // Lines are marked first and dropped together afterwards, because removing one at once would
  // shift the indexes in the remaining ranges. Duplicate sections are covered too, so no second
  // copy of the key comes to light.
  std::vector<bool> drop(lines_.size(), false);
  bool any = false;
  for (auto [first, end] : ranges) {
    for (std::size_t i = first; i < end; ++i) {
      Parsed p = Parse(i);
      if (p.kind == Kind::kKey && EqualNoCase(p.name, name)) drop[i] = any = true;
    }
  }
  if (!any) return false;
  std::vector<Line> kept;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(lines_[i]));
  }
  lines_ = std::move(kept);
  return true;
}

bool IniText::RemoveSection(std::string_view section) {
  auto ranges = SectionRanges(section);
  if (ranges.empty()) return false;
  std::vector<bool> drop(lines_.size(), false);
  for (auto [first, end] : ranges) {
    // first - 1 is the header itself; it exists for every range, since a range starts one past its
    // header.
    for (std::size_t i = first - 1; i < end; ++i) drop[i] = true;
  }
  std::vector<Line> kept;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(lines_[i]));
  }
  lines_ = std::move(kept);
  return true;
}

std::string IniText::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += line.eol;
  }
  return out;
}

}  // namespace castflow
