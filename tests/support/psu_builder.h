// Old binary program setup files (.psu) of a module, written byte by byte as the old
// program stored them: little-endian numbers, length-prefixed strings.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace castflow::test {

class PsuBuilder {
 public:
  PsuBuilder& Int(std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  PsuBuilder& Double(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  PsuBuilder& Count(std::uint16_t count) {  // below 0xFFFF
    bytes_.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(count >> 8));
    return *this;
  }
  PsuBuilder& String(const std::string& text) {  // shorter than 255 characters
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  PsuBuilder& Strings(const std::vector<std::string>& texts) {  // fewer than 0xFFFF
    bytes_.push_back(static_cast<std::uint8_t>(texts.size() & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(texts.size() >> 8));
    for (const std::string& text : texts) String(text);
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace castflow::test
