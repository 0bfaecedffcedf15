/*
 * Converts a GUID to its braced text and back. Both directions treat Data1, Data2 and Data3 as
 * numbers, highest digit first, and Data4 as single bytes, so the text does not depend on the
 * machine's byte order. Parsing checks the length and punctuation first, then reads each digit
 * group at a fixed position.
 */
#include "platform/com/guid_text.h"

namespace castflow {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex(std::string& out, std::uint64_t value, int digits) {
  // Starts at the highest digit and keeps leading zeros: 0x1A with 4 digits uses shifts 12, 8, 4
  // and 0 and gives "001A".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at `pos`; false when any of them is not a hex digit.
bool ReadHex(std::string_view text, std::size_t pos, int digits, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    const int v = HexValue(text[pos + i]);
    if (v < 0) return false;
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 16 + 15 = 31.
    value = (value << 4) | static_cast<std::uint64_t>(v);
  }
  return true;
}

}  // namespace

std::string GuidToString(const GUID& guid) {
  std::string out;
  out.reserve(38);
  out.push_back('{');
  AppendHex(out, guid.Data1, 8);
  out.push_back('-');
  AppendHex(out, guid.Data2, 4);
  out.push_back('-');
  AppendHex(out, guid.Data3, 4);
  out.push_back('-');
  AppendHex(out, guid.Data4[0], 2);
  AppendHex(out, guid.Data4[1], 2);
  out.push_back('-');
  for (int i = 2; i < 8; ++i) AppendHex(out, guid.Data4[i], 2);
  out.push_back('}');
  return out;
}

std::optional<GUID> GuidFromString(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  // 0         1    1    2    2
  // 0         0    5    0    5
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  // These fixed indexes, and those ReadHex uses, rely on the 38-character check above.
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return std::nullopt;
  GUID guid{};
  std::uint64_t value = 0;
  if (!ReadHex(text, 1, 8, value)) return std::nullopt;
  guid.Data1 = static_cast<std::uint32_t>(value);
  if (!ReadHex(text, 10, 4, value)) return std::nullopt;
  guid.Data2 = static_cast<std::uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return std::nullopt;
  guid.Data3 = static_cast<std::uint16_t>(value);
  // Text positions of the Data4 bytes; the step from 22 to 25 skips the dash at 24.
  const std::size_t byte_positions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, byte_positions[i], 2, value)) return std::nullopt;
    guid.Data4[i] = static_cast<std::uint8_t>(value);
  }
  return guid;
}

}  // namespace castflow
