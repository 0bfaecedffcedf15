// Which wide vectors the processor has, asked once. Loops and equations that work
// several samples side by side have a form for four-wide vectors beside the two-wide
// form every x86-64 processor runs, each lane with the operations of the double.
#pragma once

namespace castflow {

// Four doubles to a vector.
inline bool HasAvx() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  return has;
#else
  return false;
#endif
}

// Four doubles to a vector, with four-wide integer arithmetic too.
inline bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
#else
  return false;
#endif
}

}  // namespace castflow
