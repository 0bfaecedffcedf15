#include "apps/option_scanner/option_scanner.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kLauncherSet = "PIOAFXSM";

TEST(OptionScannerTest, HasAnyOptionSeesOnlyLettersOfTheSet) {
  struct Case {
    const char* line;
    bool expected;
  } cases[] = {
      {"", false},
      {"/W /Q", false},          // letters outside the set
      {"/m", true},
      {"-s", true},              // minus works like slash, case does not matter
      {"x/Pa.psa", false},       // glued to a preceding character: no option
      {"a-b c/d", false},
      {"/", false},              // line ends behind the slash
      {"/W\t/I*.cnv", true},     // a tab separates too
  };
  for (const Case& c : cases) EXPECT_EQ(HasAnyOption(c.line, kLauncherSet), c.expected) << c.line;
}

TEST(OptionScannerTest, FindOptionFlagGivesOffsetOfFirstLetter) {
  EXPECT_EQ(FindOptionFlag("/S", 'S'), 1u);
  EXPECT_EQ(FindOptionFlag("/Sxyz", 's'), 1u);  // anything glued behind the letter is ignored
  EXPECT_EQ(FindOptionFlag("/I*.cnv -s", 'S'), 9u);
  EXPECT_EQ(FindOptionFlag("/I*.cnv", 'S'), 0u);
  EXPECT_EQ(FindOptionFlag("a/S", 'S'), 0u);
}

TEST(OptionScannerTest, GetOptionValueReadsGluedQuotedAndEmptyValues) {
  struct Case {
    const char* line;
    char letter;
    const char* expected;  // nullptr: no value
  } cases[] = {
      {"/Pa.psa /S", 'P', "a.psa"},
      {"/P a.psa", 'P', nullptr},                           // value must be glued to the letter
      {"/P\"/data/my cast.psa\" /S", 'P', "/data/my cast.psa"},
      {"/P\"/data/open end", 'P', "/data/open end"},        // unclosed quote takes the rest
      {"/P\"\"", 'P', nullptr},
      {"/P", 'P', nullptr},
      {"/P /Pb.psa", 'P', nullptr},                         // the first /P counts, and it is empty
      {"/Pa.psa /Pb.psa", 'P', "a.psa"},
      {"/o/out/dir/", 'O', "/out/dir/"},
      {"/Xlayermean:center\t/S", 'X', "layermean:center"},
      {"/I\"a /Sb\"", 'S', "b\""},                          // quotes mean nothing outside a value
  };
  for (const Case& c : cases) {
    const std::optional<std::string> value = GetOptionValue(c.line, c.letter);
    if (c.expected == nullptr) {
      EXPECT_FALSE(value.has_value()) << c.line << " gave " << value.value_or("");
    } else {
      ASSERT_TRUE(value.has_value()) << c.line;
      EXPECT_EQ(*value, c.expected) << c.line;
    }
  }
}

}  // namespace
