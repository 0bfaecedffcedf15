// The system message text of a result code, as an error box shows it.
#pragma once

#include <string>

#include "platform/com/com_types.h"

namespace castflow {

// The text of every code the class registry and the module libraries produce, for
// example "Class not registered" for REGDB_E_CLASSNOTREG; "Unknown error 0x8XXXXXXX"
// for any other code.
std::string SystemMessageText(HRESULT hr);

}  // namespace castflow
