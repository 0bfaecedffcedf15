// The .psa form of one calc object: the element a calc array writes for each of its items,
//
//   <Calc CalcID="17" Ordinal="0" UnitID="31" ParameterCount="1">
//     <Parameter index="0" value="-45.5"/>
//   </Calc>
//
// with a "Name" attribute when the variable carries a label. As a setting of its own (a
// plot axis), the object may also be id 99, the placeholder of "no variable chosen".
#pragma once

#include <memory>

#include "platform/quantity/calc.h"
#include "platform/quantity/calc_ids.h"
#include "platform/xml/xml_nodes.h"

// The calc id of the placeholder variable: no .cnv column is named by it.
using castflow::kNoVariableCalcId;

// Writes the attributes and parameters of `calc` into the element the node stands on.
long WriteCalcAttributes(TDWXML::COutputNode* node, const CCalc& calc);
// Reads a calc object from the element the node stands on; null with `result` set when it
// is damaged. With allowNoVariable the placeholder id 99 is accepted.
std::unique_ptr<CCalc> ReadCalcAttributes(TDWXML::CInputNode* node, bool allowNoVariable, long& result);

// A calc object as the child element `name` of node (index -1: the first of that name).
long WriteCalcXML(TDWXML::COutputNode* node, const char* name, const CCalc& calc);
// Reads the child element `name` into `calc`; `calc` changes only on success. A missing
// element gives TDW_E_UNUSABLE, a damaged one E_FAIL.
long ReadCalcXML(TDWXML::CInputNode* node, const char* name, bool allowNoVariable, std::unique_ptr<CCalc>& calc);
