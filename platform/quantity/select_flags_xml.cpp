/*
 * Stores a list of integer flags as indexed ArrayItem children and reads it back. No size is
 * written, so the reader depends on the caller to pass the length of the matching calc array,
 * which therefore has to be read first.
 */
#include "platform/quantity/select_flags_xml.h"

#include "platform/quantity/calc_array_limits.h"

long WriteSelectFlagsXML(TDWXML::COutputNode* node, const char* name, const std::vector<int>& flags) {
  if (node == nullptr || name == nullptr) return E_POINTER;
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  for (std::size_t i = 0; result == 0 && i < flags.size(); ++i) {
    result = node->OpenChild("ArrayItem", static_cast<int>(i), "index");
    if (result != 0) break;
    result = node->WriteAttr("value", flags[i]);
    const long closed = node->CloseChild();
    if (result == 0) result = closed;
  }
  const long closed = node->CloseChild();
  return result != 0 ? result : closed;
}

long ReadSelectFlagsXML(TDWXML::CInputNode* node, const char* name, int count, std::vector<int>& flags) {
  // The count comes from the calc array read just before, which is itself bounded.
  if (count < 0 || count > castflow::kMaxStoredCalcs) count = 0;
  // Done before the pointer checks, so the vector has its full length of zeros even when the call
  // fails.
  flags.assign(static_cast<std::size_t>(count), 0);
  if (node == nullptr || name == nullptr) return E_POINTER;
  long result = node->OpenChild(name, -1, nullptr);
  if (result != 0) return result;
  for (int i = 0; result == 0 && i < count; ++i) {
    result = node->OpenChild("ArrayItem", i, "index");
    if (result != 0) break;
    int value = 0;
    result = node->ReadAttr("value", value);
    node->CloseChild();
    // Flags read before an error are kept: with a count of 3 and item 1 unreadable, flag 0 has its
    // stored value and flags 1 and 2 stay 0.
    if (result == 0) flags[static_cast<std::size_t>(i)] = value;
  }
  node->CloseChild();
  return result;
}
