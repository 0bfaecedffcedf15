// Old binary program setup files (.psu) of the test module, written out byte by byte as
// the original program stored them: little-endian ints, length-prefixed strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace psu_bytes {

inline void PutString(std::vector<std::uint8_t>& bytes, const std::string& text) {
  if (text.size() < 255) {
    bytes.push_back(static_cast<std::uint8_t>(text.size()));
  } else {
    bytes.push_back(0xFF);
    bytes.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(text.size() >> 8));
  }
  bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void PutInt(std::vector<std::uint8_t>& bytes, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

}  // namespace psu_bytes

// A whole .psu of the test module: base part, then its version and factor.
inline std::vector<std::uint8_t> PsuBytes(const std::string& displayName, const std::string& inputDir,
                                          const std::vector<std::string>& names, int moduleVersion = 1,
                                          int factor = 5) {
  using namespace psu_bytes;
  std::vector<std::uint8_t> bytes;
  PutInt(bytes, 1);
  PutString(bytes, displayName);
  PutString(bytes, inputDir);
  bytes.push_back(static_cast<std::uint8_t>(names.size()));
  bytes.push_back(0);
  for (const std::string& name : names) PutString(bytes, name);
  PutString(bytes, "/data/out");
  PutString(bytes, "_b");
  PutString(bytes, "");
  PutInt(bytes, 2);
  PutInt(bytes, moduleVersion);
  PutInt(bytes, factor);
  return bytes;
}
