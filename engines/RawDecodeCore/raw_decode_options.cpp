/*
 * Collects options from two places, keys in one section of an .ini file and tokens in a free text.
 * Each function starts from a struct of defaults and keeps no state, so the two can be called in
 * either order. Numbers in the text go through one template, which leaves the default alone when
 * it fails.
 */
#include "engines/RawDecodeCore/raw_decode_options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/profile/ini_text.h"
#include "platform/profile/private_profile.h"

namespace castflow::rawdecode {

namespace {

constexpr const char* kSection = "Raw Decode";
constexpr const char* kIniFile = "CastflowSuite.ini";

std::string Key(const char* key, const char* defaultValue) {
  char buffer[256] = {};
  GetPrivateProfileString(kSection, key, defaultValue, buffer, sizeof buffer, kIniFile);
  return buffer;
}

// The number after token, blanks allowed before it. outOfRange, when given, tells whether
// digits were there but too many for T.
template <class T>
bool NumberAfter(const std::string& text, std::string_view token, T* value, bool* outOfRange = nullptr) {
  // The first occurrence decides: if its number can't be read, a later one is not tried.
  const std::size_t at = text.find(token);
  if (at == std::string::npos) return false;
  const char* p = text.data() + at + token.size();
  const char* end = text.data() + text.size();
  while (p < end && (*p == ' ' || *p == '\t' || *p == '=')) ++p;
  // std::from_chars accepts a minus sign but no plus.
  if (p < end && *p == '+') ++p;
  T v{};
  const auto r = std::from_chars(p, end, v);
  if (outOfRange != nullptr) *outOfRange = r.ec == std::errc::result_out_of_range;
  if (r.ec != std::errc() || r.ptr == p) return false;
  // std::from_chars also reads "inf" and "nan", which must not become a correction.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return false;
  }
  *value = v;
  return true;
}

}  // namespace

HiddenOptions ReadHiddenOptions() {
  HiddenOptions o;
  o.quartzFourBytes = EqualNoCase(Key("TDW 76 digiquartz freq stored in", "3 bytes"), "4 bytes");
  o.wrapConductivity = EqualNoCase(Key("TDW 76 wrap conductivity freq", "no"), "yes");
  o.volts0to10 = EqualNoCase(Key("TDW 6971 plus volt range", "0-5V"), "0-10V");
  o.noSerialCheck = EqualNoCase(Key("disable serial number check", "no"), "yes");
  return o;
}

ExtraOptions ParseExtraOptions(const std::string& text) {
  ExtraOptions o;
  long long skip = 0;
  bool tooLarge = false;
  if (NumberAfter(text, "rawdecode:skip", &skip, &tooLarge) && skip >= 0) {
    // 3000000000 fits a long long and is caught here; a number too long even for that makes
    // NumberAfter fail with tooLarge already set. Negative values such as -5 are ignored.
    tooLarge = skip > kMaxSkipOption;
    o.hasSkip = !tooLarge;
    o.skip = tooLarge ? 0 : static_cast<long>(skip);
  }
  o.skipOutOfRange = tooLarge;
  NumberAfter(text, "rawdecode:t0pcor", &o.t0pcor);
  NumberAfter(text, "rawdecode:t1pcor", &o.t1pcor);
  o.pumpOnly = text.find("rawdecode:pump") != std::string::npos;
  o.noMatch = text.find("rawdecode:nomatch") != std::string::npos;
  return o;
}

}  // namespace castflow::rawdecode
