#include "framework/variables/value_text_digits.h"

namespace castflow::value_text {

namespace {

constexpr std::array<std::uint32_t, 10000> MakeFourDigitTexts() {
  std::array<std::uint32_t, 10000> texts{};
  for (std::uint32_t i = 0; i < 10000; ++i)
    texts[i] = ('0' + i / 1000) | (('0' + i / 100 % 10) << 8) | (('0' + i / 10 % 10) << 16) | (('0' + i % 10) << 24);
  return texts;
}

}  // namespace

// Worked out by the compiler; aligned so that the table spans the fewest cache lines.
alignas(64) constinit const std::array<std::uint32_t, 10000> kFourDigitTexts = MakeFourDigitTexts();

}  // namespace castflow::value_text
