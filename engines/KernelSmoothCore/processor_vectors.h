// Which wide vectors the processor has, asked once: the filters' inner loops have forms
// for them beside the plain two-wide form every x86-64 processor runs.
#pragma once

namespace castflow::kernelsmooth {

// Four doubles to a vector.
inline bool HasAvx() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx"));
  return has;
}

// Four doubles to a vector, with four-wide integer arithmetic too.
inline bool HasAvx2() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}

}  // namespace castflow::kernelsmooth
