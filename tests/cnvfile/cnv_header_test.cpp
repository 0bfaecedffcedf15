// The header model readers work with.
#include <gtest/gtest.h>

#include <climits>

#include "framework/cnv/cnv_header.h"
#include "framework/pages/input_header_check.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::TempHome;

// Checks how a .cnv header is turned into a CnvHeader and how its single lines are taken apart.
// The tests on whole headers write a text to a temporary file, open it with CnvInput and hand it
// to ReadCnvHeader, which fills the model or gives an error text. The tests on single lines call
// the key, value, column and integer helpers directly on strings. Two tests also run
// CheckCnvHeader on the same file, so that a change to one way of judging a header shows up
// against the other.
const char kHeader[] =
    "* Tidewell header\r\n"
    "# nquan = 3\r\n"
    "# nvalues = 2                         \r\n"
    "# units = specified\r\n"
    "# name 0 = prDM: Pressure, Digiquartz [db]\r\n"
    "# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
    "# name 2 = flag:  0.000e+00\r\n"
    "# span 0 =      1.000,      2.000                 \r\n"
    "# interval = seconds: 0.0416667\r\n"
    "# start_time = Dec 16 2026 10:00:00 [Instrument's time stamp, header]\r\n"
    "# bad_flag = -9.990e-29\r\n"
    "# file_type = binary\r\n"
    "*END*\r\n";

TEST(CnvHeader, ReadsColumnsIntervalAndRowForm) {
  TempHome home;
  auto path = home.WriteFile("h.cnv", std::string(kHeader) + "DATA");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  CnvHeader header;
  std::string error;
  ASSERT_TRUE(ReadCnvHeader(in, &header, &error)) << error;
  EXPECT_EQ(header.nquan, 3);
  EXPECT_EQ(header.nvalues, 2);
  ASSERT_EQ(header.variables.size(), 3u);
  EXPECT_STREQ(header.variables[0].name, "prDM");
  // The calcId is not in the header text: it follows from the short name, prDM giving 65 here and
  // flag giving 20.
  EXPECT_EQ(header.variables[0].calcId, 65);
  EXPECT_EQ(header.variables[2].calcId, 20);
  EXPECT_EQ(header.long_names[1], "Temperature [ITS-90, deg C]");
  EXPECT_EQ(header.interval_unit, "seconds");
  EXPECT_DOUBLE_EQ(header.interval, 0.0416667);
  EXPECT_EQ(header.name_texts[2], "flag:  0.000e+00");
  EXPECT_EQ(header.start_time, "Dec 16 2026 10:00:00 [Instrument's time stamp, header]");
  EXPECT_TRUE(header.has_start_time);
  EXPECT_TRUE(header.has_bad_flag);
  EXPECT_DOUBLE_EQ(header.bad_flag, -9.990e-29);
  EXPECT_EQ(header.file_type, "binary");
  EXPECT_TRUE(header.binary);
  // The twelve lines before *END* are kept, comment lines included, but *END* itself is not. Index
  // 7 is therefore the span line: one '*' line, nquan, nvalues, units and three names come before
  // it.
  EXPECT_EQ(header.lines.size(), 12u);
  EXPECT_EQ(HeaderEntryKey(header.lines[7]), "span");
  // Data begins at the byte right after the CR LF of *END*. The 1 taken off is the terminating NUL
  // that sizeof counts, so the offset points at the D of "DATA".
  EXPECT_EQ(header.data_start, static_cast<std::int64_t>(sizeof kHeader - 1));
}

TEST(CnvHeader, DamagedHeadersGiveTheirReason) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Each text has one defect, in order: no *END* line, a line of 513 characters where 512 is the
  // limit, a column count of zero, a lone LF, and three columns announced with only one named.
  const Case cases[] = {
      {"# nquan = 3\r\n", "Unexpected end of file"},
      {"# nquan = 3\r\n" + std::string(513, 'x') + "\r\n*END*\r\n", "Header line length exceeds buffer length"},
      {"# nquan = 0\r\n*END*\r\n", "Header entry 'nquan' must be > 0"},
      {"# nquan = 3\n*END*\r\n", "Header line ends without CR: header lines must end with CR LF"},
      {"# nquan = 3\r\n# name 0 = prDM: Pressure\r\n*END*\r\n", "Header entry 'nquan' does not match the 'name' entries"},
  };
  TempHome home;
  for (const Case& c : cases) {
    auto path = home.WriteFile("bad.cnv", c.text);
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    CnvHeader header;
    std::string error;
    EXPECT_FALSE(ReadCnvHeader(in, &header, &error));
    EXPECT_EQ(error, c.error);
  }
}

// Lines a module copied between the entries (a damaged header passed on) do not change
// what the header says: the first line of each entry counts, columns end at the spans.
TEST(CnvHeader, RepeatedEntriesCountOnceAsTheChecksCountThem) {
  TempHome home;
  // Each repeated entry carries a different value, so taking the last one instead of the first
  // would fail below. The name 2 line comes after the span line and must not become a third
  // column.
  auto path = home.WriteFile("r.cnv",
                             "# nquan = 2\r\n# nvalues = 4\r\n# units = specified\r\n"
                             "# name 0 = prDM: Pressure\r\n# name 1 = flag: flag\r\n# span 0 = 1, 2\r\n"
                             "# interval = seconds: 0.5\r\n# nquan = 5\r\n# nvalues = 9\r\n# units = english\r\n"
                             "# name 2 = t090C: Temperature\r\n# interval = hours: 2\r\n# start_time = Dec 16 2026 10:00:00\r\n"
                             "# bad_flag = -9.990e-29\r\n"
                             "# file_type = ascii\r\n# file_type = binary\r\n*END*\r\n");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  CnvHeader header;
  std::string error;
  ASSERT_TRUE(ReadCnvHeader(in, &header, &error)) << error;
  EXPECT_EQ(header.nquan, 2);
  EXPECT_EQ(header.nvalues, 4);
  EXPECT_FALSE(header.english);
  EXPECT_EQ(header.variables.size(), 2u);
  EXPECT_EQ(header.interval_unit, "seconds");
  EXPECT_FALSE(header.binary);
  test::MessageBoxScript boxes;  // the checks accept it too
  EXPECT_EQ(CheckCnvHeader(path.string()), 1);
}

TEST(CnvHeaderLines, EntriesAreKnownByOneRule) {
  struct Case {
    const char* line;
    const char* key;    // HeaderEntryKey
    // Null also for name and span lines: they have a key, but their content is reached through
    // HeaderColumnEntry, not HeaderEntryValue.
    const char* value;  // the value of that key, when it has one
  };
  // The key must follow "# " and be followed by '=', with blanks allowed before the '='. One blank
  // after the '=' is dropped and others stay, so "=  3" gives " 3". Name and span also need a
  // numeric index, which is why "name x" has no key.
  const Case cases[] = {
      {"# nquan = 3", "nquan", "3"},
      {"# nquan=3", "nquan", "3"},
      {"# nquan   =  3", "nquan", " 3"},
      {"# nquanta = 3", "nquanta", "3"},
      {"# file_type #= binary", "", nullptr},
      {"#nquan = 3", "", nullptr},
      {"# name 0 = prDM: Pressure", "name", nullptr},
      {"# name x = prDM: Pressure", "", nullptr},
      {"# span 12 = 1, 2", "span", nullptr},
      {"* nquan = 3", "", nullptr},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(HeaderEntryKey(c.line), c.key);
    std::string_view value;
    // An empty key means the line is no entry, so HeaderEntryValue is not asked and value stays
    // unset.
    const bool has = *c.key != '\0' && HeaderEntryValue(c.line, c.key, &value);
    EXPECT_EQ(has, c.value != nullptr);
    if (has) {
      EXPECT_EQ(value, c.value);
    }
  }
  int index = -1;
  std::string_view text, short_name, long_name;
  ASSERT_TRUE(HeaderColumnEntry("# name 12 = t090C : Temperature [ITS-90, deg C]", "name", &index, &text));
  EXPECT_EQ(index, 12);
  // The split is at the colon, and the blank before it does not become part of the short name.
  SplitColumnName(text, &short_name, &long_name);
  EXPECT_EQ(short_name, "t090C");
  EXPECT_EQ(long_name, "Temperature [ITS-90, deg C]");
  // A column index can't be negative, and one too large for an int is refused rather than wrapped
  // or clamped.
  EXPECT_FALSE(HeaderColumnEntry("# name -1 = p: x", "name", &index, &text));
  EXPECT_FALSE(HeaderColumnEntry("# name 99999999999 = p: x", "name", &index, &text));
}

TEST(CnvHeaderLines, IntegersStopAtTheirLimits) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t value;
  };
  // Leading blanks and one sign are accepted, and text after the digits is ignored, so "-17 rows"
  // gives -17. Values beyond 64 bits stop at the nearest limit and still count as read; only a
  // text without a number at its start fails.
  const Case cases[] = {
      {" 42", true, 42},
      {"-17 rows", true, -17},
      {"+5", true, 5},
      {"99999999999999999999999", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"-99999999999999999999999", true, INT64_MIN},
      {"--5", false, 0},
      {"many", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::int64_t value = 0;
    EXPECT_EQ(HeaderInteger(c.text, &value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// A file is judged the same by the input checks of the pages and by the engines' reader.
TEST(CnvHeaderLines, ChecksAndEnginesAgreeOnOneFile) {
  // Lacks the file_type entry and the *END* line, which each case adds in its own way.
  const std::string head =
      "# nquan = 1\r\n# nvalues = 1\r\n# units = specified\r\n# name 0 = prDM: Pressure\r\n"
      "# interval = seconds: 1\r\n# start_time = Dec 16 2026 10:00:00\r\n# bad_flag = -9.990e-29\r\n";
  struct Case {
    const char* what;
    std::string text;
    const char* check_reason;   // empty: the check accepts the file
    const char* engine_error;   // empty: ReadCnvHeader reads it
    bool binary;
  };
  // The checks demand a file_type entry, while the reader goes on without one and leaves binary
  // false. The long lines stand on either side of the limit: "* " plus 510 characters makes 512
  // and passes, one more makes 513 and both refuse it.
  const Case cases[] = {
      {"file type of a damaged line", head + "# file_type #= binary\r\n*END*\r\n", "Header entry 'file_type' not found",
       "", false},
      {"binary", head + "# file_type = binary\r\n*END*\r\n", "", "", true},
      {"line of 512", head + "* " + std::string(510, 'x') + "\r\n# file_type = ascii\r\n*END*\r\n", "", "", false},
      {"line of 513", head + "* " + std::string(511, 'x') + "\r\n# file_type = ascii\r\n*END*\r\n",
       "Header line length exceeds buffer length", "Header line length exceeds buffer length", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome home;
    const auto path = home.WriteFile("cast.cnv", c.text);
    test::MessageBoxScript boxes;
    // The box text names the file, so it depends on the name cast.cnv given above. The script has
    // to know the box before CheckCnvHeader runs.
    if (*c.check_reason != '\0') boxes.Expect("Input File Error", std::string(c.check_reason) + " in cast.cnv.");
    EXPECT_EQ(CheckCnvHeader(path.string()), *c.check_reason == '\0' ? 1 : 0);
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    CnvHeader header;
    std::string error;
    EXPECT_EQ(ReadCnvHeader(in, &header, &error), *c.engine_error == '\0');
    EXPECT_EQ(error, c.engine_error);
    // Compared after a refused header too, where binary must still be false.
    EXPECT_EQ(header.binary, c.binary);
  }
}

}  // namespace
}  // namespace castflow
