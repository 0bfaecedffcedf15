// Helpers shared by the engines.
#include "engines/EngineSupport/engine_helpers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

void ChangeFileExtension(std::string& path, const char* ext) {
  // A dot before the last slash belongs to a directory, so "data.d/cast" loses nothing and only
  // gets ext appended.
  const std::string::size_type slash = path.find_last_of('/');
  const std::string::size_type dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  path += ext != nullptr ? ext : "";
}

double SDev(double sum, double sumOfSquares, int count) {
  if (count < 2) return 0.0;
  const double n = count;
  // The values 1, 2 and 3 give sum 6 and sum of squares 14, so (14 - 36 / 3) / 2 = 1.
  const double variance = (sumOfSquares - sum * sum / n) / (n - 1.0);
  return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

int TempCalc(int calcId) {
  return calcId == 81 || calcId == 96 || calcId == 97 || calcId == 115 || calcId == 116;
}

int GetLatLon(const char* text, double* degrees) {
  if (text == nullptr || degrees == nullptr) return 0;
  const char* p = text;
  const char* end = text + std::strlen(text);
  auto skipBlanks = [&] {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  };
  auto readNumber = [&](double* value) {
    skipBlanks();
    const auto result = std::from_chars(p, end, *value);
    if (result.ec != std::errc()) return false;
    p = result.ptr;
    return true;
  };
  double whole = 0.0;
  if (!readNumber(&whole)) return 0;
  double minutes = 0.0;
  // The result is ignored because minutes are optional: a failed read moves neither p nor minutes,
  // so "45 N" goes on with 0 minutes and N as its letter.
  readNumber(&minutes);
  skipBlanks();
  double value = std::fabs(whole) + minutes / 60.0;
  const char hemisphere = p < end ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : '\0';
  // The sign is applied after the minutes are added to the magnitude, so "-12 30" gives -12.5. The
  // signbit test keeps the minus of "-0 30", which gives -0.5.
  if (hemisphere == 'S' || hemisphere == 'W' || whole < 0.0 || (whole == 0.0 && std::signbit(whole))) value = -value;
  *degrees = value;
  return 1;
}
