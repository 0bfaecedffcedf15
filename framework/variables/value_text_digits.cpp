/*
 * Builds the four-digit text table and the 11-character field of whole numbers, turning leading
 * zeros into blanks by XOR.
 */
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

void StoreWholeWords(std::uint64_t topText, std::uint64_t lowText, int zeros, bool negative, char* out, char* copy) {
  // The caller counts zeros in the first eight digits only; the tenth always stays, so 0 prints as
  // "0".
  if (zeros == 8 && ((lowText >> 48) & 0xFF) == '0') zeros = 9;
  std::uint64_t head = ' ' | (topText << 8) | (lowText << 24);
  std::uint64_t tail = lowText >> 40;
  head ^= kBlankBits[zeros < 7 ? zeros : 7] << 8;
  tail ^= kBlankBits[zeros > 7 ? zeros - 7 : 0];
  // Character number zeros is the last blank: for -42 zeros is 8, so the minus opens the tail,
  // "-42".
  if (negative) {
    if (zeros < 8) {
      head ^= ByteAt(zeros, ' ' ^ '-');
    } else {
      tail ^= ByteAt(zeros - 8, ' ' ^ '-');
    }
  }
  StoreTextWords(head, tail, out, copy);
}

}  // namespace castflow::value_text
