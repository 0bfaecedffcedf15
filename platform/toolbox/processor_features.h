// Which wide vectors the processor has, asked once. Loops and equations that work
// several samples side by side have a form for four-wide vectors beside the two-wide
// form every x86-64 processor runs, each lane with the operations of the double.
#pragma once

namespace castflow {

struct ProcessorVectors {
  bool avx = false;   // four doubles to a vector
  bool avx2 = false;  // with four-wide integer arithmetic too
};

inline const ProcessorVectors& VectorsOfThisProcessor() {
  static const ProcessorVectors vectors = [] {
    ProcessorVectors v;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    v.avx = __builtin_cpu_supports("avx");
    v.avx2 = __builtin_cpu_supports("avx2");
#endif
    return v;
  }();
  return vectors;
}

inline bool HasAvx() { return VectorsOfThisProcessor().avx; }
inline bool HasAvx2() { return VectorsOfThisProcessor().avx2; }

}  // namespace castflow
