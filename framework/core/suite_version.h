// The suite's version, written into every .psa file and shown in the About box.
#pragma once

namespace castflow {
inline constexpr const char kSuiteVersion[] = "1.0";
inline constexpr int kSuiteYear = 2026;
}  // namespace castflow
