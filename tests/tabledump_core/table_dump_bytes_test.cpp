// The .hdr and .asc files byte for byte: columns, separators, labels, pages, the first
// column and bad values.
#include "tests/tabledump_core/engine_harness.h"

namespace castflow::test {
namespace {

// With all six columns chosen the header needs no change, and without labels the table holds just
// the three scans.
TEST_F(TableDumpTest, DefaultsWriteTheHeaderAsItIsAndEveryColumnAligned) {
  WriteInput(Cast2Text(), 6);
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Hdr(), CrLf(Cast2Header()));
  // The flag goes through its own format, as the .cnv writers write it.
  EXPECT_EQ(Asc(), CrLf({"      1.000    20.1234  75.500000      0.000 1079352000 0.0000e+00",
                         "      2.000 -9.990e-29  75.500012      1.000 1079352001 0.0000e+00",
                         "      3.000    20.1200  75.500023      2.000 1079352002 -9.990e-29"}));
  EXPECT_TRUE(page.errors.empty());
}

// Turns on many options at once, so it also shows how they combine: the replacement, the dates and
// the first column all have to follow the semicolon form, without padding.
TEST_F(TableDumpTest, SeparatedTableWithLabelsDatesFirstColumnAndReplacedBadValues) {
  WriteInput(Cast2Text(), 6);
  // The flag column is left out of the table but still decides which scans are dropped: the third
  // scan, flagged -9.990e-29, is missing below.
  data.SelectArray = {1, 1, 1, 1, 1, 0};
  data.ColumnSeparator.value = SEPARATOR_SEMICOLON;
  data.LabelColumns.value = LABELS_TOP_OF_FILE;
  data.AddFirstColumn = 1;
  data.FirstColumnName = "Station";
  data.FirstColumnValue = "ST01";
  data.ConvertTime = 1;
  data.JulianDaysConvFmt.value = JULIAN_MONTH_DAY_YEAR;
  data.ReplaceBadFlag = 1;
  data.BadFlagValue = 9.99e+29;
  data.ExcludedMarkedBad = 1;
  ASSERT_EQ(Run(), 1);
  // The Julian day stays one field with blanks inside, while each of the two time columns becomes
  // a date and a time field, giving eight fields a line. In the second scan, elapsed time 1.000 is
  // added to the start time of 12:00:00 and gives 12:00:01.
  EXPECT_EQ(Asc(), CrLf({"Station;PrDM;T090C;mmm dd yyyy hh:mm:ss;mm/dd/yyyy;hh:mm:ss;mm/dd/yyyy;hh:mm:ss",
                         "ST01;1.000;20.1234;Mar 15 2004 12:00:00;03/15/2004;12:00:00;03/15/2004;12:00:00",
                         "ST01;2.000;9.990e+29;Mar 15 2004 12:00:01;03/15/2004;12:00:01;03/15/2004;12:00:01"}));
  // The header keeps its row count; only the chosen columns keep their name and span lines.
  auto header = Cast2Header();
  header[1] = "# nquan = 5";
  // The later line goes first; erasing index 9 before it would move span 5 from 15 to 14.
  header.erase(header.begin() + 15);  // span 5
  header.erase(header.begin() + 9);   // name 5
  EXPECT_EQ(Hdr(), CrLf(header));
}

TEST_F(TableDumpTest, SpaceModeLabelsAndFirstColumnAreElevenCharactersWide) {
  WriteInput(Cast2Text(), 6);
  data.LabelColumns.value = LABELS_TOP_OF_FILE;
  data.AddFirstColumn = 1;
  data.FirstColumnName = "Station";
  data.FirstColumnValue = "ST01";
  // The Julian format works without ConvertTime, which is why the other two time columns stay
  // numbers. Seconds are rounded: 0.500023 of a day is 1.99 s past noon and is expected as
  // 12:00:02.
  data.JulianDaysConvFmt.value = JULIAN_HMS;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), CrLf({"Station           PrDM      T090C   hh:mm:ss      TimeS      TimeY       Flag",
                         "ST01             1.000    20.1234   12:00:00      0.000 1079352000 0.0000e+00",
                         "ST01             2.000 -9.990e-29   12:00:01      1.000 1079352001 0.0000e+00",
                         "ST01             3.000    20.1200   12:00:02      2.000 1079352002 -9.990e-29"}));
}

// The cases share one record, so the loop sets every field that a case may vary; one left out
// would carry over from the case before.
TEST_F(TableDumpTest, SeparatorsLabelFormsAndTheFirstColumnInEachMode) {
  struct Case {
    const char* what;
    int separator;
    int julian;
    bool convert;
    std::string options;
    std::string name;
    std::vector<int> select;
    std::vector<std::string> first_two_lines;
  };
  const Case cases[] = {
      {"tab, no first column", SEPARATOR_TAB, JULIAN_DAYS, false, "", "", {1, 1, 1, 0, 0, 0},
       {"PrDM\tT090C\tTimeJ", "1.000\t20.1234\t75.500000"}},
      {"colon separates the date from the time too", SEPARATOR_COLON, JULIAN_DAYS, true, "", "", {0, 0, 0, 1, 0, 0},
       {"mm/dd/yyyy:hh:mm:ss", "03/15/2004:12:00:00"}},
      {"short date labels change only the labels", SEPARATOR_SPACE, JULIAN_DAYS, true,
       "tabledump:label_format=mon/day/yr_hh:mm", "", {0, 0, 0, 1, 0, 0},
       {" mon/day/yr   hh:mm   ", " 03/15/2004   12:00:00"}},
      {"short date labels, separated", SEPARATOR_SEMICOLON, JULIAN_DAYS, true,
       "tabledump:label_format=mon/day/yr_hh:mm", "", {0, 0, 0, 0, 1, 0},
       {"mon/day/yr;hh:mm", "03/15/2004;12:00:00"}},
      {"a long first column name is cut to 11", SEPARATOR_SPACE, JULIAN_DAYS, false, "", "StationName01",
       {1, 0, 0, 0, 0, 0}, {"StationName       PrDM", "ST01             1.000"}},
      {"both options: the value is the word after its own key", SEPARATOR_SEMICOLON, JULIAN_DAYS, false,
       "tabledump:label_format=mon/day/yr_hh:mm tabledump:first_column_value=X9 more", "Stn", {1, 0, 0, 0, 0, 0},
       {"Stn;PrDM", "X9;1.000"}},
      {"Julian days as dd mmm yyyy", SEPARATOR_SPACE, JULIAN_DAY_MONTH_YEAR, false, "", "", {0, 0, 1, 0, 0, 0},
       {" dd mmm yyyy hh:mm:ss", " 15 Mar 2004 12:00:00"}},
      {"Julian days with hundredths", SEPARATOR_SPACE, JULIAN_HMS_HUNDREDTHS, false, "", "", {0, 0, 1, 0, 0, 0},
       {" hh:mm:ss.ss", " 12:00:00.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteInput(Cast2Text(), 6);
    // Must follow WriteInput, which has just set all six flags to 1.
    data.SelectArray = c.select;
    data.ColumnSeparator.value = c.separator;
    data.JulianDaysConvFmt.value = c.julian;
    data.ConvertTime = c.convert ? 1 : 0;
    data.ExtraOptions = c.options;
    data.LabelColumns.value = LABELS_TOP_OF_FILE;
    data.AddFirstColumn = c.name.empty() ? 0 : 1;
    data.FirstColumnName = c.name;
    // The same value in every case, so the X9 expected in the case with both options shows that
    // the extra option wins over this field.
    data.FirstColumnValue = "ST01";
    ASSERT_EQ(Run(), 1);
    std::string asc = Asc();
    // Start of the second line, which is the first scan because the labels take the first line;
    // the text compared runs to the end of that scan.
    std::size_t second = asc.find("\r\n") + 2;
    EXPECT_EQ(asc.substr(0, asc.find("\r\n", second) + 2), CrLf(c.first_two_lines));
  }
}

TEST_F(TableDumpTest, LabelsAtTheTopOfEachPageFollowEveryFullPageAlsoTheLast) {
  WriteInput(Cast2Text(), 6);
  data.SelectArray = {1, 0, 0, 0, 0, 0};
  data.LabelColumns.value = LABELS_TOP_OF_PAGE;
  // Only scans count towards a page, not the label line: scans 1 and 2 fill the first page, then a
  // form feed and new labels come before scan 3.
  data.LinesPerPage = 2;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), "       PrDM\r\n      1.000\r\n      2.000\r\n\f       PrDM\r\n      3.000\r\n");

  // Now the last scan fills its page as well, so the file ends with a form feed and labels that no
  // scan follows.
  data.LinesPerPage = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), "       PrDM\r\n      1.000\r\n\f       PrDM\r\n      2.000\r\n\f       PrDM\r\n"
                   "      3.000\r\n\f       PrDM\r\n");
}

TEST_F(TableDumpTest, BadValuesAndReplacementTexts) {
  // The replacement is 11 characters: "%12.3e" with a two-digit exponent from 10000 on,
  // else "%11.3f".
  const std::pair<double, const char*> cases[] = {
      {9.99e+29, "  9.990e+29"}, {-9.99e+29, " -9.990e+29"}, {12345.6, "  1.235e+04"},
      {999, "    999.000"},    {-1, "     -1.000"},         {1e100, " 1.000e+100"}};
  // The form goes by size without the sign: -9.99e+29 takes the exponent, 999 and -1 the fixed
  // decimals.
  for (auto [value, text] : cases) {
    SCOPED_TRACE(text);
    WriteInput(Cast2Text(), 6);
    data.SelectArray = {0, 1, 0, 0, 0, 1};
    data.ReplaceBadFlag = 1;
    data.BadFlagValue = value;
    ASSERT_EQ(Run(), 1);
    // The bad temperature is in the second scan and the bad flag in the third, so each value is
    // checked in both columns; the first scan has nothing to replace.
    EXPECT_EQ(Asc(), CrLf({"    20.1234 0.0000e+00", std::string(text) + " 0.0000e+00", "    20.1200" + std::string(text)}));
  }
}

TEST_F(TableDumpTest, ABadTimeIsNeverConvertedAndKeepsTheColumnWidth) {
  auto header = Cast2Header();
  auto rows = Cast2Rows();
  // Makes all three time columns of the second scan bad at once, while its flag stays good.
  rows[1] = "      2.000    20.1230 -9.990e-29 -9.990e-29 -9.990e-29  0.000e+00";
  header.insert(header.end(), rows.begin(), rows.end());
  WriteInput(CrLf(header), 6);
  data.SelectArray = {0, 0, 1, 1, 1, 0};
  data.ConvertTime = 1;
  data.JulianDaysConvFmt.value = JULIAN_MONTH_DAY_YEAR;
  ASSERT_EQ(Run(), 1);
  std::string asc = Asc();
  std::size_t second = asc.find("\r\n") + 2;
  // The bad Julian day takes 21 characters, 12 blanks and the nine of -0.000000; each bad time
  // takes 22, as many as " 03/15/2004   12:00:00" does.
  EXPECT_EQ(asc.substr(second, asc.find("\r\n", second) - second),
            // Julian days are written "%11.6f" whatever the value, as in the .cnv.
            std::string(12, ' ') + "-0.000000" + std::string(11, ' ') + " -9.990e-29" + std::string(11, ' ') +
                " -9.990e-29");

  // With the replacement, separated.
  data.ReplaceBadFlag = 1;
  data.ColumnSeparator.value = SEPARATOR_TAB;
  ASSERT_EQ(Run(), 1);
  asc = Asc();
  second = asc.find("\r\n") + 2;
  // The Julian day is replaced as well, though unreplaced it reads -0.000000, so the test for a
  // bad value must look at the number and not at its text.
  EXPECT_EQ(asc.substr(second, asc.find("\r\n", second) - second), "9.990e+29\t9.990e+29\t9.990e+29");
}

TEST_F(TableDumpTest, ExcludingMarkedScansNeedsAFlagColumnAndKeepsTheHeaderCount) {
  WriteInput(Cast2Text(), 6);
  data.SelectArray = {1, 0, 0, 0, 0, 0};
  data.ExcludedMarkedBad = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), CrLf({"      1.000", "      2.000"}));
  // Two scans are written, yet the header still says 3.
  EXPECT_NE(Hdr().find("# nvalues = 3\r\n"), std::string::npos);

  // Without a flag column every scan is written.
  auto lines = Cast2Header();
  lines[1] = "# nquan = 1";
  lines[2] = "# nvalues = 2";
  // Removes the lines for names 1 to 5, the flag's among them, and leaves only the pressure
  // column. The exclusion is still switched on from the first half.
  lines.erase(lines.begin() + 5, lines.begin() + 10);
  lines.push_back("      1.000");
  lines.push_back("      2.000");
  WriteInput(CrLf(lines), 1);
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), CrLf({"      1.000", "      2.000"}));
}

TEST_F(TableDumpTest, WhichFilesAreWritten) {
  WriteInput(Cast2Text(), 6);
  data.HeaderFile = 0;
  data.DataFile = 0;
  ASSERT_EQ(Run(), 1);
  // Only the input is there, so a run with both outputs switched off still succeeds.
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"cast2.cnv"});

  data.DataFile = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast2.asc", "cast2.cnv"}));

  // Direct callers without paths get the output path with upper-case extensions.
  data.HeaderFile = 1;
  // With both paths empty the names come from OutputPath: "out" gives out.HDR and out.ASC.
  data.HdrPath.clear();
  data.AscPath.clear();
  data.OutputPath = (home.root() / "out").string();
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast2.asc", "cast2.cnv", "out.ASC", "out.HDR"}));

  // A column beyond the select flags is not written.
  data.SelectArray = {1, 1};
  ASSERT_EQ(Run(), 1);
  // 24 characters are two columns of 11 and the line end; a third column would stand where CR LF
  // is expected.
  EXPECT_EQ(ReadWholeFile(home.root() / "out.ASC").substr(0, 24), "      1.000    20.1234\r\n");
}

// The time value also tests precision: floats near 1079352061 lie 128 apart, so a plain four-byte
// float would lose the 61 seconds past noon that are expected as 12:01:01.
TEST_F(TableDumpTest, ABinaryFileGivesTheTableOfTheSameValues) {
  CnvContent content;
  content.columns = {{"prDM", "Pressure, Digiquartz [db]"}, {"timeY", "Time, System [seconds]"}, {"flag", "flag"}};
  content.rows = {{1.5, 1079352000, 0}, {2.25, 1079352061, kBad}};
  content.binary = true;
  WriteInput(CnvText(content), 3);
  data.ConvertTime = 1;
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(Asc(), CrLf({"      1.500 03/15/2004   12:00:00 0.0000e+00", "      2.250 03/15/2004   12:01:01 -9.990e-29"}));
}

}  // namespace
}  // namespace castflow::test
