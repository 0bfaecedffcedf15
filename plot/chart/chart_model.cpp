/*
 * Turns stored indexes into valid enum values, holds series data by shared ownership and cuts
 * UTF-8 text between characters.
 */
#include "plot/chart/chart_model.h"

#include <algorithm>

namespace castflow::chart {

LineType LineTypeFromIndex(int index) {
  return index >= 0 && index < kLineTypeCount ? static_cast<LineType>(index) : LineType::ThinSolid;
}

Symbol SymbolFromIndex(int index) {
  return index >= 0 && index < kSymbolCount ? static_cast<Symbol>(index) : Symbol::Plus;
}

SeriesValues SeriesValues::Copy(const std::vector<double>& values) {
  return SeriesValues(std::make_shared<const std::vector<double>>(values));
}

SeriesValues SeriesValues::Copy(const std::vector<float>& values) {
  return SeriesValues(std::make_shared<const std::vector<float>>(values));
}

// The default count is the largest size_t, so the array length wins; with 10 values and a count of
// 4 the size is 4. Without an array it is 0.
std::size_t SeriesValues::size() const {
  const std::size_t held = doubles_ ? doubles_->size() : floats_ ? floats_->size() : 0;
  return held < count_ ? held : count_;
}

std::string CutToCharacters(const std::string& text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cutting only where the next character starts keeps the last one whole.
      if (characters == count) return text.substr(0, i);
      ++characters;
    }
  }
  return text;
}

}  // namespace castflow::chart
