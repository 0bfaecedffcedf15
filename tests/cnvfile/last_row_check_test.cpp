// A file whose last row was cut inside (an interrupted copy) is refused before its rows
// are read, from its tail alone; whole files of every row form pass.
#include <gtest/gtest.h>

#include <string>

#include "engines/CnvFile/row_count_check.h"
#include "engines/EngineSupport/error_reporting.h"
#include "framework/cnv_input/cnv_input.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

constexpr char kHeader[] = "* Sample\r\n# nquan = 3\r\n*END*\r\n";
constexpr char kRow[] = "     1.0000     2.0000     3.0000\r\n";

// Writes the header and `rows`, checks the last row from the first row on, and tells
// whether the file was refused; the reader must be left at the first row.
bool Refused(const TempHome& home, const std::string& rows, int nquan, bool binary, std::string* error) {
  const auto path = home.WriteFile("cast.cnv", kHeader + rows);
  CnvInput in;
  EXPECT_TRUE(in.Open(path));
  const std::int64_t firstRow = static_cast<std::int64_t>(std::string(kHeader).size());
  in.Seek(firstRow);
  SModuleData data;
  data.InputPath = path.string();
  RecordingPage page;
  AssignMsgWnd(&page);
  const bool whole = CheckLastRow(in, nquan, binary, data);
  AssignMsgWnd(nullptr);
  EXPECT_EQ(in.Tell(), firstRow) << "the reader goes back to the first row";
  EXPECT_EQ(data.InputDamaged, !whole) << "a refused file is marked so that the run goes on";
  *error = page.errors.empty() ? "" : page.errors.front();
  return !whole;
}

TEST(LastRowCheckTest, ACutLastRowIsRefusedAndWholeRowsPass) {
  TempHome home;
  const std::string rows = std::string(kRow) + kRow;
  // A row wider than the first look at the tail (64 KiB): 7000 values of 11 characters.
  std::string wide;
  for (int i = 0; i < 7000; ++i) wide += "     1.0000";
  struct Case {
    const char* name;
    std::string rows;
    int nquan;
    bool binary;
    bool refused;
  } cases[] = {
      {"whole rows", rows, 3, false, false},
      {"rows ended by line feeds only", "1 2 3\n4 5 6\n", 3, false, false},
      {"rows separated by blanks", "1.5 2 3\r\n-4 5e3 6\r\n", 3, false, false},
      {"an editor's blank last line", rows + "\r\n", 3, false, false},
      {"an end-of-file mark", rows + "\x1a", 3, false, false},
      {"blanks behind the last line end", rows + "   ", 3, false, false},
      {"no rows at all (the row count tells)", "", 3, false, false},
      {"cut inside a value, no line end", rows + "     1.0000     2.00", 3, false, true},
      {"a whole-looking last row without its line end", rows + "     1.0000     2.0000     3.0000", 3, false, true},
      {"cut between values, then a line end", rows + "     1.0000     2.0000\r\n", 3, false, true},
      {"cut row before a blank last line", rows + "     1.0000\r\n\r\n", 3, false, true},
      {"a single cut row", "     1.00", 3, false, true},
      // Every field there, one not a number: the reader names the row, as before.
      {"a garbled value in a whole last row", rows + "     1.0000     2.0x00     3.0000\r\n", 3, false, false},
      {"fields of the fixed layout that touch", rows + "-1.2345e+10-2.3456e+10-3.4567e+10\r\n", 3, false, false},
      {"a wide whole row", wide + "\r\n" + wide + "\r\n", 7000, false, false},
      {"a wide row cut by one value", wide + "\r\n" + wide.substr(11) + "\r\n", 7000, false, true},
      {"whole binary records", std::string(24, '\0'), 3, true, false},
      {"a binary record cut short", std::string(22, '\0'), 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Refused(home, c.rows, c.nquan, c.binary, &error), c.refused);
    EXPECT_EQ(error, c.refused ? "Error, damaged file: its last row is cut short in " + (home.root() / "cast.cnv").string()
                               : "");
  }
}

}  // namespace
}  // namespace castflow::test
