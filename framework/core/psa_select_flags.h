// A module's variables and their select flags in its .psa: the calc array, then (only
// when it holds variables) one flag per variable. Neither can be done without: a failure
// is recorded with severity 3. However the file reads, every variable keeps a flag.
#pragma once

#include <vector>

#include "framework/core/xml_read_errors.h"
#include "platform/quantity/calc_array.h"
#include "platform/quantity/calc_array_xml.h"
#include "platform/quantity/select_flags_xml.h"

namespace castflow {

inline void ReadPsaCalcsAndFlags(TDWXML::CInputNode* node, const char* calcsName, CCalcArray& calcs,
                                 const char* flagsName, std::vector<int>& flags) {
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  flags.clear();
  if (errors->Add(ReadCalcArrayXML(node, calcsName, calcs), 3, calcsName) == 0 && !calcs.IsEmpty())
    errors->Add(ReadSelectFlagsXML(node, flagsName, calcs.GetSize(), flags), 3, flagsName);
  flags.resize(static_cast<std::size_t>(calcs.GetSize()), 0);
}

// 0, or the code of the first write that failed.
inline long WritePsaCalcsAndFlags(TDWXML::COutputNode* node, const char* calcsName, const CCalcArray& calcs,
                                  const char* flagsName, const std::vector<int>& flags) {
  long result = WriteCalcArrayXML(node, calcsName, calcs);
  if (result != 0 || calcs.IsEmpty()) return result;
  std::vector<int> written = flags;
  written.resize(static_cast<std::size_t>(calcs.GetSize()), 0);
  return WriteSelectFlagsXML(node, flagsName, written);
}

}  // namespace castflow
