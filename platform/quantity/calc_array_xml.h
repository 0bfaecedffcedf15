// The .psa form of a calc array: a child element of the caller's name,
//
//   <CalcArray size="2">
//     <Calc index="0" CalcID="65" Ordinal="0" UnitID="3" ParameterCount="0"/>
//     <Calc index="1" CalcID="17" Ordinal="0" UnitID="31" ParameterCount="1">
//       <Parameter index="0" value="-45.5"/>
//     </Calc>
//   </CalcArray>
//
// with a "Name" attribute on the variables that carry a label (user variables).
#pragma once

#include "platform/quantity/calc_array.h"
#include "platform/xml/xml_nodes.h"

// Writes `array` as the child element `name` of node; 0 on success.
long WriteCalcArrayXML(TDWXML::COutputNode* node, const char* name, const CCalcArray& array);

// Reads the child element `name` of node into `array`; 0 on success. A missing element
// gives TDW_E_UNUSABLE and a damaged one another error code; either way the array is left
// empty, the default of every setup's variable list.
long ReadCalcArrayXML(TDWXML::CInputNode* node, const char* name, CCalcArray& array);
