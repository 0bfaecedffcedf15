// Header checks and variable reading against small .cnv headers, good and damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/pages/input_header_check.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"

namespace {

using castflow::test::MessageBoxScript;
using castflow::test::TempHome;

// Joins header lines with the CR LF every .cnv line ends with.
std::string Lines(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too. A case that needs an unterminated last line appends it after
  // the call, as the one ending in a bare "*END*" does.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The tests address these lines by index: 2 is nquan, 3 nvalues, 4 units, 5 to 7 the names, 8 the
// span, 9 to 12 the remaining entries and 13 *END*. Adding or moving a line shifts what Edited and
// ManyNames change, and also the line numbers in the expected messages, which are the index plus
// one.
const std::vector<std::string> kGoodHeader = {
    "* Raw data header line",
    "** Ship: Test",
    "# nquan = 3",
    "# nvalues = 100",
    "# units = specified",
    "# name 0 = prDM: Pressure, Digiquartz [db]",
    "# name 1 = t090C: Temperature [ITS-90, deg C]",
    "# name 2 = flag:  0.000e+00",
    "# span 0 =      0.000,    100.000",
    "# interval = seconds: 0.0416667",
    "# start_time = Dec 16 2026 10:00:00",
    "# bad_flag = -9.990e-29",
    "# file_type = ascii",
    "*END*",
    "      1.000    10.0000  0.000e+00",
};

// kGoodHeader with line `at` replaced (or removed when `with` is empty).
std::vector<std::string> Edited(std::size_t at, const std::string& with) {
  // Works on a copy, so the cases don't affect each other. The index must lie within kGoodHeader.
  std::vector<std::string> lines = kGoodHeader;
  if (with.empty()) {
    lines.erase(lines.begin() + static_cast<long>(at));
  } else {
    lines[at] = with;
  }
  return lines;
}

// kGoodHeader with `count` name lines in place of its three: a header far wider than its nquan.
std::vector<std::string> ManyNames(int count) {
  // Keeps indexes 0 to 4, up to the units line, then resumes at 8 with the span line. The nquan
  // line still says 3, so a count of 100001 tests the limit on the name lines themselves and not
  // the one on nquan.
  std::vector<std::string> lines(kGoodHeader.begin(), kGoodHeader.begin() + 5);
  for (int i = 0; i < count; ++i) lines.push_back("# name " + std::to_string(i) + " = t090C: Temperature");
  lines.insert(lines.end(), kGoodHeader.begin() + 8, kGoodHeader.end());
  return lines;
}

// Shared by the tables for CheckCnvHeader and ReadCnvVariables, which word their reasons alike.
struct HeaderCase {
  const char* label;
  std::string content;
  // Part of the case, not just a label: the extension decides whether file_type is required, and
  // the name ends the expected message.
  const char* fileName;
  const char* reason;  // empty: accepted
};

// Runs each header through CheckCnvHeader, which returns 1 without a box when it accepts the file,
// and otherwise 0 after one warning that names the first fault.
TEST(CheckCnvHeaderTest, ReportsTheFirstFaultOfEachHeader) {
  // 610 characters, well over the 512 that a header line may hold.
  const std::string longLine = "# comment " + std::string(600, 'x');
  // Entries must come in a fixed order: with units ahead of nvalues, nvalues counts as not found
  // although it is there. The first nquan decides, so a later "nquan = 0" does no harm. A number
  // too big for an int is reported as over the column limit, not as a wrapped value. file_type is
  // required for .cnv in either case of letters, but not for .asc or .ros. Strings with a NUL are
  // built with an explicit length, since a plain literal would end at the NUL.
  const HeaderCase cases[] = {
      {"good", Lines(kGoodHeader), "cast.cnv", ""},
      {"nquan 0", Lines(Edited(2, "# nquan = 0")), "cast.cnv", "Header entry 'nquan' must be > 0"},
      {"nquan negative", Lines(Edited(2, "# nquan = -4")), "cast.cnv", "Header entry 'nquan' must be > 0"},
      {"nquan not a number", Lines(Edited(2, "# nquan = many")), "cast.cnv",
       "Header entry 'nquan' must be > 0"},
      {"nquan at the column limit", Lines(Edited(2, "# nquan = 100000")), "cast.cnv", ""},
      {"nquan over the column limit", Lines(Edited(2, "# nquan = 100001")), "cast.cnv",
       "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"nquan at the int limit", Lines(Edited(2, "# nquan = 2147483647")), "cast.cnv",
       "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"nquan huge", Lines(Edited(2, "# nquan = 99999999999999999999999")), "cast.cnv",
       "Header entry 'nquan' exceeds the limit of 100000 columns"},
      {"more name lines than the column limit", Lines(ManyNames(100001)), "cast.cnv",
       "Header entries 'name' exceed the limit of 100000 columns"},
      {"NUL in an entry line", Lines(Edited(6, std::string("# name 1 = t090C: Temp\0erature", 30))), "cast.cnv",
       "Header line 7 holds a NUL byte"},
      {"NUL in an instrument line", Lines(Edited(1, std::string("** Ship:\0", 9))), "cast.asc",
       "Header line 2 holds a NUL byte"},
      {"NUL in the *END* line", Lines(Edited(13, std::string("*END*\0", 6))), "cast.cnv",
       "Header line 14 holds a NUL byte"},
      {"nquan missing", Lines(Edited(2, "")), "cast.cnv", "Header entry 'nquan' not found"},
      {"nvalues 0", Lines(Edited(3, "# nvalues = 0")), "cast.cnv", "Header entry 'nvalues' must be > 0"},
      {"units before nvalues", Lines({"# nquan = 3", "# units = specified", "# nvalues = 5", "*END*"}),
       "cast.cnv", "Header entry 'nvalues' not found"},
      {"units missing", Lines(Edited(4, "")), "cast.cnv", "Header entry 'units' not found"},
      {"interval missing", Lines(Edited(9, "")), "cast.cnv", "Header entry 'interval' not found"},
      {"start_time missing", Lines(Edited(10, "")), "cast.cnv", "Header entry 'start_time' not found"},
      {"bad_flag missing", Lines(Edited(11, "")), "cast.cnv", "Header entry 'bad_flag' not found"},
      {"file_type missing", Lines(Edited(12, "")), "cast.cnv", "Header entry 'file_type' not found"},
      {"file_type missing, upper-case extension", Lines(Edited(12, "")), "CAST.CNV",
       "Header entry 'file_type' not found"},
      {"file_type missing, not a .cnv", Lines(Edited(12, "")), "cast.asc", ""},
      {"file_type missing, bottle file", Lines(Edited(12, "")), "cast.ros", ""},
      {"repeated keyword counts once", Lines(Edited(5, "# nquan = 0")), "cast.cnv", ""},
      {"data before *END*", Lines(Edited(13, "1.000 10.0000")), "cast.cnv", "Required header *END* line not found"},
      {"*END without star", Lines(Edited(13, "*END")), "cast.cnv", "Unexpected end of file"},
      {"line too long", Lines(Edited(1, longLine)), "cast.cnv", "Header line length exceeds buffer length"},
      {"truncated", Lines({"# nquan = 3", "# nvalues = 5"}), "cast.cnv", "Unexpected end of file"},
      {"last line without its line feed",
       Lines({"# nquan = 3", "# nvalues = 5", "# units = m", "# interval = s", "# start_time = t", "# bad_flag = b"}) +
           "*END*",
       "cast.asc",
       "Unexpected end of file"},
      {"empty file", "", "cast.cnv", "Unexpected end of file"},
      {"line feeds only", "# nquan = 3\n# nvalues = 5\n*END*\n", "cast.cnv",
       "Header line ends without CR: header lines must end with CR LF"},
      {"binary", std::string("\x00\x01\xff\xfe\r\n\x7f", 7), "cast.cnv", "Header line 1 holds a NUL byte"},
      {"binary without NUL", std::string("\x01\xff\xfe\r\n\x7f", 6), "cast.cnv",
       "Required header *END* line not found"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder for each case, so no file of an earlier case is left behind.
    TempHome home;
    const std::string path = home.WriteFile(c.fileName, c.content).string();
    MessageBoxScript boxes;
    // The box has to be scripted before the check runs. An accepted header scripts none.
    if (*c.reason != '\0') {
      boxes.Expect("Input File Error", std::string(c.reason) + " in " + c.fileName + ".");
    }
    EXPECT_EQ(CheckCnvHeader(path), *c.reason == '\0' ? 1 : 0);
    if (*c.reason != '\0') {
      // Exactly one box: the check stops at the first fault even where a header has several, as
      // the truncated one does.
      ASSERT_EQ(boxes.ShownTypes().size(), 1u);
      // The mask leaves just the icon bits, so the box's buttons don't matter here.
      EXPECT_EQ(boxes.ShownTypes()[0] & MB_ICONMASK, MB_ICONWARNING);
    }
  }
}

// When the file can't be opened the message gives the full path, whereas the header faults give
// only the file name.
TEST(CheckCnvHeaderTest, AFileThatCannotBeOpenedIsNamedByItsPath) {
  TempHome home;
  const std::string missing = (home.root() / "missing.cnv").string();
  MessageBoxScript boxes;
  // The two boxes are scripted in the order of the two calls below. A directory has to fail like a
  // missing file, with no attempt to read a header from it.
  boxes.Expect("Input File Error", missing + " could not be opened.");
  boxes.Expect("Input File Error", home.root().string() + " could not be opened.");
  EXPECT_EQ(CheckCnvHeader(missing), 0);
  EXPECT_EQ(CheckCnvHeader(home.root().string()), 0);  // a directory
}

TEST(CheckCnvHeaderTest, LongestAcceptedLineIs512CharactersBeforeItsLineEnd) {
  // The limit every reader and writer of .cnv headers holds to: the raw data converter
  // writes lines of 512 characters, so the checks of the next module accept them.
  TempHome home;
  // Two characters plus 510 make 512, with CR LF not counted. One more "y" makes 513, which is
  // refused.
  const std::string longest = "# " + std::string(510, 'y');
  MessageBoxScript boxes;
  EXPECT_EQ(CheckCnvHeader(home.WriteFile("a.cnv", Lines(Edited(1, longest))).string()), 1);
  // Scripted only after the first check, which has to pass without a box.
  boxes.Expect("Input File Error", "Header line length exceeds buffer length in b.cnv.");
  EXPECT_EQ(CheckCnvHeader(home.WriteFile("b.cnv", Lines(Edited(1, longest + "y"))).string()), 0);
}

// Calc id, ordinal and unit of each element.
std::vector<std::vector<int>> Ids(const CCalcArray& array) {
  // Flattens the array to plain numbers, so that one comparison covers the content, the order and
  // the length.
  std::vector<std::vector<int>> ids;
  for (const auto& calc : array) ids.push_back({calc->GetCalcID(), calc->GetOrdinal(), calc->GetUnitID()});
  return ids;
}

// Of the nine name lines five are kept. "mystery" is unknown, "scan" and "flag" are left out, and
// name 8 comes after the span line, where reading of names has ended. Neither the gaps nor the
// nquan of 8 disturb the column order of the rest.
TEST(ReadCnvVariablesTest, ReadsEachKnownNameInColumnOrder) {
  TempHome home;
  const std::string path = home.WriteFile("cast.cnv", Lines({
      "* header",
      "# nquan = 8",
      "# units = specified",
      "# name 0 = prDM: Pressure, Digiquartz [db]",
      "# name 1 = t190C: Temperature, 2 [ITS-90, deg C]",
      "# name 2 = mystery: not in the table",
      "# name 3 = c0S/m: Conductivity [S/m]",
      "# name 4 = upoly1: Upoly 1, Oxygen Ratio",
      "# name 5 = t: Temperature",
      "# name 6 = scan: Scan Count",
      "# name 7 = flag:  0.000e+00",
      "# span 0 = 1, 2",
      "# name 8 = sal00: after the spans, not read",
      "*END*",
  })).string();
  CCalcArray array;
  array.Add(CreateCalcObject(70));  // replaced by what the file holds
  // The list of calc ids to leave out ends with -1, which is not an id itself.
  const int excluded[] = {20, 72, -1};
  // Success must not write to the error string, so a caller can't take an empty or changed text as
  // the sign of the outcome.
  std::string error = "untouched";
  ASSERT_EQ(ReadCnvVariables(path, array, excluded, &error), 1);
  EXPECT_EQ(error, "untouched");
  // t190C and t both give calc id 81 and differ in ordinal and unit, so the id alone doesn't
  // identify a column. upoly1 has no unit, shown as -1.
  EXPECT_EQ(Ids(array), (std::vector<std::vector<int>>{{65, 0, 3}, {81, 1, 6}, {12, 0, 4}, {87, 1, -1}, {81, 0, 8}}));
  // The name comes from the text after the colon in the file. Without a unit the full name is the
  // same as the name; with one, as for the pressure, it includes the bracketed unit.
  EXPECT_EQ(array[3]->GetName(), "Upoly 1, Oxygen Ratio");
  EXPECT_EQ(array[3]->FullName(), "Upoly 1, Oxygen Ratio");
  EXPECT_EQ(array[0]->FullName(), "Pressure, Digiquartz [db]");
}

// The short name "p" takes its unit from the units line: 3 for metric, 48 for english and also for
// specified. A name such as prDM brings its own, and gives 3 under "specified" in the test above.
TEST(ReadCnvVariablesTest, UnitsLineSetsTheUnitSystem) {
  struct Case {
    const char* units;
    int pressureUnit;
  };
  for (const Case& c : {Case{"# units = metric", 3}, Case{"# units = english", 48}, Case{"# units = specified", 48}}) {
    TempHome home;
    const std::string path =
        home.WriteFile("u.cnv", Lines({c.units, "# name 0 = p: Pressure", "*END*"})).string();
    CCalcArray array;
    // Both optional arguments may be null: nothing is then excluded, and no reason is returned.
    ASSERT_EQ(ReadCnvVariables(path, array, nullptr, nullptr), 1) << c.units;
    ASSERT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array[0]->GetUnitID(), c.pressureUnit) << c.units;
  }
}

// A failed read returns 0, gives the reason and leaves the caller with the array it had, even when
// the fault shows up only after some names were read.
TEST(ReadCnvVariablesTest, FailuresGiveTheReasonAndKeepTheArray) {
  const std::string longLine = "# " + std::string(700, 'z');
  // The units line has to come before the names. A header that is well formed but yields no usable
  // variable also fails, with the same reason whether its names are absent, unknown, excluded or
  // malformed. The 4096 bytes without a line end must stop at the length limit.
  const HeaderCase cases[] = {
      {"name before units", Lines({"# name 0 = p: Pressure", "# units = metric", "*END*"}), "a.cnv",
       "Header entry 'units' not found"},
      {"no names", Lines({"# units = metric", "# span 0 = 1, 2", "*END*"}), "b.cnv",
       "'name' header entries were not found"},
      {"only unknown or excluded names", Lines({"# units = metric", "# name 0 = zz: ?", "# name 1 = flag: f", "*END*"}),
       "c.cnv", "'name' header entries were not found"},
      {"truncated", Lines({"# units = metric", "# name 0 = p: Pressure"}), "d.cnv", "Unexpected end of file"},
      {"long line", Lines({"# units = metric", longLine, "*END*"}), "e.cnv", "Header line length exceeds buffer length"},
      {"garbage without line ends", std::string(4096, '\xAB'), "f.cnv", "Header line length exceeds buffer length"},
      {"garbage lines", Lines({"# units = metric", "\xAB\xCD"}), "i.cnv", "Required header *END* line not found"},
      {"names without '=' or ':'", Lines({"# units = metric", "# name", "# name 0 = p Pressure", "*END*"}), "g.cnv",
       "'name' header entries were not found"},
      {"name longer than any", Lines({"# units = metric", "# name 0 = " + std::string(300, 'n') + ": x", "*END*"}),
       "h.cnv", "'name' header entries were not found"},
      {"more names than the column limit", Lines(ManyNames(100001)), "j.cnv",
       "Header entries 'name' exceed the limit of 100000 columns"},
      {"NUL in a name line", Lines({"# units = metric", std::string("# name 0 = p:\0Pressure", 22), "*END*"}),
       "k.cnv", "Header line 2 holds a NUL byte"},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempHome home;
    const std::string path = home.WriteFile(c.fileName, c.content).string();
    CCalcArray array;
    array.Add(CreateCalcObject(64));
    array.Add(CreateCalcObject(81));
    // Kept to compare addresses later: equal ids would not show whether the array holds the old
    // objects or new ones like them.
    CCalc* first = array[0];
    const int excluded[] = {20, -1};
    std::string error;
    EXPECT_EQ(ReadCnvVariables(path, array, excluded, &error), 0);
    // The same wording that CheckCnvHeader puts in its message box, here returned as a string.
    EXPECT_EQ(error, std::string(c.reason) + " in " + c.fileName + ".");
    ASSERT_EQ(array.GetSize(), 2);
    EXPECT_EQ(array[0], first);  // the very objects, put back
    // The second read starts from the restored array and passes a null error, so the failure path
    // must cope without a place for the reason.
    EXPECT_EQ(ReadCnvVariables(path, array, excluded, nullptr), 0);
  }
}

TEST(ReadCnvVariablesTest, AFileThatCannotBeOpenedLeavesTheArrayAlone) {
  TempHome home;
  const std::string missing = (home.root() / "none.cnv").string();
  CCalcArray array;
  array.Add(CreateCalcObject(64));
  std::string error;
  EXPECT_EQ(ReadCnvVariables(missing, array, nullptr, &error), 0);
  // As with CheckCnvHeader, a file that can't be opened is named by its full path.
  EXPECT_EQ(error, missing + " could not be opened.");
  EXPECT_EQ(array.GetSize(), 1);
}

}  // namespace
