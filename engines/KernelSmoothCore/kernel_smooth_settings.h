// The window smoothing module's own setting's default, shared by the engine record and
// the program setup record (each variable's filter setting is CKernelSmoothParam).
#pragma once

namespace castflow::kernelsmooth_settings {

constexpr int kDefaultExcludeMarkedBad = 1;

}  // namespace castflow::kernelsmooth_settings
