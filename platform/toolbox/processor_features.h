// Whether the four-wide forms of loops and equations run, decided here once per process:
// where the processor has four-wide vectors (AVX; asked afresh, as a library being loaded
// may ask early), unless CASTFLOW_FOUR_WIDE is "off".
#pragma once

#include <cstdlib>
#include <cstring>

namespace castflow {

inline bool FourWideSwitchedOff() {
  const char* setting = std::getenv("CASTFLOW_FOUR_WIDE");
  return setting != nullptr && std::strcmp(setting, "off") == 0;
}

#if defined(__x86_64__) || defined(__i386__)
inline bool HasAvx() {
  static const bool avx = !FourWideSwitchedOff() && (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  return avx;
}
#else
inline bool HasAvx() { return false; }
#endif

}  // namespace castflow
