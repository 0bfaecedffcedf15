// The concrete documents behind CDocFactory.
#pragma once

#include "platform/xml/xml_document.h"

namespace castflow::xml {

// Null when memory is exhausted.
TDWXML::CReadDoc* NewReadDocument();
TDWXML::CWriteDoc* NewWriteDocument();

}  // namespace castflow::xml
