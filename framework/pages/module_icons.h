// The module sheets' icons, kept as resources of this library.
#pragma once

#include <string>

namespace castflow {

// Resource path of the icon with this resource id (131 most modules, 132 the raw data
// module); any other id gives the icon of 131.
std::string ModuleIconPath(int iconId);

}  // namespace castflow
