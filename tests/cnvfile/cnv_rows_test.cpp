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

// Reads value `column` alone, as the readers of a few columns do.
bool ReadOne(RowValueReader& reader, std::string_view row, int nquan, int column, double* value) {
  std::vector<double> values(static_cast<std::size_t>(nquan > column + 1 ? nquan : column + 1));
  if (!reader.ReadColumns(row, nquan, &column, 1, values.data())) return false;
  *value = values[static_cast<std::size_t>(column)];
  return true;
}

TEST(CnvValues, AsciiRowsFixedWidthOrSeparatedByBlanks) {
  struct Case {
    std::string row;
    int nquan;
    RowForm form;
    std::vector<double> values;
  };
  const Case cases[] = {
      {"     10.000    12.3456  0.000e+00", 3, RowForm::kFixedWidth, {10.0, 12.3456, 0.0}},
      {" -9.990e-29-123456.789  1.000e+05", 3, RowForm::kFixedWidth, {kBadFlag, -123456.789, 1e5}},  // touching
      {"1.5 2.5\t+3.5", 3, RowForm::kSeparated, {1.5, 2.5, 3.5}},  // user-edited row
      // As long as a fixed-width row, but its fields are not values: the blanks decide.
      {"         12345     678", 2, RowForm::kSeparated, {12345.0, 678.0}},
      {"     10.000    12.3456", 3, RowForm::kUnread, {}},              // a value short
      {"     10.000    12.3456  0.000e+00 4", 3, RowForm::kUnread, {}}, // one too many
      {"     10.000    1x.3456  0.000e+00", 3, RowForm::kUnread, {}},   // not a number
      {"", 1, RowForm::kUnread, {}},
  };
  RowValueReader reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<double> values(static_cast<std::size_t>(c.nquan));
    ASSERT_EQ(reader.ReadRow(c.row, c.nquan, values.data()), c.form);
    if (c.form != RowForm::kUnread) {
      for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], c.values[i]);
    }
  }
  double v = 0;
  EXPECT_TRUE(ReadOne(reader, "     10.000    12.3456  0.000e+00", 3, 1, &v));
  EXPECT_DOUBLE_EQ(v, 12.3456);
  EXPECT_TRUE(ReadOne(reader, "1 2 3", 3, 2, &v));
  EXPECT_DOUBLE_EQ(v, 3.0);
  EXPECT_TRUE(ReadOne(reader, "         12345     678", 2, 1, &v));
  EXPECT_DOUBLE_EQ(v, 678.0);
  EXPECT_FALSE(ReadOne(reader, "1 2", 3, 2, &v));
  EXPECT_FALSE(ReadOne(reader, "1 2 3", 3, 3, &v));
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
  // A byte with its top bit set, in each place of a field of the shape kept just before:
  // neither a digit nor the shape's own byte, whatever its low bits.
  for (int place = 0; place < kValueWidth; ++place) {
    for (const int high : {0x80, 0xA0, 0xAD, 0xAE, 0xB0, 0xB9, 0xFF}) {
      std::string text = "   -12.3456";
      texts.push_back(text);
      text[static_cast<std::size_t>(place)] = static_cast<char>(high);
      texts.push_back(text);
    }
  }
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
  // Two readers that keep their shapes across all the rows below, as a reader of one file
  // keeps them: one reads whole rows, the other single values.
  RowValueReader rows, columns;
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
      double values[3] = {0, 0, 0}, kept[3] = {0, 0, 0}, one = 0, keptOne = 0, picked[3] = {0, 0, 0}, asText = 0;
      RowValueReader fresh;
      ASSERT_EQ(fresh.ReadRow(place.row, place.nquan, values) == RowForm::kFixedWidth, reads) << place.row;
      ASSERT_EQ(rows.ReadRow(place.row, place.nquan, kept) == RowForm::kFixedWidth, reads) << place.row;
      if (!reads) continue;
      RowValueReader freshOne;
      ASSERT_TRUE(ReadOne(freshOne, place.row, place.nquan, place.column, &one)) << place.row;
      ASSERT_TRUE(ReadOne(columns, place.row, place.nquan, place.column, &keptOne)) << place.row;
      const int both[] = {place.column, place.nquan - 1};
      ASSERT_TRUE(columns.ReadColumns(place.row, place.nquan, both, 2, picked)) << place.row;
      ASSERT_TRUE(columns.ReadText(text, place.column, &asText)) << place.row;
      for (const double* v : {&values[place.column], &one, &kept[place.column], &keptOne, &picked[place.column], &asText})
        ASSERT_EQ(std::memcmp(v, &expected, sizeof got), 0) << place.row << ": " << *v << " against " << expected;
    }
  }
}

// Rows of many columns as a file gives them: each column keeps its shape for some rows
// and then takes another (fixed decimals, whole numbers, exponents, signs, -0, texts only
// from_chars reads), so that neighbouring fields come in every mix of kept and new
// shapes. Read whole and column by column (in another order, by a second reader), every
// value bit for bit as from_chars gives it; rows of odd and even field counts.
TEST(CnvValues, FixedWidthRowsReadBitForBitWhateverTheirFieldsShapes) {
  std::uint64_t seed = 987654321;
  auto next = [&seed](unsigned range) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(seed >> 33) % range;
  };
  // A field of shape `style` (and `decimals`) holding a value about 10^decade.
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
  for (int nquan : {1, 2, 3, 4, 5, 6, 7, 12, 13, 66, 67}) {
    SCOPED_TRACE(nquan);
    struct Column {
      unsigned style;
      int decimals, decade;
    };
    std::vector<Column> columns(static_cast<std::size_t>(nquan));
    RowValueReader whole, some;
    std::vector<int> backwards(columns.size());
    for (int i = 0; i < nquan; ++i) backwards[static_cast<std::size_t>(i)] = nquan - 1 - i;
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
      std::vector<double> kept(columns.size()), picked(columns.size());
      ASSERT_EQ(whole.ReadRow(row, nquan, kept.data()), RowForm::kFixedWidth) << row;
      ASSERT_TRUE(some.ReadColumns(row, nquan, backwards.data(), nquan, picked.data())) << row;
      for (int i = 0; i < nquan; ++i) {
        ASSERT_EQ(std::memcmp(&kept[i], &expected[i], sizeof(double)), 0)
            << "field " << i << " of '" << row << "': " << kept[i] << " against " << expected[i];
        ASSERT_EQ(std::memcmp(&picked[i], &expected[i], sizeof(double)), 0) << "field " << i << " of '" << row << "'";
      }
      // A row one byte short is no row of the fixed layout; a field that is no number
      // makes it no row at all.
      std::vector<double> values(columns.size());
      EXPECT_NE(whole.ReadRow(std::string_view(row).substr(1), nquan, values.data()), RowForm::kFixedWidth);
      std::string damaged = row;
      damaged[next(static_cast<unsigned>(row.size()))] = 'x';
      EXPECT_EQ(whole.ReadRow(damaged, nquan, values.data()), RowForm::kUnread) << damaged;
    }
  }
}

// A column of exponent texts or of more digits (a flag column, a time in seconds) often
// repeats its text from row to row; a text that differs in any one byte, at either end of
// the field, is a value of its own.
TEST(CnvValues, RepeatedTextsAndTextsOneByteApartReadAsThemselves) {
  const char* const kColumn[] = {" 0.0000e+00", " 0.0000e+00", " 0.0000e+01", " 0.0000e+00", " 1.0000e+00",
                                 " 1.0000e+00", "-1.0000e+00", " 1.2345e-01", " 1.2345e-02", " 1.2345e-02",
                                 " 2.2345e-02", "-2.2345e-02", "1234.567890", "1234.567890", "1234.567891",
                                 "2234.567891", "2234.567891", "  123456789", "  123456788", "  223456788"};
  RowValueReader reader;
  for (const char* text : kColumn) {
    const std::string row = std::string("      1.000") + text;
    double expected = 0, values[2] = {0, 0};
    ASSERT_TRUE(FromChars(text, &expected));
    ASSERT_EQ(reader.ReadRow(row, 2, values), RowForm::kFixedWidth) << text;
    EXPECT_EQ(std::memcmp(&values[1], &expected, sizeof(double)), 0) << text << ": " << values[1];
  }
}

// A table's tokens of every length up to a field, each read twice (the second time
// through the shape the first left) from the middle of a line of other digits: bit for
// bit what from_chars gives for the token, never with a byte of the line around it.
TEST(CnvValues, TokensOfEveryLengthReadAsThemselves) {
  const std::string digits = "31415926535";
  std::vector<std::string> tokens;
  for (std::size_t n = 1; n <= static_cast<std::size_t>(kValueWidth); ++n) {
    const std::string whole = digits.substr(0, n);
    tokens.push_back(whole);
    if (n >= 2) tokens.push_back("-" + whole.substr(1));
    if (n >= 3) tokens.push_back(whole.substr(0, n - 2) + "." + whole.substr(n - 1));
    if (n >= 4) tokens.push_back("-" + whole.substr(2, n - 3) + "." + whole.substr(n - 1));
    if (n >= 7) tokens.push_back(whole.substr(0, 1) + "." + whole.substr(1, n - 6) + "e+0" + whole.substr(n - 1));
    if (n >= 8) tokens.push_back("-" + whole.substr(0, 1) + "." + whole.substr(1, n - 7) + "e-1" + whole.substr(n - 1));
  }
  RowValueReader reader;
  for (const std::string& token : tokens) {
    const std::string line = "98765432109" + token + "87654321098";
    const std::string_view text = std::string_view(line).substr(11, token.size());
    double expected = 0;
    ASSERT_TRUE(FromChars(token, &expected)) << token;
    for (int pass = 0; pass < 2; ++pass) {
      double v = 0;
      ASSERT_TRUE(reader.ReadText(text, 0, &v)) << token;
      EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << token << ": " << v << " against " << expected;
    }
  }
}

// A value text that is not a finite number is the bad value wherever a row is read: in
// fixed-width and blank-separated rows, whole or one value; the reader of single texts
// still gives what from_chars gives (header values are checked where they are used).
TEST(CnvValues, NonFiniteTextsInRowsAreTheBadValue) {
  for (const char* text : {"        inf", "       -inf", "        nan", "   infinity", "        NaN", "       -nan",
                           "   nan(123)", "        INF"}) {
    SCOPED_TRACE(text);
    double v = 0;
    ASSERT_TRUE(ParseValueText(text, &v));
    EXPECT_FALSE(std::isfinite(v));
    RowValueReader reader;
    ASSERT_TRUE(reader.ReadText(text, 0, &v));
    EXPECT_FALSE(std::isfinite(v));
    const std::string fixed = std::string("     10.000") + text + "  0.000e+00";
    double values[3];
    ASSERT_EQ(reader.ReadRow(fixed, 3, values), RowForm::kFixedWidth);
    EXPECT_EQ(values[0], 10.0);
    EXPECT_EQ(values[1], kBadFlag);
    EXPECT_EQ(values[2], 0.0);
    ASSERT_TRUE(ReadOne(reader, fixed, 3, 1, &v));
    EXPECT_EQ(v, kBadFlag);
    const std::string separated = std::string("10 ") + text + " 0";
    ASSERT_EQ(reader.ReadRow(separated, 3, values), RowForm::kSeparated);
    EXPECT_EQ(values[1], kBadFlag);
    ASSERT_TRUE(ReadOne(reader, separated, 3, 1, &v));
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

// The widest file the engines take, 100,000 columns, has rows far longer than a read
// chunk: the fixed layout and values separated by blanks read whole; a row longer than
// any such file holds is damage.
TEST(CnvRowHelpers, RowsOfTheWidestFilesRead) {
  TempHome home;
  constexpr int kColumns = 100000;
  std::vector<VARIABLE> vars(kColumns, Var("t090C", 1, 1));
  std::string fixed, separated;
  for (int i = 0; i < kColumns; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%11.4f", i * 0.5 - 7.25);
    fixed += text;
    separated += std::to_string(i) + " ";
  }
  const std::string tooLong(kMaxRowLength + 1, '1');
  auto path = home.WriteFile("wide.cnv", fixed + "\r\n" + separated + "\r\n" + tooLong + "\r\n");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  RowValueReader reader;
  std::vector<double> values(kColumns);
  ASSERT_EQ(GetValues(values.data(), vars.data(), kColumns, CNV_TEXT_ROWS, in, &reader), 1);
  EXPECT_EQ(values[0], -7.25);
  EXPECT_EQ(values[kColumns - 1], (kColumns - 1) * 0.5 - 7.25);
  ASSERT_EQ(GetValues(values.data(), vars.data(), kColumns, CNV_TEXT_ROWS, in, &reader), 1);
  EXPECT_EQ(values[0], 0.0);
  EXPECT_EQ(values[kColumns - 1], kColumns - 1.0);
  EXPECT_EQ(GetValues(values.data(), vars.data(), kColumns, CNV_TEXT_ROWS, in, &reader), -1);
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
