// One column's filter on its own, its ring of scans sized as the engine sizes it for a
// file whose only window is this one.
#pragma once

#include "engines/KernelSmoothCore/column_filter.h"

namespace castflow::kernelsmooth {

inline long RingScans(int window) { return 2L * (window / 2) + 2; }

inline ColumnFilter SingleFilter(int type, int window) {
  CKernelSmoothParam param;
  param.FilterType = type;
  param.WindowSize = window;
  return ColumnFilter(0, param, 0.0, RingScans(window));
}

}  // namespace castflow::kernelsmooth
