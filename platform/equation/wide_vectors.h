// Whether the processor has four-wide double vectors, asked once: the equations and
// loops that work four samples side by side have a form for them beside the two-wide
// form every x86-64 processor runs, each lane with the operations of the double.
#pragma once

namespace castflow {

inline bool HasFourWideVectors() {
#if defined(__x86_64__) || defined(__i386__)
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  return has;
#else
  return false;
#endif
}

}  // namespace castflow
