// Result codes of the XML document service. Every operation returns a long: 0 for success,
// otherwise one of the class registry's HRESULT codes (platform/com/com_types.h) or one of
// the service's own codes below, always sign-extended from 32 bits so that a result compares
// equal to the HRESULT constant it came from.
#pragma once

#include "platform/com/com_types.h"

namespace TDWXML {

// The document's root element is not the one the caller asked for; nothing was read.
inline constexpr HRESULT TDW_E_ROOTNAME = static_cast<HRESULT>(0xA0000001u);
// A setup read produced damage severe enough that the setup cannot be used.
inline constexpr HRESULT TDW_E_UNUSABLE = static_cast<HRESULT>(0x9000000Fu);

// Size of the string buffers the suite reads into (a Windows path length).
inline constexpr int TDW_STRING_BUFFER = 260;

}  // namespace TDWXML
