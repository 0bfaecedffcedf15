// The bottle summary module's own setting's default, shared by the engine record and the
// program setup record.
#pragma once

namespace castflow::bottletally_settings {

constexpr int kDefaultOutputMinMaxValues = 0;

}  // namespace castflow::bottletally_settings
