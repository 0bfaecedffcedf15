/*
 * Stores a calc array as one child element with a size attribute and an indexed Calc child per
 * item, and reads it back. The items' own attributes go through WriteCalcAttributes and
 * ReadCalcAttributes. Both directions stop at the first error but still close what they opened, so
 * the node is back where the caller had it.
 */
#include "platform/quantity/calc_array_xml.h"

#include "platform/quantity/calc_array_limits.h"
#include "platform/quantity/calc_xml.h"

long WriteCalcArrayXML(TDWXML::COutputNode* node, const char* name, const CCalcArray& array) {
  if (node == nullptr || name == nullptr) return E_POINTER;
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  result = node->WriteAttr("size", array.GetSize());
  for (int i = 0; result == 0 && i < array.GetSize(); ++i) {
    result = node->OpenChild("Calc", i, "index");
    if (result != 0) break;
    result = WriteCalcAttributes(node, *array.GetAt(i));
    // Closes the item even when its attributes failed; the earlier error wins over the one from
    // closing.
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}

long ReadCalcArrayXML(TDWXML::CInputNode* node, const char* name, CCalcArray& array) {
  Empty(array);
  if (node == nullptr || name == nullptr) return E_POINTER;
  if (node->OpenChild(name, -1, nullptr) != 0) return TDWXML::TDW_E_UNUSABLE;
  // Items collect here and reach the caller's array only through the final Swap, so failing at
  // item 5 of 8 leaves it empty, not holding five.
  CCalcArray read;
  int size = 0;
  long result = node->ReadAttr("size", size);
  if (result == 0 && (size < 0 || size > castflow::kMaxStoredCalcs)) result = E_FAIL;
  for (int i = 0; result == 0 && i < size; ++i) {
    result = node->OpenChild("Calc", i, "index");
    if (result != 0) break;
    // Passing false refuses id 99, which is allowed only for a calc stored on its own.
    std::unique_ptr<CCalc> calc = ReadCalcAttributes(node, false, result);
    node->CloseChild();
    if (calc) read.Add(std::move(calc));
  }
  node->CloseChild();
  if (result == 0) array.Swap(read);
  return result;
}
