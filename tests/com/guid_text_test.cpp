/*
 * Checks the text form of a GUID in both directions. Writing must give upper case digits in
 * braces, reading must take either case, and malformed text must give an empty optional instead of
 * a partly filled GUID.
 */
#include "platform/com/guid_text.h"

#include <gtest/gtest.h>

namespace castflow {
namespace {

// All sixteen bytes differ, so a swapped byte or field changes the text, and the letters among the
// digits make the case of the output visible.
constexpr GUID kSample = {0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

TEST(GuidText, WritesUpperCaseBracedForm) {
  EXPECT_EQ(GuidToString(kSample), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
  EXPECT_EQ(GuidToString(IID_IClassFactory), "{00000001-0000-0000-C000-000000000046}");
}

TEST(GuidText, ReadsEitherCaseBack) {
  EXPECT_EQ(GuidFromString("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"), kSample);
  EXPECT_EQ(GuidFromString("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"), kSample);
  // The largest value of each field shows whether any digit is lost or sign-extended on the way
  // out and back.
  const GUID all_ones = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(GuidFromString(GuidToString(all_ones)), all_ones);
}

TEST(GuidText, RefusesMalformedText) {
  const char* bad[] = {
      "",
      "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",     // no braces
      "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",    // no closing brace
      "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",    // one digit short
      "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9A}",  // one digit too many
      "{0A1B2C3D 4E5F-6071-8293-A4B5C6D7E8F9}",   // blank for a dash
      "{0A1B2C3G-4E5F-6071-8293-A4B5C6D7E8F9}",   // not hex
      "{0A1B2C3D-4E5F-6071-82-93A4B5C6D7E8F9}",   // dash moved
      " {0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}",  // leading blank
  };
  for (const char* text : bad) EXPECT_FALSE(GuidFromString(text).has_value()) << text;
}

}  // namespace
}  // namespace castflow
