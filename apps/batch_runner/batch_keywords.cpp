/*
 * Finds a word's table row by a linear scan, folding only ASCII letters, so the locale plays no
 * part.
 */
#include "apps/batch_runner/batch_keywords.h"

#include <cstring>

namespace castflow::batch {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Whole words only: "Tran" does not match "Trans".
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

}  // namespace

int FindBatchKeyword(std::string_view word) {
  for (int i = 0; i < BATCH_KEYWORD_COUNT; ++i)
    if (SameIgnoringCase(word, BATCH_KEYWORDS[i].keyword)) return i;
  return -1;
}

}  // namespace castflow::batch
