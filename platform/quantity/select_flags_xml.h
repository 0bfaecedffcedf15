// The .psa form of a list of select flags (one int per calc array element), kept beside
// the calc array it belongs to:
//
//   <SelectArray>
//     <ArrayItem index="0" value="1"/>
//     <ArrayItem index="1" value="0"/>
//   </SelectArray>
//
// The element has no "size": the count is the calc array's.
#pragma once

#include <vector>

#include "platform/xml/xml_nodes.h"

// Writes `flags` as the child element `name` of node; 0 on success, else the first
// failing operation's code.
long WriteSelectFlagsXML(TDWXML::COutputNode* node, const char* name, const std::vector<int>& flags);

// Reads `count` flags from the child element `name` of node. Every flag starts at 0 and
// reading stops at the first item that cannot be read, so a damaged list never leaves a
// flag undefined; 0 on success, else the failing operation's code (a missing element
// gives that of opening it).
long ReadSelectFlagsXML(TDWXML::CInputNode* node, const char* name, int count, std::vector<int>& flags);
