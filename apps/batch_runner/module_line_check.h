// Refusing a module line whose options the module's line does not take, before the module
// is created: a mistyped or empty option must not fall back to the stored setup.
#pragma once

#include <string_view>

namespace castflow::batch {

// True when every word of `options` (a module line's option text, ModuleLineOptions) is an
// option of a line of module `moduleId` with its value; otherwise shows the "Command Line
// Error" box naming the option and returns false.
bool ModuleLineOptionsUnderstood(int moduleId, std::string_view options);

}  // namespace castflow::batch
