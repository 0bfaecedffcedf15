/*
 * Checks the module name table in both directions: an id picks a row by its index, while a name is
 * searched for in all rows, so two names can lead to the same id.
 */
#include <gtest/gtest.h>

#include "framework/core/module_names.h"

TEST(ModuleNames, LookupByIdTakesTheRowOfThatIndex) {
  EXPECT_STREQ(castflow::GetModuleDisplayName(12), "Bottle Summary");
  EXPECT_STREQ(castflow::GetModuleDisplayName(18), "Spike Trim");
  EXPECT_STREQ(castflow::GetModuleDisplayName(19), "");  // row 19 is a second name, not an id
  EXPECT_STREQ(castflow::GetModuleDisplayName(-1), "");
}

TEST(ModuleNames, SearchByNameWalksAllRows) {
  EXPECT_EQ(castflow::FindModuleIdByName("Sampler Tally"), 12);
  EXPECT_EQ(castflow::FindModuleIdByName("Bottle Summary"), 12);
  EXPECT_EQ(castflow::FindModuleIdByName("Layer Mean"), 3);
  // The search is case-sensitive, and an unknown name gives -1.
  EXPECT_EQ(castflow::FindModuleIdByName("layer mean"), -1);
}

TEST(ModuleNames, RootElementReplacesBlanks) {
  EXPECT_EQ(GetRootElementName(0), "Lag_Shift");
  EXPECT_EQ(GetRootElementName(12), "Bottle_Summary");
  EXPECT_EQ(GetRootElementName(4), "Buoyancy");
}
