// Data rows: ASCII value texts, binary records, and the row helpers built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
