#include "platform/settings/path_key.h"

#include <cstdio>

namespace castflow {

std::string PathKey(std::string_view path) {
  // FNV-1a, 64 bits: stable across runs and builds.
  unsigned long long hash = 1469598103934665603ull;
  for (unsigned char c : path) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", hash);
  return text;
}

}  // namespace castflow
