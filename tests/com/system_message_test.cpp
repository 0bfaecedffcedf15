/*
 * Checks the message text for HRESULT codes: fixed wording for three of them, some real text for a
 * further list, and a hexadecimal fallback for a code without a text.
 */
#include "platform/com/system_message.h"

#include <gtest/gtest.h>

namespace castflow {
namespace {

TEST(SystemMessage, GivesTheTextOfEachCodeOfTheRegistry) {
  EXPECT_EQ(SystemMessageText(REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_EQ(SystemMessageText(E_NOINTERFACE), "No such interface supported");
  EXPECT_EQ(SystemMessageText(CO_E_NOTINITIALIZED), "CoInitialize has not been called.");
  const HRESULT codes[] = {S_OK, E_NOTIMPL, E_POINTER, E_FAIL, E_UNEXPECTED, E_OUTOFMEMORY, E_INVALIDARG,
                           CLASS_E_NOAGGREGATION, CLASS_E_CLASSNOTAVAILABLE, CO_E_DLLNOTFOUND, CO_E_ERRORINDLL,
                           SELFREG_E_CLASS};
  for (HRESULT hr : codes) {
    const std::string text = SystemMessageText(hr);
    EXPECT_FALSE(text.empty());
    // The fallback text is not empty either, so the check above would not notice a code missing
    // from the table.
    EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
  }
}

TEST(SystemMessage, NamesAnUnknownCodeInHex) {
  // The top bit makes this HRESULT negative; the text must still show its eight digits without a
  // sign.
  EXPECT_EQ(SystemMessageText(static_cast<HRESULT>(0x8007ABCDu)), "Unknown error 0x8007ABCD");
}

}  // namespace
}  // namespace castflow
