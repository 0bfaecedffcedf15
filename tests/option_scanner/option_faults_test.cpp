#include "apps/option_scanner/option_faults.h"

#include <gtest/gtest.h>

namespace {

using Kind = OptionFault::Kind;

// The first thing of a line that a launcher (values PIOAFX, flags SM) does not understand.
TEST(OptionFaultsTest, TheFirstWordNotUnderstoodIsNamed) {
  struct Case {
    const char* line;
    bool fault;
    Kind kind;
    char letter;
    const char* word;
  } cases[] = {
      {"", false, {}, 0, ""},
      {"  /Pa.psa\t-i*.cnv /O\"/data/cruise 1\" /s /Mxyz", false, {}, 0, ""},  // flags ignore glued text
      {"/X\"rawdecode:skip 25\"glued /S", false, {}, 0, ""},  // behind the closing quote: the same word
      {"/Pa.psa /Qout /O", true, Kind::kUnknownLetter, 'Q', "/Qout"},
      {"-c", true, Kind::kUnknownLetter, 'C', "-c"},
      {"/Pa.psa /O", true, Kind::kMissingValue, 'O', "/O"},
      {"/O out", true, Kind::kMissingValue, 'O', "/O"},  // a value apart from its letter is none
      {"/O\"\" /S", true, Kind::kMissingValue, 'O', "/O\"\""},
      {"/S in/*.cnv", true, Kind::kNotAnOption, 0, "in/*.cnv"},
      {"x/Pa.psa", true, Kind::kNotAnOption, 0, "x/Pa.psa"},
      {"/S /", true, Kind::kNoLetter, 0, "/"},
      {"/ P", true, Kind::kNoLetter, 0, "/"},
      {"/I\"a b", false, {}, 0, ""},  // an unclosed quote takes the rest of the line
      // A value with blanks (a %1 path put in by the batch runner) is named whole.
      {"/Pa.psa /Q\"/data/cruise 1/out\" /S", true, Kind::kUnknownLetter, 'Q', "/Q\"/data/cruise 1/out\""},
      {"/S \"/data/cruise 1/*.cnv\" /Oout", true, Kind::kNotAnOption, 0, "\"/data/cruise 1/*.cnv\""},
      {"/Q\"a b", true, Kind::kUnknownLetter, 'Q', "/Q\"a b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<OptionFault> fault = FindOptionFault(c.line, "PIOAFX", "SM");
    ASSERT_EQ(fault.has_value(), c.fault);
    if (!fault) continue;
    EXPECT_EQ(fault->kind, c.kind);
    EXPECT_EQ(fault->letter, c.letter);
    EXPECT_EQ(fault->word, c.word);
  }
}

}  // namespace
