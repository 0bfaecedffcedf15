// Value texts of the .cnv writers against printf in the "C" locale.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "framework/variables/variable_functions.h"

namespace {

std::string VText(double value, const char* format) {
  char out[castflow::kValueTextCapacity];
  std::memset(out, 'X', sizeof(out));
  VFormat(value, out, format);
  return out;
}

std::string FormatText(int calcId, int unitId, double value, int* result = nullptr) {
  char out[castflow::kValueTextCapacity];
  const int r = GetFormatStr(calcId, unitId, value, out);
  if (result != nullptr) *result = r;
  return out;
}

std::string Printf(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

// What printf with three exponent digits followed by SkipExpDigit gives: glibc's two-digit
// exponent in a field one narrower ("%12.3e" -> "%11.3e").
std::string ExpectedExponentText(int width, int precision, double value) {
  const std::string format = "%" + std::to_string(width - 1) + "." + std::to_string(precision) + "e";
  return Printf(format.c_str(), value);
}

// Values with awkward roundings: exact halves (binary exact and not), values just under a
// carry, negative zero, numbers whose text loses to the field limit.
const std::vector<double> kValues = {
    0.0,       -0.0,       1.0,        -1.0,       0.5,        2.5,        0.125,
    0.0625,    1.00005,    -1.00005,   2.675,      1.0000005,  9.99995,    99.9999995,
    12345.678, -12345.678, 0.015625,   123.25,     -0.0001,    0.00049999, 999.99995,
    1e-6,      -1e-6,      3.14159265, 0.3,        7.5e-3,     -42.4242,   65535.99};

TEST(VFormatTest, FixedFormatsMatchPrintfWithinTheirLimits) {
  const char* formats[] = {"%11.0f", "%11.1f", "%11.2f", "%11.3f", "%11.4f", "%11.5f", "%11.6f", "%11.7f"};
  const double limits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000, 1e300};
  for (int f = 0; f < 8; ++f) {
    for (double v : kValues) {
      if (std::fabs(v) > limits[f] || (v != 0 && std::fabs(v) < 1e-6)) continue;
      EXPECT_EQ(VText(v, formats[f]), Printf(formats[f], v)) << formats[f] << " " << v;
    }
  }
}

TEST(VFormatTest, RandomValuesMatchPrintfInEveryFamily) {
  // Values of every magnitude, and values cut to a few decimals so that many land exactly
  // on or next to a rounding boundary.
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-5, 9);
  std::uniform_int_distribution<int> decimals(0, 8);
  const char* fixed[] = {"%11.0f", "%11.1f", "%11.2f", "%11.3f", "%11.4f", "%11.5f", "%11.6f"};
  const double limits[] = {1e10, 1e8, 1e7, 1e6, 1e5, 1e4, 1000};
  for (int i = 0; i < 20000; ++i) {
    double v = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 2 == 0) {
      const double scale = std::pow(10.0, decimals(random));
      v = std::round(v * scale) / scale + (i % 4 == 0 ? 0.5 / scale : 0.0);
    }
    for (int f = 0; f < 7; ++f) {
      const double a = std::fabs(v);
      const std::string expected = (a > 0 && a < 1e-6) || a > limits[f]
                                       ? ExpectedExponentText(12, v >= 0 ? 4 : 3, v)
                                       : Printf(fixed[f], v);
      ASSERT_EQ(VText(v, fixed[f]), expected) << fixed[f] << " " << v;
    }
    ASSERT_EQ(VText(v, "%12.3e"), ExpectedExponentText(12, v >= 0 ? 4 : 3, v)) << v;
  }
}

TEST(VFormatTest, ExponentFormsMatchPrintfWithTwoExponentDigits) {
  const double values[] = {1.0,     -1.0,      12345.678, -12345.678, 2.5e-7,  -2.5e-7,
                           9.99e-29, -9.99e-29, 1.23456e12, 0.0,       -0.0,    6.02214e23,
                           1.00005e-10, 5.5555e-7, 1e99, -1e-99};
  for (double v : values) {
    // Negative values keep "%12.3e"; the sign position of others holds a fourth decimal.
    const int precision = v >= 0 ? 4 : 3;
    EXPECT_EQ(VText(v, "%12.3e"), ExpectedExponentText(12, precision, v)) << v;
    EXPECT_EQ(VText(v, "%12.3e").size(), 11u) << v;
  }
}

TEST(VFormatTest, SwitchesToExponentFormForTinyAndOversizedValues) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {2.5e-7, "%11.4f", " 2.5000e-07"},     // tiny positive: "%12.4e"
      {-2.5e-7, "%11.4f", " -2.500e-07"},    // tiny negative: "%12.3e"
      {123456.0, "%11.4f", " 1.2346e+05"},   // above 1e5 for four decimals
      {123456.0, "%11.3f", " 123456.000"},   // three decimals allow up to 1e6
      {100000.0, "%11.4f", "100000.0000"},   // the limit itself is still fixed
      {-1.5e7, "%11.2f", " -1.500e+07"},
      {1e7, "%11.2f", "10000000.00"},
      {1000.5, "%11.6f", " 1.0005e+03"},
      {999.5, "%11.6f", " 999.500000"},
      {2e10, "%11.0f", " 2.0000e+10"},
      {1e20, "%11.7f", "100000000000000000000.0000000"},  // seven decimals: no limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VText(c.value, c.format), c.expected) << c.format << " " << c.value;
  }
}

TEST(VFormatTest, ExponentsOfThreeDigitsKeepTheirValue) {
  // The first exponent digit may only go when it is 0; otherwise the leading blank goes.
  EXPECT_EQ(VText(1.5e200, "%12.3e"), "1.5000e+200");
  EXPECT_EQ(VText(-1.5e-150, "%11.4f"), "-1.500e-150");
  EXPECT_EQ(VText(1e300, "%11.4f"), "1.0000e+300");
}

TEST(VFormatTest, NonFiniteValuesAndUnusualFormatsAreSafe) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(VText(nan, "%11.4f"), Printf("%11.4f", nan));
  EXPECT_EQ(VText(-inf, "%11.4f"), Printf("%12.3e", -inf));  // beyond every limit
  EXPECT_EQ(VText(inf, "%12.3e"), Printf("%12.4e", inf));
  // Flags, literal text and other conversions as printf has them.
  EXPECT_EQ(VText(3.25, "%-8.2f|"), Printf("%-8.2f|", 3.25));
  EXPECT_EQ(VText(-3.25, "%08.2f"), Printf("%08.2f", -3.25));
  EXPECT_EQ(VText(3.25, "%+.1f"), Printf("%+.1f", 3.25));
  EXPECT_EQ(VText(0.0001234, "%g"), Printf("%g", 0.0001234));
  EXPECT_EQ(VText(12.5, "x=%6.1lf%%"), Printf("x=%6.1lf%%", 12.5));
  // Formats that are no double conversion, or too wide, never reach printf.
  EXPECT_EQ(VText(12.5, "%s"), " 1.2500e+01");
  EXPECT_EQ(VText(12.5, "%d%d"), " 1.2500e+01");
  EXPECT_EQ(VText(12.5, "no conversion"), " 1.2500e+01");
  EXPECT_EQ(VText(-12.5, "%11.3f%n"), " -1.250e+01");
  EXPECT_LT(VText(1.0, "%99.2f").size(), static_cast<std::size_t>(castflow::kValueTextCapacity));
  EXPECT_EQ(VText(1.0, nullptr), " 1.0000e+00");
}

TEST(SkipExpDigitTest, TrimsOnlyExponentFormats) {
  char text[32];
  std::strcpy(text, "  1.234e+005");
  SkipExpDigit(text, "%12.3e");
  EXPECT_STREQ(text, "  1.234e+05");
  std::strcpy(text, "  1.234e+005");
  SkipExpDigit(text, "%12.3E");  // only formats ending in 'e'
  EXPECT_STREQ(text, "  1.234e+005");
  std::strcpy(text, "   1.234e+05");  // already two digits
  SkipExpDigit(text, "%12.3e");
  EXPECT_STREQ(text, "   1.234e+05");
  std::strcpy(text, "     12.5000");
  SkipExpDigit(text, "%11.4f");
  EXPECT_STREQ(text, "     12.5000");
}

struct FormatCase {
  int calcId;
  int unitId;
  double value;
  const char* format;  // the printf format the text must equal
};

TEST(GetFormatStrTest, ChoosesTheFormatOfEachFamily) {
  const FormatCase cases[] = {
      {0, 36, 1.25, "%11.2f"},       {74, 33, 1500.123, "%11.2f"},  {10, 2, 5.5, "%11.2f"},
      {8, -1, 3.0, "%11.0f"},        {36, 23, 123456.4, "%11.0f"},  {117, 64, 1.1e9, "%11.0f"},
      {12, 4, 4.2914, "%11.6f"},     {13, 4, -0.0012, "%11.6f"},    {36, 23, 99999.123, "%11.3f"},
      {64, 3, 1000.125, "%11.3f"},   {51, 61, 250.5, "%11.3f"},     {84, 52, 12.5, "%11.3f"},
      {98, 52, 12.5, "%11.3f"},      {39, 21, -45.123456, "%11.5f"}, {51, 40, 6.12345, "%11.5f"},
      {84, 22, 1.5, "%11.5f"},       {80, 49, 12.25, "%11.1f"},     {84, 39, 2.5, "%11.4f"},
      {81, 6, 12.3456, "%11.4f"},    {70, 1, 34.56789, "%11.4f"},   {33, 10, 0.5, "%11.4f"},
      {76, 33, 1490.5, "%11.2f"},    {84, 27, 123.25, "%11.6f"},    {84, 27, 1234.25, "%11.5f"},
      {98, 27, 45.5, "%11.6f"},      {72, 0, 1234567.0, "%11.0f"},  {73, -1, 0.0, "%11.0f"},
      {86, -1, 5.0, "%11.7f"},       {87, -1, 12.0, "%11.6f"},      {86, -1, -250.0, "%11.5f"},
      {86, -1, 2500.0, "%11.4f"},    {86, -1, 25000.0, "%11.3f"},   {86, -1, 250000.0, "%11.2f"},
      {86, -1, 2.5e6, "%11.1f"},     {87, -1, -2.5e7, "%11.0f"},
  };
  for (const FormatCase& c : cases) {
    int result = 0;
    EXPECT_EQ(FormatText(c.calcId, c.unitId, c.value, &result), Printf(c.format, c.value))
        << "id " << c.calcId << " unit " << c.unitId << " value " << c.value;
    EXPECT_EQ(result, 1) << "id " << c.calcId;
  }
}

TEST(GetFormatStrTest, ExponentFamiliesGiveElevenCharacters) {
  const FormatCase cases[] = {
      {14, 7, 12.5, "%12.4e"},  {20, -1, 0.0, "%12.4e"},   {20, -1, -9.99e-29, "%12.3e"},
      {10, 51, 1.2e-5, "%12.4e"}, {80, 50, -3.5e-8, "%12.3e"}, {59, 26, 1234.5, "%12.4e"},
      {86, -1, 2.5e8, "%12.4e"},
  };
  for (const FormatCase& c : cases) {
    const int precision = c.format[4] - '0';
    EXPECT_EQ(FormatText(c.calcId, c.unitId, c.value), ExpectedExponentText(12, precision, c.value))
        << "id " << c.calcId << " value " << c.value;
  }
  // The bad value in a fixed-format column.
  EXPECT_EQ(FormatText(81, 6, -9.99e-29), " -9.990e-29");
  // Counts of tiny values are written "%12.3e" directly, without the fourth decimal.
  EXPECT_EQ(FormatText(72, -1, 5e-7), ExpectedExponentText(12, 3, 5e-7));
  // The flag column as the writers print it.
  EXPECT_EQ(FormatText(20, -1, 0.0), " 0.0000e+00");
}

TEST(GetFormatStrTest, UnknownIdsAreReportedAndFail) {
  static std::vector<std::string> messages;
  messages.clear();
  const auto previous = castflow::SetVariableMessageHandler(
      [](const char* text, const VARIABLE* v) { messages.push_back(std::string(text) + v->name); });
  int result = 1;
  EXPECT_EQ(FormatText(99, -1, 12.5, &result), ExpectedExponentText(12, 4, 12.5));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FormatText(-3, -1, -12.5, &result), ExpectedExponentText(12, 3, -12.5));
  EXPECT_EQ(result, 0);
  FormatText(120, -1, 1.0, &result);
  EXPECT_EQ(result, 0);
  castflow::SetVariableMessageHandler(previous);
  EXPECT_EQ(messages, (std::vector<std::string>{"Error, GetFormatStr unknown calculation ID = 99",
                                                "Error, GetFormatStr unknown calculation ID = -3",
                                                "Error, GetFormatStr unknown calculation ID = 120"}));
}

TEST(GetFormatStrTest, TextsTooWideForTheFieldTakeTheExponentForm) {
  // Julian days and counts are printed without VFormat's limits while they fit the 11
  // characters of a row field; a wider text would run into the next column of the row.
  struct WideCase {
    int calcId, unitId;
    double value;
    const char* text;
  };
  const WideCase cases[] = {
      {84, 27, 99999.5, "99999.50000"},       {84, 27, 100000.0, " 1.0000e+05"},
      {84, 27, 12345678.5, " 1.2346e+07"},    {84, 27, -999.5, "-999.500000"},
      {84, 27, -9999.5, " -1.000e+04"},       {98, 27, 328894.0, " 3.2889e+05"},
      {72, -1, 99999999999.0, "99999999999"}, {72, -1, 1e11, " 1.0000e+11"},
      {73, -1, -1e10, " -1.000e+10"},
      // A value no field holds still fits the caller's buffer.
      {84, 27, 1e300, "1.0000e+300"},         {72, -1, -1e200, "-1.000e+200"},
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(FormatText(c.calcId, c.unitId, c.value), c.text) << "id " << c.calcId << " value " << c.value;
  }
}

}  // namespace
