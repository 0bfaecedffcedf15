/*
 * Keeps, compares and stores the module's two variable lists and the select flags of the averaged
 * one. Serialize (binary) and Read and Write (XML) handle the base record first, then the averaged
 * list, its flags and the derived list. Flags belong to list elements by index, so a list is
 * loaded before its flags. Both writers get the flags through IsSelected, so they put out one
 * value per element.
 */
#include "modules/BottleTally/bottle_tally_psu.h"

#include <cstdint>

#include "platform/quantity/calc_array_archive.h"
#include "platform/quantity/calc_array_xml.h"
#include "platform/quantity/select_flags_xml.h"

CBottleTallyPsu::~CBottleTallyPsu() {
  Empty(AverageCalcArray);
  Empty(DeriveCalcArray);
}

bool CBottleTallyPsu::operator==(const CBottleTallyPsu& other) const {
  return CSettingsPsu::operator==(other) && AverageCalcArray == other.AverageCalcArray &&
         SelectArray == other.SelectArray && DeriveCalcArray == other.DeriveCalcArray;
}

bool CBottleTallyPsu::IsSelected(int i) const {
  // An index outside the flags counts as not chosen: with flags {1, 0}, both -1 and 2 give false.
  return i >= 0 && i < static_cast<int>(SelectArray.size()) && SelectArray[static_cast<std::size_t>(i)] != 0;
}

void CBottleTallyPsu::ClearDataSetup() {
  CSettingsPsu::ClearDataSetup();
  Empty(AverageCalcArray);
  SelectArray.clear();
  Empty(DeriveCalcArray);
}

void CBottleTallyPsu::Serialize(CArchive& archive) {
  SerializeThen(archive, [&] {
    if (archive.IsStoring()) {
      ::Serialize(archive, AverageCalcArray);
      // No count is written; the reader takes it from the averaged list. Three variables with
      // flags {5, 0} are stored as 1, 0, 0.
      for (int i = 0; i < AverageCalcArray.GetSize(); ++i) archive << std::int32_t{IsSelected(i) ? 1 : 0};
      ::Serialize(archive, DeriveCalcArray);
      return;
    }
    // Read into locals first: a file that ends early (the archive throws) changes no list.
    CCalcArray averaged, derived;
    ::Serialize(archive, averaged);
    std::vector<int> flags(static_cast<std::size_t>(averaged.GetSize()), 0);
    for (int& flag : flags) archive >> flag;
    ::Serialize(archive, derived);
    // The swaps come after the last read, and the old contents leave with the locals.
    AverageCalcArray.Swap(averaged);
    SelectArray.swap(flags);
    DeriveCalcArray.Swap(derived);
  });
}

long CBottleTallyPsu::Read(TDWXML::CInputNode* node) {
  CSettingsPsu::Read(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  const long averaged = ReadCalcArrayXML(node, "AverageCalcArray", AverageCalcArray);
  errors->Add(averaged, 3, "AverageCalcArray");
  // Zeroes come first, so the flags match the list in length even when the flag element is not
  // read.
  SelectArray.assign(static_cast<std::size_t>(AverageCalcArray.GetSize()), 0);
  // An empty list has no flag element, because Write leaves it out.
  if (averaged == 0 && !AverageCalcArray.IsEmpty())
    errors->Add(ReadSelectFlagsXML(node, "SelectArray", AverageCalcArray.GetSize(), SelectArray), 3, "SelectArray");
  errors->Add(ReadCalcArrayXML(node, "DeriveCalcArray", DeriveCalcArray), 1, "DeriveCalcArray");
  return errors->GetResult();
}

long CBottleTallyPsu::Write(TDWXML::COutputNode* node) {
  long result = CSettingsPsu::Write(node);
  // Each step runs only while result is 0, so the first failure is what the caller gets.
  if (result == 0) result = WriteCalcArrayXML(node, "AverageCalcArray", AverageCalcArray);
  if (result == 0 && !AverageCalcArray.IsEmpty()) {
    std::vector<int> flags(static_cast<std::size_t>(AverageCalcArray.GetSize()), 0);
    for (int i = 0; i < AverageCalcArray.GetSize(); ++i) flags[static_cast<std::size_t>(i)] = IsSelected(i) ? 1 : 0;
    result = WriteSelectFlagsXML(node, "SelectArray", flags);
  }
  if (result == 0) result = WriteCalcArrayXML(node, "DeriveCalcArray", DeriveCalcArray);
  return result;
}
