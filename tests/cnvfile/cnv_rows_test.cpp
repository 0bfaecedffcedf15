// Data rows: ASCII value texts, binary records, and the row helpers built on them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/cnv/cnv_row_helpers.h"
#include "framework/cnv/cnv_values.h"
#include "framework/cnv/field_pairs.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::ReadWholeFile;
using test::TempHome;

VARIABLE Var(const char* name, int calcId, int units) {
  VARIABLE v{};
  std::strcpy(v.name, name);
  v.calcId = calcId;
  v.units = units;
  return v;
}

TEST(CnvValues, AsciiRowsFixedWidthOrSeparatedByBlanks) {
  struct Case {
    std::string row;
    int nquan;
    bool ok;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"     10.000    12.3456  0.000e+00", 3, true, {10.0, 12.3456, 0.0}},
      {" -9.990e-29-123456.789  1.000e+05", 3, true, {kBadFlag, -123456.789, 1e5}},  // texts touching
      {"1.5 2.5\t+3.5", 3, true, {1.5, 2.5, 3.5}},                                       // user-edited row
      {"     10.000    12.3456", 3, false, {}},                                          // a value short
      {"     10.000    12.3456  0.000e+00 4", 3, false, {}},                             // one too many
      {"     10.000    1x.3456  0.000e+00", 3, false, {}},                               // not a number
      {"", 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<double> values(static_cast<std::size_t>(c.nquan));
    ASSERT_EQ(ParseAsciiRow(c.row, c.nquan, values.data()), c.ok);
    if (c.ok) {
      for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], c.values[i]);
    }
  }
  double v = 0;
  EXPECT_TRUE(ParseAsciiValue("     10.000    12.3456  0.000e+00", 3, 1, &v));
  EXPECT_DOUBLE_EQ(v, 12.3456);
  EXPECT_TRUE(ParseAsciiValue("1 2 3", 3, 2, &v));
  EXPECT_DOUBLE_EQ(v, 3.0);
  EXPECT_FALSE(ParseAsciiValue("1 2", 3, 2, &v));
}

// What std::from_chars gives for a value text, blanks around it and a '+' in front taken
// off; false when it does not read whole.
bool FromChars(std::string_view text, double* value) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Every reader of value texts against from_chars, bit for bit: the texts read without it
// (fixed and exponent forms, signed zeros, the ends of the exact powers of ten) and the
// ones left to it (long digit strings, large exponents, a '+', no digit before the point).
TEST(CnvValues, ValueTextsReadBitForBitAsFromChars) {
  std::vector<std::string> texts = {
      " 1.2345e+01", "-9.990e-29 ", " 0.0000e+00", "-0.0000e+00", "     1.5E-3", "  2.5e+022 ", "  7.25e-023",
      "      12345", "    -0.0010", "  1.000e+05", " 4.9406e-01", "1.23456e+10", "    3.0e+00", "       1e-5",
      " 9.9999e+21", "  1.234e-16", "12345678901", "  0.1000001", "    1.0e+99", "    8.5e-07", " -4.125e+03",
      "   .5      ", "  1.e5     ", "  1e+0005  ", "     +2.500", "\t  -3.25\t ", "0.1234567890123456789",
      "999999999999999", "9999999999999999", "1e22", "1e-22", "123456789012345e-22", "4.35e-320",
      "1.7976931348623157e308", "0.30000000000000004", std::string("     12\0.50", 11), std::string("1.5e+0\0", 7),
      "  41666.625", "  -4166.625", "  123456789", "  1234567.8", "  12.345678", "      -.5  ", "1.2345e+01 ",
      "  -0.0e+00 ", "    1.5e+5 ", " 1.2345E-01", " 1.2345e+1x", "  1.2.3e+01", "   --1.2345", "  - 1.2345 ",
      "12345.67890", "-1234.56789", "   9.5e-22 ", " 9.9999e+23", "  1   2.500", "  9 1234567", "  1-2345.67",
      "   -12.3456", "-0.00000000", "0.000000001", "12345678.90", "1234567890.", "-1234567890", "  -.1234567",
      "      -1234", "-         1", " 1 .2345678", "   12.34.56", "  12.34-567", "   1234-567", "         -.",
      "          .", "          -", "           ", "  0000012.5", "9.999999999", "-9999999999",
      "      1e+22", "      1e+23", "     -1e-22", "      1e-23", "    1.0e+24", "   1.00e-21", "  -1.00e-20"};
  // Texts as the suite writes them, of values of every size: fixed decimals and exponents.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 40000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double mantissa = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const int decade = static_cast<int>((seed >> 3) % 50) - 25;
    const double value = (seed & 4 ? -1.0 : 1.0) * mantissa * std::pow(10.0, decade);
    char text[64];
    if (i % 2 == 0)
      std::snprintf(text, sizeof text, "%11.*e", static_cast<int>((seed >> 8) % 7), value);
    else
      std::snprintf(text, sizeof text, "%11.*f", static_cast<int>((seed >> 8) % 9), value / std::pow(10.0, decade / 3));
    texts.push_back(text);
  }
  // Layouts kept by one reader across all the rows below, as a reader of one file keeps them.
  FixedWidthLayouts layouts;
  for (const std::string& text : texts) {
    double expected = 0, got = 0;
    const bool reads = FromChars(text, &expected);
    ASSERT_EQ(ParseValueText(text, &got), reads) << "'" << text << "'";
    if (reads) {
      ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "'" << text << "': " << got << " against " << expected;
    }
    if (text.size() != 11) continue;
    // The same text in each place of a fixed-width row (first, middle, last, alone), whole
    // or on its own: the neighbouring digits must not leak into it.
    struct Place {
      std::string row;
      int nquan, column;
    };
    for (const Place& place : {Place{text + "      1.000  0.000e+00", 3, 0}, Place{"      1.000" + text + "99999999999", 3, 1},
                               Place{"12345678901" + text, 2, 1}, Place{text, 1, 0}}) {
      double values[3] = {0, 0, 0}, one = 0, kept[3] = {0, 0, 0}, keptOne = 0, picked[3] = {0, 0, 0};
      ASSERT_EQ(ParseFixedWidthRow(place.row, place.nquan, values), reads) << place.row;
      ASSERT_EQ(ParseFixedWidthRow(place.row, place.nquan, kept, layouts), reads) << place.row;
      if (!reads) continue;
      ASSERT_TRUE(ParseAsciiRow(place.row, place.nquan, values)) << place.row;
      ASSERT_TRUE(ParseAsciiValue(place.row, place.nquan, place.column, &one)) << place.row;
      ASSERT_TRUE(ParseAsciiValue(place.row, place.nquan, place.column, &keptOne, layouts)) << place.row;
      const int both[] = {place.column, place.nquan - 1};
      ASSERT_TRUE(ParseAsciiValues(place.row, place.nquan, both, 2, picked, layouts)) << place.row;
      for (const double* v : {&values[place.column], &one, &kept[place.column], &keptOne, &picked[place.column]})
        ASSERT_EQ(std::memcmp(v, &expected, sizeof got), 0) << place.row << ": " << *v << " against " << expected;
    }
  }
}

// Rows of many columns as a file gives them: each column keeps its layout for some rows
// and then takes another (fixed decimals, whole numbers, exponents, signs, -0, texts only
// from_chars reads), so that two neighbouring fields are read together in every mix of
// kept and new layouts. Read with the pair reader on (where the processor has it) and
// off, with a reader's own layouts and the shared ones, every value bit for bit as
// from_chars gives it; rows of odd and even field counts, and more columns than the
// shared layouts hold.
TEST(CnvValues, FixedWidthRowsReadBitForBitWhateverTheirFieldsLayouts) {
  std::uint64_t seed = 987654321;
  auto next = [&seed](unsigned range) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(seed >> 33) % range;
  };
  // A field of layout `style` (and `decimals`) holding a value about 10^decade.
  auto field = [&](unsigned style, int decimals, int decade) {
    const double mantissa = 1.0 + next(1000000) / 1e5;
    double value = (next(4) == 0 ? -1.0 : 1.0) * mantissa * std::pow(10.0, decade);
    if (next(16) == 0) value = 0.0;
    char text[64];
    switch (style) {
      case 0:
        std::snprintf(text, sizeof text, "%11.*f", decimals, value);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%11.*e", decimals % 5, value);
        break;
      case 2:
        std::snprintf(text, sizeof text, "%11.0f", value);
        break;
      case 3:
        std::snprintf(text, sizeof text, "%11.*f", decimals, -0.0);
        break;
      case 4:
        std::snprintf(text, sizeof text, "%11.*e", decimals % 5, -0.0);
        break;
      default: {
        static const char* const kOthers[] = {"     +2.500", "      -.5  ", "  1.e5     ", "  1e+0005  ",
                                              "    1.0e+99", " 9.9999e+23", "        inf", "  0000012.5"};
        std::snprintf(text, sizeof text, "%s", kOthers[next(8)]);
      }
    }
    std::string s = text;
    return s.size() == static_cast<std::size_t>(kValueWidth) ? s : std::string("   -12.3456");
  };
  // However the test ends, the pair reader is on again wherever the processor has it.
  struct PairsPutBack {
    ~PairsPutBack() { SetFieldPairs(true); }
  } putBack;
  if (!SetFieldPairs(true))
    GTEST_LOG_(WARNING) << "the pair reader is off (no AVX2 here): only the one-field reader is tested";
  for (int nquan : {1, 2, 3, 4, 5, 6, 7, 12, 13, 66, 67}) {
    SCOPED_TRACE(nquan);
    struct Column {
      unsigned style;
      int decimals, decade;
    };
    std::vector<Column> columns(static_cast<std::size_t>(nquan));
    FixedWidthLayouts on, off;
    for (int r = 0; r < 400; ++r) {
      std::string row;
      for (Column& c : columns) {
        if (r == 0 || next(8) == 0) c = {next(12) < 10 ? next(5) : 5u, static_cast<int>(next(7)), static_cast<int>(next(9)) - 4};
        row += field(c.style, c.decimals, c.decade);
      }
      std::vector<double> expected(columns.size());
      for (int i = 0; i < nquan; ++i) {
        ASSERT_TRUE(FromChars(row.substr(static_cast<std::size_t>(i) * kValueWidth, kValueWidth), &expected[i])) << row;
        if (!std::isfinite(expected[i])) expected[i] = kBadFlag;
      }
      for (bool pairs : {true, false}) {
        SetFieldPairs(pairs);
        std::vector<double> kept(columns.size()), shared(columns.size());
        ASSERT_TRUE(ParseFixedWidthRow(row, nquan, kept.data(), pairs ? on : off)) << row;
        ASSERT_TRUE(ParseFixedWidthRow(row, nquan, shared.data())) << row;
        for (int i = 0; i < nquan; ++i) {
          ASSERT_EQ(std::memcmp(&kept[i], &expected[i], sizeof(double)), 0)
              << "pairs " << pairs << ", field " << i << " of '" << row << "': " << kept[i] << " against " << expected[i];
          ASSERT_EQ(std::memcmp(&shared[i], &expected[i], sizeof(double)), 0)
              << "pairs " << pairs << ", field " << i << " of '" << row << "'";
        }
      }
      // A row one byte short or with a field that is no number reads as no row.
      std::vector<double> values(columns.size());
      SetFieldPairs(true);
      EXPECT_FALSE(ParseFixedWidthRow(std::string_view(row).substr(1), nquan, values.data(), on));
      std::string damaged = row;
      damaged[next(static_cast<unsigned>(row.size()))] = 'x';
      EXPECT_FALSE(ParseFixedWidthRow(damaged, nquan, values.data(), on)) << damaged;
    }
  }
}

// A value text that is not a finite number is the bad value wherever a row is read: in
// fixed-width and blank-separated rows, whole or one value; the plain reader still
// gives what from_chars gives (header values are checked where they are used).
TEST(CnvValues, NonFiniteTextsInRowsAreTheBadValue) {
  for (const char* text : {"        inf", "       -inf", "        nan", "   infinity", "        NaN", "       -nan",
                           "   nan(123)", "        INF"}) {
    SCOPED_TRACE(text);
    double v = 0;
    ASSERT_TRUE(ParseValueText(text, &v));
    EXPECT_FALSE(std::isfinite(v));
    ASSERT_TRUE(ParseRowValue(text, &v));
    EXPECT_EQ(v, kBadFlag);
    ASSERT_TRUE(ParseRowValue(text, &v, -1.0));
    EXPECT_EQ(v, -1.0);
    const std::string fixed = std::string("     10.000") + text + "  0.000e+00";
    double values[3];
    ASSERT_TRUE(ParseAsciiRow(fixed, 3, values));
    EXPECT_EQ(values[0], 10.0);
    EXPECT_EQ(values[1], kBadFlag);
    EXPECT_EQ(values[2], 0.0);
    ASSERT_TRUE(ParseAsciiValue(fixed, 3, 1, &v));
    EXPECT_EQ(v, kBadFlag);
    const std::string separated = std::string("10 ") + text + " 0";
    ASSERT_TRUE(ParseAsciiRow(separated, 3, values));
    EXPECT_EQ(values[1], kBadFlag);
    ASSERT_TRUE(ParseAsciiValue(separated, 3, 1, &v));
    EXPECT_EQ(v, kBadFlag);
  }
  // Binary rows: a float that is not finite.
  for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    char bytes[4];
    std::memcpy(bytes, &f, 4);
    EXPECT_EQ(DecodeBinaryValue(bytes, 65), kBadFlag) << f;
    EXPECT_EQ(DecodeBinaryValue(bytes, 65, -1.0), -1.0) << f;
  }
}

TEST(CnvValues, BinaryValuesAreLittleEndianFloatsOrInt32ForTimeInSeconds) {
  char bytes[4];
  EncodeBinaryValue(1.5, 65, bytes);
  EXPECT_EQ(std::string(bytes, 4), std::string("\x00\x00\xc0\x3f", 4));
  EXPECT_DOUBLE_EQ(DecodeBinaryValue(bytes, 65), 1.5);
  struct Case {
    double value;
    std::int32_t stored;
  };
  const Case times[] = {{12345.9, 12345}, {-7.9, -7}, {3e10, 2147483647}, {-3e10, -2147483647 - 1}};
  for (const Case& c : times) {
    EncodeBinaryValue(c.value, 85, bytes);
    std::int32_t i;
    std::memcpy(&i, bytes, 4);
    EXPECT_EQ(i, c.stored) << c.value;
    EXPECT_DOUBLE_EQ(DecodeBinaryValue(bytes, 85), c.stored);
  }
  // The bad value survives the float32 round trip as a bad value.
  EncodeBinaryValue(kBadFlag, 65, bytes);
  EXPECT_TRUE(IsBadValue(DecodeBinaryValue(bytes, 65)));
}

TEST(CnvRowHelpers, StoreValuesThenGetValuesInBothRowForms) {
  TempHome home;
  const VARIABLE vars[] = {Var("prDM", 65, 3), Var("timeY", 85, 64), Var("flag", 20, -1)};
  const double row1[] = {10.0, 1000.0, 0.0};
  const double row2[] = {kBadFlag, 1001.7, 0.0};
  for (int form : {CNV_TEXT_ROWS, CNV_BINARY_ROWS}) {
    SCOPED_TRACE(form);
    auto path = home.root() / ("rows" + std::to_string(form) + ".cnv");
    {
      CnvOutput out;
      ASSERT_TRUE(out.Open(path));
      EXPECT_EQ(StoreValues(row1, vars, 3, form, out), 1);
      EXPECT_EQ(StoreValues(row2, vars, 3, form, out), 1);
      ASSERT_TRUE(out.Close());
    }
    std::string bytes = ReadWholeFile(path);
    if (form == CNV_TEXT_ROWS) {
      ASSERT_EQ(bytes.size(), 2u * (3 * 11 + 2));
      EXPECT_EQ(bytes.substr(0, 22), "     10.000       1000");
      EXPECT_EQ(bytes.substr(35, 11), " -9.990e-29");
      EXPECT_EQ(bytes.substr(33, 2), "\r\n");
    } else {
      ASSERT_EQ(bytes.size(), 24u);
    }
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    double values[3];
    ASSERT_EQ(GetValues(values, vars, 3, form, in), 1);
    EXPECT_DOUBLE_EQ(values[0], 10.0);
    EXPECT_DOUBLE_EQ(values[1], 1000.0);
    ASSERT_EQ(GetValues(values, vars, 3, form, in), 1);
    EXPECT_TRUE(IsBadValue(values[0]));
    // Time in seconds: binary rows truncate to an int32, text rows print whole seconds.
    EXPECT_DOUBLE_EQ(values[1], form == CNV_BINARY_ROWS ? 1001.0 : 1002.0);
    EXPECT_EQ(GetValues(values, vars, 3, form, in), 0);
  }
}

// Rows of the fixed layout are taken by their length; rows of other lengths still by their
// line ends, also where two of them together are as long as one fixed row plus its line end.
TEST(CnvRowHelpers, RowsAreTakenByLineEndsWhateverTheirLength) {
  TempHome home;
  const VARIABLE vars[] = {Var("prDM", 65, 3), Var("flag", 20, -1)};
  auto path = home.WriteFile("mixed.cnv",
                             "      1.000  0.000e+00\r\n"  // fixed
                             "  2.0  0.0\r\n  3.0  0.0\r\n"  // separated by blanks, 24 bytes together
                             "      4.000  0.000e+00\n"      // fixed, a lone line feed
                             "      5.000  0.000e+00\r\n"
                             "6 0\r\n");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  for (double expected : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) {
    double values[2] = {-1, -1};
    ASSERT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), 1) << expected;
    EXPECT_EQ(values[0], expected);
    EXPECT_EQ(values[1], 0.0);
  }
  double values[2];
  EXPECT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), 0);
}

TEST(CnvRowHelpers, DamagedDataIsReportedNotGuessed) {
  TempHome home;
  const VARIABLE vars[] = {Var("prDM", 65, 3), Var("flag", 20, -1)};
  double values[2];
  {
    auto path = home.WriteFile("short.cnv", std::string("\x00\x00\xc0\x3f\x00\x00", 6));  // 6 of 8 bytes
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(GetValues(values, vars, 2, CNV_BINARY_ROWS, in), -1);
  }
  {
    auto path = home.WriteFile("text.cnv", "      1.000  0.000e+00\r\n      2.000\r\n");
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), 1);
    EXPECT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), -1);
  }
  {
    // A trailing empty line ends the data; an empty line before more rows is damage.
    auto path = home.WriteFile("blank.cnv", "      1.000  0.000e+00\r\n\r\n");
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), 1);
    EXPECT_EQ(GetValues(values, vars, 2, CNV_TEXT_ROWS, in), 0);
  }
}

TEST(CnvRowHelpers, HeaderLinesRequireCrLfAndAtMost512Characters) {
  TempHome home;
  auto path = home.WriteFile("h.cnv", "* a\r\n# b\n" + std::string(600, 'z') + "\r\n");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  CnvOutput out;
  ASSERT_TRUE(out.Open(home.root() / "copy.cnv"));
  std::string line;
  EXPECT_EQ(CopyLine(line, in, out), 1);
  EXPECT_EQ(line, "* a");
  EXPECT_EQ(TDWfgets(line, in), -1);  // lone line feed
  EXPECT_EQ(TDWfgets(line, in), -1);  // 600 characters
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadWholeFile(home.root() / "copy.cnv"), "* a\r\n");
}

}  // namespace
}  // namespace castflow
