/*
 * Turns a result code into readable text by searching a fixed table from the top, with a
 * hexadecimal fallback for codes it does not list. The lookup keeps no state and gives the caller
 * its own string.
 */
#include "platform/com/system_message.h"

#include <cstdint>

namespace castflow {
namespace {

struct MessageRow {
  HRESULT code;
  const char* text;
};

// A code without a row here still gets an answer, but only as its number.
constexpr MessageRow kMessages[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "The operation completed with the answer false."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
    {CLASS_E_CLASSNOTAVAILABLE, "The class library cannot supply the requested class"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
    {CO_E_DLLNOTFOUND, "The library registered for the class was not found"},
    {CO_E_ERRORINDLL, "The library registered for the class could not be loaded"},
    {SELFREG_E_CLASS, "The class could not be registered"},
};

}  // namespace

std::string SystemMessageText(HRESULT hr) {
  for (const MessageRow& row : kMessages) {
    if (row.code == hr) return row.text;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "Unknown error 0x";
  const auto value = static_cast<std::uint32_t>(hr);
  // Takes eight digits from the top four bits down, keeping zeros: 0x80004004 is not in the table
  // and gives "Unknown error 0x80004004".
  for (int shift = 28; shift >= 0; shift -= 4) text.push_back(kHex[(value >> shift) & 0xF]);
  return text;
}

}  // namespace castflow
