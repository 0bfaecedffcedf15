// The text form of a GUID, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", both ways.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/com_types.h"

namespace castflow {

// Upper-case hex digits, braces included: 38 characters.
std::string GuidToString(const GUID& guid);

// Reads exactly the braced 38-character form, hex digits in either case; anything else
// (missing braces, wrong lengths, stray characters) gives no value.
std::optional<GUID> GuidFromString(std::string_view text);

}  // namespace castflow
