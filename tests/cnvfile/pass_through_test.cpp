// The pass-through run of the engines that read one .cnv and write one: header copied
// with reserved lines patched, the engine's lines before "# file_type", rows in the
// input's form, damaged input, variables matched to columns, stop and output onto input.
#include <charconv>
#include <cstring>
#include <regex>

#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/pass_through.h"
#include "framework/pages/input_header_check.h"
#include "tests/support/answer_script.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

// A small engine: doubles the values of the column of `calc` (when given), optionally
// inserts a column holding the scan number before the flag, and stops after `stop_after`
// scans when that is positive.
struct DoubleSetup {
  // These three fields together pick the column to double. With id 81, ordinal 0 and unit 6 they
  // select the t090C column of the test files.
  int calc_id = 81;
  int ordinal = 0;
  int unit = 6;
  bool insert = false;
  // Zero or less never raises the stop flag, so the default runs to the end of the input.
  long long stop_after = 0;
};

// Drives a CnvPassThrough the way an engine does: open, match and mark columns, insert, write the
// header, then loop over scans. A failed Open returns 0 directly; each later failure leaves
// through Fail(), and both the end of the rows and a stop leave through Finish().
int RunDoubling(SModuleData* data, const DoubleSetup& setup) {
  CnvPassThrough run(data, "double");
  if (!run.Open()) return 0;
  CCalcArray calcs;
  auto calc = CreateCalcObject(setup.calc_id);
  calc->SetOrdinal(setup.ordinal);
  calc->SetUnitID(setup.unit);
  calcs.Add(std::move(calc));
  std::vector<int> columns;
  // One calc was added, so a successful match leaves exactly one index in `columns`, and
  // columns[0] is valid below.
  if (!run.MatchVariables(calcs, &columns)) return run.Fail();
  const int column = columns[0];
  // Marked before any row is written: an unmarked column is copied as its input text, which would
  // hide the doubled value.
  run.MarkChanged(column);
  // Stays -1 when nothing is inserted; the row loop tests for that before it asks for an output
  // index.
  int inserted = -1;
  if (setup.insert) {
    VARIABLE scan{};
    std::strcpy(scan.name, "scan");
    scan.calcId = 72;
    scan.units = -1;
    // The new column goes in front of the flag column found here. The returned number is a handle
    // for OutputIndexOfInserted, not a position in the row.
    inserted = run.InsertColumn(run.FindColumn(20, 0), scan, "scan: Scan Count");
  }
  // Comes after the insertion because the header already lists the output columns: with the scan
  // column, nquan is 4 instead of 3 and flag becomes name 3.
  if (!run.WriteHeader({"# double_column = " + std::string(run.Columns()[column].name)})) return run.Fail();
  CnvScan scan;
  // Sized by the output columns, so there is a slot for an inserted column as well as for each
  // input column.
  std::vector<double> row(static_cast<std::size_t>(run.OutputColumns()));
  for (;;) {
    // Raised before the read, so the next ReadScan reports the stop and no further row is written.
    // With stop_after = 2, two rows are out when ScansRead() reaches 2, and the third scan is
    // never written.
    if (setup.stop_after > 0 && run.ScansRead() == setup.stop_after) data->stop->store(1);
    ScanRead r = run.ReadScan(scan);
    if (r == ScanRead::kFailed) return run.Fail();
    // Only the end of the data and a stop get here. Finish must know which it was, because a
    // stopped run may not replace its own input while a complete one does.
    if (r != ScanRead::kScan) return run.Finish(r == ScanRead::kStopped);
    // Input and output positions differ behind an insertion: with three columns and a scan column
    // before the flag, input 2 goes to output 3 and slot 2 is left for the scan number.
    for (int i = 0; i < run.InputColumns(); ++i) row[run.OutputIndexOf(i)] = scan.values[i];
    double& v = row[run.OutputIndexOf(column)];
    // The bad value is a marker, not a measurement. Doubled, it would become about -1.998e-28,
    // which IsBadValue no longer recognises, and it would enter the span as an ordinary number.
    if (!IsBadValue(v)) v *= 2.0;
    // ScansRead() already counts the scan just read, so the first row gets 1.
    if (inserted >= 0) row[run.OutputIndexOfInserted(inserted)] = static_cast<double>(run.ScansRead());
    // The scan goes along with the numbers so that unchanged columns can be written from their
    // input text rather than formatted again.
    run.WriteRow(row.data(), &scan);
  }
}

class PassThroughTest : public EngineTest<SModuleData> {
 protected:
  // Gives 1 for a finished or stopped run and 0 for a refused one; error texts are collected in
  // `page`.
  int Run(const DoubleSetup& setup = {}) { return RunDoubling(&data, setup); }

  // The temperature of the middle scan is bad, so each run over these rows also shows that the
  // marker survives. The other two, 10.5 and 12.25, double to 21 and 24.5 without rounding, which
  // allows exact comparisons.
  static CnvContent ThreeScans(bool binary = false) {
    CnvContent content;
    content.columns = PressureTemperatureFlag();
    content.rows = {{1.0, 10.5, 0.0}, {2.0, kBad, 0.0}, {3.0, 12.25, 0.0}};
    content.binary = binary;
    return content;
  }
};

// Counts the header lines of `text` that begin with `prefix`, and the blank ones.
int HeaderLinesStartingWith(const std::string& text, const std::string& prefix) {
  int count = 0;
  std::size_t at = 0;
  for (;;) {
    // Walks line by line and ends at *END* or at the first piece without CR LF, so data rows are
    // never counted.
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    if (line == "*END*") break;
    // An empty prefix would match each line, so it is used to ask for blank lines instead.
    // Otherwise rfind with position 0 matches only at the start of the line.
    if (prefix.empty() ? line.find_first_not_of(' ') == std::string::npos : line.rfind(prefix, 0) == 0) ++count;
    at = end + 2;
  }
  return count;
}

// `text` must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The date line holds the time of the run, so it is replaced by a fixed text before comparing. A
// line that strays from the expected form is left alone and makes the comparison fail.
std::string WithFixedDate(std::string text) {
  static const std::regex date("# double_date = [A-Z][a-z]{2} \\d{2} \\d{4} \\d{2}:\\d{2}:\\d{2}, 1\\.0\r\n");
  return std::regex_replace(text, date, "# double_date = <date>, 1.0\r\n");
}

TEST_F(PassThroughTest, HeaderAndRowsByteForByte) {
  WriteInput(ThreeScans());
  ASSERT_EQ(Run(), 1);
  EXPECT_TRUE(page.errors.empty());
  // The pressure column keeps its input text ("%11.4f"), the doubled temperature is
  // written in its own format; the bad value stays bad and is left out of the span.
  std::string expected =
      "* Tidewell Data File:\r\n"
      "* FileName = /data/cast01.hex\r\n"
      "# nquan = 3\r\n"
      "# nvalues = 3" + std::string(23, ' ') + "\r\n" +
      "# units = specified\r\n"
      "# name 0 = prDM: Pressure, Digiquartz [db]\r\n"
      "# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
      "# name 2 = flag: 0.000e+00\r\n" +
      Padded("# span 0 =      1.000,      3.000", 40) + "\r\n" +
      Padded("# span 1 =    21.0000,    24.5000", 40) + "\r\n" +
      Padded("# span 2 = 0.0000e+00, 0.0000e+00", 40) + "\r\n" +
      "# interval = seconds: 0.5\r\n"
      "# start_time = Dec 16 2026 10:00:00\r\n"
      "# bad_flag = -9.990e-29\r\n"
      "# rawdecode_date = Dec 16 2026 10:30:00, 1.0\r\n"
      "# double_date = <date>, 1.0\r\n"
      "# double_in = " + data.InputPath + "\r\n" +
      "# double_column = t090C\r\n"
      "# file_type = ascii\r\n"
      "*END*\r\n"
      "     1.0000    21.0000  0.000e+00\r\n"
      "     2.0000 -9.990e-29  0.000e+00\r\n"
      "     3.0000    24.5000  0.000e+00\r\n";
  // Everything but the run's own date is compared, including the blanks that pad the reserved
  // lines. Span 1 runs from 21 to 24.5 because the bad value of scan 2 is skipped.
  EXPECT_EQ(WithFixedDate(ReadWholeFile(data.OutputPath)), expected);
}

TEST_F(PassThroughTest, InsertedColumnRenumbersNamesAndSpans) {
  WriteInput(ThreeScans());
  DoubleSetup setup;
  setup.insert = true;
  ASSERT_EQ(Run(setup), 1);
  std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# nquan = 4\r\n"), std::string::npos);
  // The three names are searched as one text, which also proves that they stand next to each other
  // and in this order.
  EXPECT_NE(text.find("# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
                      "# name 2 = scan: Scan Count\r\n"
                      "# name 3 = flag: 0.000e+00\r\n"),
            std::string::npos);
  // The inserted column gets a span of its own, 1 to 3 from the scan numbers, and the flag's span
  // moves from number 2 to 3.
  EXPECT_NE(text.find(Padded("# span 2 =          1,          3", 40) + "\r\n" +
                      Padded("# span 3 = 0.0000e+00, 0.0000e+00", 40)),
            std::string::npos);
  CnvHeader header;
  auto rows = OutputRows(&header);
  ASSERT_EQ(header.nquan, 4);
  EXPECT_EQ(std::string(header.variables[2].name), "scan");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], (std::vector<double>{3.0, 24.5, 3.0, 0.0}));
}

TEST_F(PassThroughTest, UnchangedTextsAreCopiedAroundChangedAndInsertedColumns) {
  // Two unchanged neighbours, a changed column, an unchanged one, an inserted one and the
  // flag: every unchanged column keeps its input text ("%11.4f", not its own format), taken
  // from its own input column, and the others are written in their formats.
  CnvContent content;
  content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                     {"depSM", "Depth [salt water, m]"},
                     {"t090C", "Temperature [ITS-90, deg C]"},
                     {"c0S/m", "Conductivity [S/m]"},
                     {"flag", " 0.000e+00"}};
  content.rows = {{1.0, 2.5, 10.5, 3.25, 0.0}, {2.0, 3.5, kBad, 3.5, 0.0}};
  WriteInput(content);
  DoubleSetup setup;
  setup.insert = true;
  ASSERT_EQ(Run(setup), 1);
  const std::string text = ReadWholeFile(data.OutputPath);
  const std::size_t end = text.find("*END*\r\n");
  ASSERT_NE(end, std::string::npos);
  // The 7 skips "*END*" and its CR LF, so only the data rows are compared.
  EXPECT_EQ(text.substr(end + 7),
            "     1.0000     2.5000    21.0000     3.2500          1  0.000e+00\r\n"
            "     2.0000     3.5000 -9.990e-29     3.5000          2  0.000e+00\r\n");
}

TEST_F(PassThroughTest, BinaryRowsStayBinary) {
  WriteInput(ThreeScans(true));
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  auto rows = OutputRows(&header);
  EXPECT_TRUE(header.binary);
  EXPECT_EQ(header.nvalues, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(rows[0][1], 21.0);
  // A tolerance is needed because a float32 cannot hold the bad value exactly; its rounding error
  // there is far below 1e-33. The neighbouring 21 and 24.5 are exact in binary and need none.
  EXPECT_NEAR(rows[1][1], kBad, 1e-33);
  EXPECT_DOUBLE_EQ(rows[2][1], 24.5);
}

TEST_F(PassThroughTest, ProgressRunsByFilePositionToTheEnd) {
  WriteInput(ThreeScans());
  ASSERT_EQ(Run(), 1);
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages.front(), WM_PROGRESS_RANGE);
  WPARAM last = 0;
  for (std::size_t i = 0; i < page.messages.size(); ++i) {
    if (page.messages[i] != WM_PROGRESS_POS) continue;
    // Starting from 0, each position must be greater than the one before, so neither a repeated
    // percent nor a position of 0 passes.
    EXPECT_GT(page.params[i].first, last);
    last = page.params[i].first;
  }
  EXPECT_EQ(last, 100u);
}

// Rows far shorter than a hundredth of the file: each percent is sent once, none left out.
TEST_F(PassThroughTest, ProgressSendsEveryPercentOnceOnAFileOfManyRows) {
  CnvContent content;
  content.columns = PressureTemperatureFlag();
  // Each row takes 35 bytes, three fields of 11 characters and CR LF, so the file has about
  // 105,000 bytes and one percent spans some 30 rows.
  for (int i = 0; i < 3000; ++i) content.rows.push_back({i * 0.5, 10.0 + i * 0.001, 0.0});
  WriteInput(content);
  ASSERT_EQ(Run(), 1);
  std::vector<WPARAM> sent;
  for (std::size_t i = 0; i < page.messages.size(); ++i)
    if (page.messages[i] == WM_PROGRESS_POS) sent.push_back(page.params[i].first);
  ASSERT_FALSE(sent.empty());
  // The header is passed before the first row is reported, so the first percent sent may already
  // be 2.
  EXPECT_LE(sent.front(), 2u);
  for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_EQ(sent[i], sent[i - 1] + 1) << i;
  EXPECT_EQ(sent.back(), 100u);
}

TEST_F(PassThroughTest, DamagedInputGetsTheBinAveragingTexts) {
  struct Case {
    const char* what;
    std::string file;
    std::string error;
  };
  CnvContent good = ThreeScans();
  std::string text = CnvText(good);
  // The line must occur in the text: erasing at npos would throw. Only the first occurrence goes.
  auto without = [&](const std::string& line) {
    std::string t = text;
    t.erase(t.find(line), line.size());
    return t;
  };
  // Like `without`, it needs `from` to be present and changes only its first occurrence.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // Each case spoils one thing in an otherwise good file, so the expected text can only come from
  // that check. The NUL cases pass a length, 11 and 24, because a plain literal would end at the
  // NUL. The column limit is tried just above, at 100001, and at the largest int.
  const std::vector<Case> cases = {
      {"empty file", "", "Error, # nquan line missing in header of"},
      {"no nquan", without("# nquan = 3\r\n"), "Error, # nquan line missing in header of"},
      {"nquan 0", replaced("# nquan = 3", "# nquan = 0"),
       "Error, # nquan line must give a number of columns greater than 0 in "},
      {"nquan over the column limit", replaced("# nquan = 3", "# nquan = 100001"),
       "Error, # nquan line gives more columns than the limit of 100000 in "},
      {"nquan at the int limit", replaced("# nquan = 3", "# nquan = 2147483647"),
       "Error, # nquan line gives more columns than the limit of 100000 in "},
      {"NUL in an instrument line", replaced("* FileName", std::string("* File\0Name", 11)),
       "Error, header line 2 holds a NUL byte in "},
      {"NUL in an entry line", replaced("# bad_flag = -9.990e-29", std::string("# bad_flag = -9.990e-29\0", 24)),
       "Error, header line 14 holds a NUL byte in "},
      {"no nvalues", without("# nvalues = 3\r\n"), "Error, # nvalues line missing in header of "},
      {"no data", replaced("# nvalues = 3", "# nvalues = 0"), "Error, no data in "},
      {"no units", without("# units = specified\r\n"), "Error, # units line missing in header of "},
      {"name missing", without("# name 2 = flag: 0.000e+00\r\n"), "Error, # name line missing in header of "},
      {"unknown name", replaced("t090C:", "zzz9:"), "Error, unknown variable name zzz9 in "},
      {"no file_type", without("# file_type = ascii\r\n"), "Error, # file_type line missing in header of "},
      {"no *END*", text.substr(0, text.find("*END*")), "Error, could not find *END* after # file_type in "},
      {"long line", replaced("* FileName", "* " + std::string(600, 'x')),
       "Error, header line too long or not ended by CR LF in "},
      {"damaged row", replaced("     2.0000", "     2.0x00"), "Error, damaged data row at scan 2 in "},
      {"cut binary", CnvText(ThreeScans(true)).substr(0, CnvText(ThreeScans(true)).size() - 5),
       "Error, damaged file: its last row is cut short in "},
      {"last row cut", text.substr(0, text.size() - 5), "Error, damaged file: its last row is cut short in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Errors and output of the previous case are cleared, so that exactly one error and no output
    // can be demanded of this one.
    page.errors.clear();
    std::filesystem::remove(data.OutputPath);
    data.InputPath = home.WriteFile("bad.cnv", c.file).string();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], c.error + data.InputPath);
    EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
    // The input keeps the same name in each case, so any second file here would be an output or a
    // temporary left behind.
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"bad.cnv"});
  }
}

TEST_F(PassThroughTest, ValueTextsReadAsFromCharsReadsThem) {
  // The quick reading of the common texts must give the very double from_chars gives: fixed and exponent forms, zeros of both signs, powers of ten at the ends of
  // the exact ones and past them, long digit strings.
  const std::vector<std::string> texts = {
      " 1.2345e+01", "-9.990e-29 ", " 0.0000e+00", "-0.0000e+00", "     1.5E-3", "  2.5e+022 ", "  7.25e-023",
      "      12345", "    -0.0010", "  1.000e+05", " 4.9406e-01", "1.23456e+10", "    3.0e+00", "       1e-5",
      " 9.9999e+21", "  1.234e-16", "12345678901", "  0.1000001", "    1.0e+99", "    8.5e-07", " -4.125e+03",
      "   .5      ", "  1.e5     ", "  1e+0005  "};
  CnvContent content = ThreeScans();
  std::string text = CnvText(content);
  // Keeps the header and drops its three rows. The nvalues line still says 3, yet all 24 rows
  // appended below must be read: the reader goes by the data, not by that count.
  text.erase(text.find("*END*\r\n") + 7);
  std::vector<double> expected;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The fields are 11 characters wide like those around them, so a text of another length would
    // shift the columns.
    ASSERT_EQ(texts[i].size(), 11u) << texts[i];
    text += "     1.0000" + texts[i] + "  0.000e+00\r\n";
    // from_chars itself, on the text without its blanks.
    const std::size_t first = texts[i].find_first_not_of(' ');
    // from_chars does not skip leading blanks and stops at trailing ones, so both are cut off; the
    // check below then demands that it used the whole text.
    const std::string trimmed = texts[i].substr(first, texts[i].find_last_not_of(' ') + 1 - first);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), v);
    ASSERT_TRUE(ec == std::errc() && ptr == trimmed.data() + trimmed.size()) << texts[i];
    expected.push_back(v);
  }
  data.InputPath = home.WriteFile("texts.cnv", text).string();
  CnvPassThrough run(&data, "read");
  ASSERT_TRUE(run.Open());
  CnvScan scan;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_EQ(run.ReadScan(scan), ScanRead::kScan) << texts[i];
    // Compared as bytes because == holds 0.0 and -0.0 equal, and the sign of a zero must survive.
    EXPECT_EQ(std::memcmp(&scan.values[1], &expected[i], sizeof(double)), 0)
        << texts[i] << ": " << scan.values[1] << " against " << expected[i];
  }
  EXPECT_EQ(run.ReadScan(scan), ScanRead::kEnd);
  // Ends the run without putting an output in place; this test only reads.
  run.Fail();
}

TEST_F(PassThroughTest, VariablesMatchByIdOrdinalAndUnitEachColumnOnce) {
  CnvContent content;
  // The ordinal belongs to the variable, not to its place in the file: t090F stands third but has
  // ordinal 0, and t190C has ordinal 1.
  content.columns = {{"t090C", "Temperature [ITS-90, deg C]"},
                     {"t190C", "Temperature, 2 [ITS-90, deg C]"},
                     {"t090F", "Temperature [ITS-90, deg F]"},
                     {"flag", "0.000e+00"}};
  content.rows = {{1.0, 2.0, 3.0, 0.0}};
  WriteInput(content);
  struct Case {
    int ordinal, unit;
    std::vector<double> row;
  };
  // Same calc id (81): the ordinal and the unit pick the column.
  for (const Case& c : {Case{0, 6, {2.0, 2.0, 3.0, 0.0}}, Case{1, 6, {1.0, 4.0, 3.0, 0.0}},
                        Case{0, 9, {1.0, 2.0, 6.0, 0.0}}}) {
    DoubleSetup setup;
    setup.ordinal = c.ordinal;
    setup.unit = c.unit;
    ASSERT_EQ(Run(setup), 1);
    // Only the matched column is doubled, so the one changed number tells which column was taken.
    EXPECT_EQ(OutputRows().at(0), c.row);
  }
  // Ordinal 1 exists only in deg C and deg F only with ordinal 0. Neither near match may be
  // accepted.
  DoubleSetup missing;
  missing.ordinal = 1;
  missing.unit = 9;
  EXPECT_EQ(Run(missing), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, variable Temperature, 2 [ITS-90, deg F] not found in " + data.InputPath);
}

TEST_F(PassThroughTest, SameVariableTwiceTakesTwoColumns) {
  CnvContent content;
  content.columns = {{"t090C", "Temperature [ITS-90, deg C]"}, {"t090C", "Temperature [ITS-90, deg C]"}};
  content.rows = {{1.0, 2.0}};
  WriteInput(content);
  CnvPassThrough run(&data, "double");
  ASSERT_TRUE(run.Open());
  CCalcArray calcs;
  // Three equal calcs face two equal columns. Each match uses up a column, so the third has none.
  for (int i = 0; i < 3; ++i) {
    auto calc = CreateCalcObject(81);
    calc->SetUnitID(6);
    calcs.Add(std::move(calc));
  }
  std::vector<int> columns;
  EXPECT_FALSE(run.MatchVariables(calcs, &columns));  // a third one finds no column left
  calcs.RemoveAt(2);
  // The failed call must leave no column taken, or these two would find nothing. They get the
  // columns in file order.
  ASSERT_TRUE(run.MatchVariables(calcs, &columns));
  EXPECT_EQ(columns, (std::vector<int>{0, 1}));
  run.Fail();
}

TEST_F(PassThroughTest, UserPolynomialsMatchByTheirLabel) {
  CnvContent content;
  content.columns = {{"upoly0", "Oxygen poly"}, {"upoly0", "Turbidity poly"}};
  content.rows = {{1.0, 2.0}};
  WriteInput(content);
  CnvPassThrough run(&data, "double");
  ASSERT_TRUE(run.Open());
  // Both columns are called upoly0 and both calcs have id 87, so the label given by SetName is all
  // that can tell them apart.
  auto polynomial = [](const char* label) {
    CCalcArray calcs;
    auto calc = CreateCalcObject(87);
    calc->SetName(label);
    calcs.Add(std::move(calc));
    return calcs;
  };
  std::vector<int> columns;
  ASSERT_TRUE(run.MatchVariables(polynomial("Turbidity poly"), &columns));
  EXPECT_EQ(columns, std::vector<int>{1});
  EXPECT_FALSE(run.MatchVariables(polynomial("Chlorophyll poly"), &columns));
  // A count of one also shows that the successful match before it reported nothing.
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, variable Chlorophyll poly not found in " + data.InputPath);
  run.Fail();
}

// A damaged header repeating its nvalues line: one nvalues entry is written and patched,
// so the next module reads the file.
TEST_F(PassThroughTest, RepeatedNvaluesLineLeavesOneEntry) {
  std::string text = CnvText(ThreeScans());
  text.insert(text.find("# interval"), "# nvalues = 99\r\n");
  data.InputPath = home.WriteFile("in.cnv", text).string();
  ASSERT_EQ(Run(), 1);
  const std::string out = ReadWholeFile(data.OutputPath);
  // The blank after the 3 belongs to the padding of the reserved line, so this finds the patched
  // entry. The next two checks make sure that the line with 99 is gone and left no blank line in
  // its place.
  EXPECT_EQ(HeaderLinesStartingWith(out, "# nvalues = 3 "), 1);
  EXPECT_EQ(HeaderLinesStartingWith(out, "# nvalues"), 1);
  EXPECT_EQ(HeaderLinesStartingWith(out, ""), 0);
  MessageBoxScript boxes;  // no box may show
  EXPECT_EQ(CheckCnvHeader(data.OutputPath), 1);
}

TEST_F(PassThroughTest, SampleIntervalMustBePositiveSeconds) {
  struct Case {
    std::string interval;  // empty: no interval line
    std::string error;     // empty: accepted
  };
  for (const Case& c : {Case{"seconds: 0.25", ""}, Case{"decibars: 1", "Error, sample interval must be seconds.  Interval is decibars"},
                        Case{"seconds: 0", "Error, sample interval must be greater than 0 in <in>"},
                        Case{"seconds: -1", "Error, sample interval must be greater than 0 in <in>"},
                        Case{"seconds: x", "Error, sample interval must be greater than 0 in <in>"},
                        Case{"", "Error, # interval line missing in header of <in>"}}) {
    SCOPED_TRACE(c.interval);
    CnvContent content = ThreeScans();
    content.interval = c.interval;
    std::string text = CnvText(content);
    // An empty interval still produces the line "# interval = ", 13 characters and CR LF, so 15
    // are erased to get a header without it.
    if (c.interval.empty()) text.erase(text.find("# interval = \r\n"), 15);
    data.InputPath = home.WriteFile("in.cnv", text).string();
    page.errors.clear();
    CnvPassThrough run(&data, "double");
    // Opening succeeds with each of these intervals; the interval is judged only when
    // SampleIntervalSeconds is called.
    ASSERT_TRUE(run.Open());
    double seconds = 0.0;
    EXPECT_EQ(run.SampleIntervalSeconds(&seconds), c.error.empty());
    if (c.error.empty()) {
      EXPECT_DOUBLE_EQ(seconds, 0.25);
    } else {
      ASSERT_EQ(page.errors.size(), 1u);
      // The inner replacement puts a backslash before each regex metacharacter of the path, so
      // that in.cnv becomes in\.cnv and matches literally. The decibars text names no file and
      // passes through unchanged.
      EXPECT_EQ(std::regex_replace(page.errors[0], std::regex(std::regex_replace(
                                                         data.InputPath, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&")),
                                   "<in>"),
                c.error);
    }
    run.Fail();
  }
}

TEST_F(PassThroughTest, StopLeavesAnInputThatIsTheOutputUntouched) {
  auto input = WriteInput(ThreeScans());
  const std::string before = ReadWholeFile(input);
  data.OutputPath = data.InputPath;
  DoubleSetup setup;
  setup.stop_after = 1;
  // A stop counts as success even though nothing is put in place: one scan of three would
  // otherwise replace the whole input.
  EXPECT_EQ(Run(setup), 1);
  EXPECT_EQ(ReadWholeFile(input), before);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
  // Not stopped, the result replaces the input.
  stop = 0;
  EXPECT_EQ(Run(), 1);
  // 21 is 10.5 doubled once. Had the stopped run touched the input, the second run would have made
  // it 42.
  EXPECT_EQ(OutputColumn(1).at(0), 21.0);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

// Every engine that passes a .cnv through shows its output to the run's watcher (the
// record of finished files) before it replaces the input; a refusal leaves the input as it was.
TEST_F(PassThroughTest, AnOutputOntoItsInputIsPutInPlaceOnlyWhenTheRunsWatcherAgrees) {
  WriteInput(ThreeScans());
  ExpectInPlaceOutputOnlyWhenTheWatcherAgrees([this] { return Run(); });
  // Again doubled exactly once, so no refused run can have altered the input before the accepted
  // one.
  EXPECT_EQ(OutputColumn(1).at(0), 21.0);
}

TEST_F(PassThroughTest, StopWithAnotherOutputKeepsTheRowsWritten) {
  WriteInput(ThreeScans());
  DoubleSetup setup;
  setup.stop_after = 2;
  EXPECT_EQ(Run(setup), 1);
  CnvHeader header;
  EXPECT_EQ(OutputRows(&header).size(), 2u);
  // The count is patched to the rows actually written, not copied from the input's 3.
  EXPECT_EQ(header.nvalues, 2);
}

TEST_F(PassThroughTest, DamagedRowLeavesAnInputThatIsTheOutputUntouched) {
  std::string text = CnvText(ThreeScans());
  // The replacement is also 11 characters, so the last row keeps its length and its fields. The
  // run therefore fails while reading scan 3, after two good rows, and not at the check for a cut
  // last row.
  text.replace(text.find("     3.0000"), 11, "    garbage");
  data.InputPath = home.WriteFile("in.cnv", text).string();
  data.OutputPath = data.InputPath;
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadWholeFile(data.InputPath), text);
  EXPECT_EQ(FilesInRoot(), std::vector<std::string>{"in.cnv"});
}

}  // namespace
}  // namespace castflow::test
