// Prepared formats: a column's prepared format writes exactly what GetFormatStr writes, and
// the direct fixed and exponent paths write exactly what printf does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/variables/column_format.h"
#include "framework/variables/value_text_format.h"
#include "framework/variables/variable_functions.h"

namespace castflow::test {
namespace {

std::string Printf(const char* format, double value) {
  char text[512];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// printf with three exponent digits ("e+005"), then SkipExpDigit: the .cnv exponent text.
std::string ThreeDigitExponentText(const char* format, double value) {
  std::string text = Printf(format, value);
  const std::size_t e = text.find('e');
  if (e != std::string::npos && text.size() - (e + 2) == 2) {
    text.insert(e + 2, "0");
    if (text.front() == ' ') text.erase(0, 1);  // the field keeps its width
  }
  char trimmed[512];
  std::strcpy(trimmed, text.c_str());
  SkipExpDigit(trimmed, format);
  return trimmed;
}

std::vector<double> RandomValues(unsigned seed, int count, int lowExponent, int highExponent) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(lowExponent, highExponent);
  std::uniform_int_distribution<int> decimals(0, 8);
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    double v = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 2 == 0) {
      // Cut to a few decimals, half of them then moved onto the half of the last one.
      const double scale = std::pow(10.0, decimals(random));
      v = std::round(v * scale) / scale + (i % 4 == 0 ? 0.5 / scale : 0.0);
    }
    values.push_back(v);
  }
  return values;
}

// Values where a quick writer must decline or switch: VFormat's limits and their
// neighbours, tiny values, negative zero, the bad value, exponents that need two exact
// powers to scale and exponents beyond them, the largest and smallest doubles.
std::vector<double> EdgeValues() {
  std::vector<double> values = {0.0,     -0.0,     -9.99e-29, 9.99e-29, 1e-44,    -1e-44,   1e-46,
                                1e45,    -1e45,    1e99,      -1e100,   1e-99,    1e-100,   5e-324,
                                1.7e308, -1.7e308, 0.5,       -0.5,     2.5,      0.125,    99.5};
  for (double edge : {1e-6, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11}) {
    for (double v : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, HUGE_VAL)})
      values.insert(values.end(), {v, -v});
  }
  return values;
}

TEST(ColumnFormatTest, TextsAreThoseOfGetFormatStr) {
  // Columns of every format family: 0 to 7 decimals, counts, exponent, unit- and
  // value-dependent formats, Julian days, an unknown id.
  const int columns[][2] = {{65, 3}, {81, 6}, {12, 4}, {70, 1}, {72, -1}, {84, 52}, {84, 27}, {84, 22},
                            {36, 23}, {14, 7},  {17, 31}, {8, -1},  {51, 61}, {51, 40}, {87, -1}, {99, -1},
                            {0, 36},  {39, 21}, {85, 64}, {10, 51}};
  std::vector<double> values = {0.0,    -0.0,    1e-6,      -1e-6,     9.99e-7, 1e-7,     0.125,    2.5,
                                0.5,    -0.5,    0.00005,   0.000049,  1e10,    1e10 + 1, 99999.99995, 1e5,
                                1000.0, 1000.5,  12.34565,  -12.34565, 1e8,     1e7 + 0.5, -9.99e-29, -9.990e-29,
                                1e37,   -1e37,   123456789.0, 3.0000005, NAN,     INFINITY, -INFINITY, 1797465077.0};
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 11);
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (const auto& column : columns) {
    ColumnFormat format;
    format.Set(column[0], column[1]);
    for (double v : values) {
      char expected[kValueTextCapacity], actual[kValueTextCapacity];
      const int a = GetFormatStr(column[0], column[1], v, expected);
      const int b = format.Format(v, actual);
      ASSERT_EQ(a, b) << column[0] << " " << v;
      ASSERT_EQ(std::string(expected), std::string(actual)) << "calc id " << column[0] << ", value " << v;
      // Written in place into a line: the same text, and its end.
      char line[kValueTextCapacity + 8];
      std::memset(line, '#', sizeof line);
      const char* end = format.FormatTo(v, line);
      ASSERT_EQ(std::string(static_cast<const char*>(line), end), std::string(expected)) << "calc id " << column[0] << ", value " << v;
    }
  }
}

TEST(ColumnFormatTest, RowsWrittenColumnAfterColumnInTheirRoom) {
  // A row writer puts each text right after the last in a line of kValueTextCapacity bytes
  // per column; what a writer stores past its text must be overwritten by the next one and
  // never reach past the line. Fixed columns of every width, a count, an exponent column
  // and a value-dependent one side by side, with values that take every way.
  const int columns[][2] = {{65, 3}, {81, 6}, {17, 31}, {10, 51}, {12, 4}, {87, -1}, {36, 23}, {8, -1}, {70, 1}};
  constexpr int kCount = sizeof columns / sizeof columns[0];
  std::vector<ColumnFormat> formats;
  for (const auto& column : columns) formats.emplace_back(column[0], column[1]);
  std::vector<double> values = RandomValues(3, 6000, -8, 11);
  const std::vector<double> edges = EdgeValues();
  values.insert(values.end(), edges.begin(), edges.end());
  values.insert(values.end(), {NAN, -INFINITY, -9.99e-29, 5e-7, -0.004, 1234567.5});
  constexpr std::size_t kRoom = kCount * kValueTextCapacity;
  std::vector<char> line(kRoom + 32);
  for (std::size_t first = 0; first < values.size(); ++first) {
    std::memset(line.data(), '#', line.size());
    std::string expected;
    char* at = line.data();
    for (int j = 0; j < kCount; ++j) {
      const double v = values[(first + static_cast<std::size_t>(j) * 977) % values.size()];
      char text[kValueTextCapacity];
      GetFormatStr(columns[j][0], columns[j][1], v, text);
      expected += text;
      at = formats[j].FormatTo(v, at);
    }
    ASSERT_EQ(std::string(line.data(), at), expected) << "row " << first;
    ASSERT_EQ(std::string(line.data() + kRoom, 32), std::string(32, '#')) << "row " << first;
  }
}

TEST(ColumnFormatTest, EveryCalcIdAndUnitAgreesWithGetFormatStr) {
  // A column prepares its format once only when the choice cannot change with the value;
  // a value-dependent choice the preparation missed shows here as a different text.
  static int messages = 0;
  const auto previous = SetVariableMessageHandler([](const char*, const VARIABLE*) { ++messages; });
  std::vector<double> values = RandomValues(7, 600, -8, 11);
  for (double v : {0.0, -0.0, 9.99999e-7, 10.0, 99.99999, 100.0, 999.999, 1000.0, 99999.9, 100000.0, 1e8,
                   -9.99e-29, std::nan(""), -HUGE_VAL})
    values.push_back(v);
  const std::vector<double> edges = EdgeValues();
  values.insert(values.end(), edges.begin(), edges.end());
  // Values on and next to the half of the last decimal of every fixed format.
  std::mt19937_64 random(11);
  std::uniform_int_distribution<long long> wholeUnits(0, 99999999);
  for (int decimals = 0; decimals <= 7; ++decimals) {
    for (int i = 0; i < 40; ++i) {
      const double v = (static_cast<double>(wholeUnits(random)) + 0.5) / std::pow(10.0, decimals);
      values.insert(values.end(), {v, -v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)});
    }
  }
  const int units[] = {-1, 0, 3, 22, 27, 39, 50, 51, 61, 64};
  for (int calcId = -1; calcId <= 121; ++calcId) {
    for (int unitId : units) {
      const ColumnFormat format(calcId, unitId);
      for (double v : values) {
        char expected[kValueTextCapacity], actual[kValueTextCapacity];
        const int a = GetFormatStr(calcId, unitId, v, expected);
        // An unknown id is reported by the column for every value, as by GetFormatStr.
        const int before = messages;
        ASSERT_EQ(format.Format(v, actual), a) << calcId << " " << unitId << " " << v;
        ASSERT_EQ(messages - before, a == 0 ? 1 : 0) << calcId;
        ASSERT_STREQ(actual, expected) << "calc id " << calcId << ", unit " << unitId << ", value " << v;
        char line[kValueTextCapacity];
        const char* end = format.FormatTo(v, line);
        ASSERT_EQ(std::string(static_cast<const char*>(line), end), std::string(expected)) << calcId << " " << v;
      }
    }
  }
  SetVariableMessageHandler(previous);
}

// Writes `values` in turn through one prepared format for each calc id and unit (unknown
// ids aside) and expects each text to be GetFormatStr's, and a text in the exponent form to
// be printf's of four decimals or of three.
void ExpectTextsOfEveryColumnInTurn(const std::vector<double>& values) {
  const auto previous = SetVariableMessageHandler([](const char*, const VARIABLE*) {});
  for (int calcId = -1; calcId <= 121; ++calcId) {
    for (int unitId : {-1, 0, 3, 22, 61}) {
      const ColumnFormat format(calcId, unitId);
      for (double v : values) {
        char expected[kValueTextCapacity], line[kValueTextCapacity];
        if (GetFormatStr(calcId, unitId, v, expected) == 0) break;  // unknown id
        const char* end = format.FormatTo(v, line);
        ASSERT_EQ(std::string(static_cast<const char*>(line), end), std::string(expected))
            << "calc id " << calcId << ", unit " << unitId << ", value " << v;
        if (std::strchr(expected, 'e') != nullptr && std::isfinite(v)) {
          const std::string text(expected);
          ASSERT_TRUE(text == ThreeDigitExponentText("%12.4e", v) || text == ThreeDigitExponentText("%12.3e", v))
              << "calc id " << calcId << ", value " << v << ": " << text;
        }
      }
    }
  }
  SetVariableMessageHandler(previous);
}

TEST(ColumnFormatTest, TextsThatFillTheFieldAgreeWithGetFormatStr) {
  // Where a text grows from 10 to 11 characters and past them: a minus that just fits or
  // does not, and whole parts of every number of digits up to ten, for every number of
  // decimals, on the rounding of the last decimal and a step of the double either side.
  std::vector<double> values;
  for (int decimals = 0; decimals <= 7; ++decimals) {
    for (int digits = 0; digits <= 11; ++digits) {
      const double edge = std::pow(10.0, digits) - 0.5 / std::pow(10.0, decimals);
      for (double v : {edge, std::nextafter(edge, 0.0), std::nextafter(edge, HUGE_VAL), std::pow(10.0, digits)})
        values.insert(values.end(), {v, -v});
    }
  }
  values.insert(values.end(), {9999999999.0, 9999999999.4, 9999999999.5, -999999999.4, -999999999.5});
  ExpectTextsOfEveryColumnInTurn(values);
}

TEST(ColumnFormatTest, ValuesWrittenOneAfterAnotherAcrossPowersOfTenAgreeWithGetFormatStr) {
  // A column in the exponent form takes the exponent of the value before as a hint. Values
  // that keep it, cross a power of ten up and down in small steps (on the rounding of the
  // last digit up to the next power, and a step of the double either side), change sign,
  // and come between zero, the bad value and values that are not finite.
  std::vector<double> walk;
  for (int exponent : {-99, -30, -23, -8, -6, -5, -1, 0, 3, 22, 23, 40, 98}) {
    const double power = std::pow(10.0, exponent);
    for (double mantissa : {1.0, 9.99994, 9.99995, 9.999951, 9.9995, 9.99949, 5.0, 1.00005, 0.999995, 0.99999}) {
      const double v = mantissa * power;
      walk.insert(walk.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), v * 10, v / 10, -v, v});
    }
    walk.insert(walk.end(), {power, 0.0, power, -9.990e-29, power, NAN, power, INFINITY, -power, -0.0, power});
  }
  // Up the walk, then down it.
  const std::vector<double> down(walk.rbegin(), walk.rend());
  walk.insert(walk.end(), down.begin(), down.end());
  ExpectTextsOfEveryColumnInTurn(walk);
}

TEST(ColumnFormatTest, ExponentHalvesAfterAValueOfTheirExponentAgreeWithGetFormatStr) {
  // Each value follows one of its own exponent, so that a column in the exponent form
  // writes it by that hint: values on the half of their last digit (the fourth decimal
  // from zero up, the third below zero) and a step of the double either side, at every
  // exponent the hint is taken for and a few past it.
  std::mt19937_64 random(29);
  std::uniform_int_distribution<int> fiveDigits(10000, 99999);
  std::uniform_int_distribution<int> fourDigits(1000, 9999);
  std::vector<double> walk;
  for (int exponent = -26; exponent <= 30; ++exponent) {
    for (int i = 0; i < 6; ++i) {
      // d.dddd5 and -d.ddd5 times 10^exponent.
      const double fours = (fiveDigits(random) * 10 + 5) * std::pow(10.0, exponent - 5);
      const double threes = -(fourDigits(random) + 0.5) * std::pow(10.0, exponent - 3);
      for (double v : {fours, threes}) {
        for (double step : {v, std::nextafter(v, 0.0), std::nextafter(v, 2 * v)})
          walk.insert(walk.end(), {v > 0 ? 2.5 * std::pow(10.0, exponent) : -2.5 * std::pow(10.0, exponent), step});
      }
    }
  }
  ExpectTextsOfEveryColumnInTurn(walk);
}

TEST(ColumnFormatTest, ValuesRepeatedFromRowToRowAgreeWithGetFormatStr) {
  // A column writing the value of the row before copies the text it wrote then. Repeats
  // after each kind of value: one of the same text but other bits (a step of the double,
  // -0), one that takes another way or is declined next to a rounding half, one that is
  // not finite; and the first value again after them.
  std::vector<double> walk;
  for (double v : {12.34565, 1.5, -1.5, 0.125, 1234567.5, 3.0000005, 1e-6, 99999.99995, 5e-7, 1e10 + 1}) {
    walk.insert(walk.end(), {v, v, std::nextafter(v, 0.0), std::nextafter(v, 0.0), v, -v, -v, v});
    walk.insert(walk.end(), {0.0, v, -0.0, -0.0, v, NAN, v, INFINITY, v, -9.99e-29, v, 2.5, v, 2.5, 2.5, v});
  }
  ExpectTextsOfEveryColumnInTurn(walk);
}

TEST(ColumnFormatTest, ColumnSetAgainForgetsItsLastText) {
  // A format set again for another column must not give the text the old one wrote last.
  const auto previous = SetVariableMessageHandler([](const char*, const VARIABLE*) {});
  const int columns[][2] = {{65, 3}, {81, 6}, {17, 31}, {12, 4}, {70, 1}, {8, -1}, {65, 3}};
  ColumnFormat format;
  for (double v : {1.5, -27.125, 1234.5678}) {
    for (const auto& column : columns) {
      format.Set(column[0], column[1]);
      char expected[kValueTextCapacity], line[kValueTextCapacity];
      GetFormatStr(column[0], column[1], v, expected);
      const char* end = format.FormatTo(v, line);
      ASSERT_EQ(std::string(static_cast<const char*>(line), end), std::string(expected))
          << "calc id " << column[0] << ", value " << v;
    }
  }
  SetVariableMessageHandler(previous);
}

TEST(ValueTextFormatTest, FixedFormatsWrittenDirectlyMatchPrintf) {
  // Without VFormat's switch the text is printf's at every magnitude: the fast path where
  // it decides, the general one past its limits and next to a rounding half.
  std::vector<double> values = RandomValues(20261217, 20000, -9, 14);
  for (double v : {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 1e10, 1e10 + 0.5, 9999999999.5, 999.99999995,
                   1000.00000005, 4.35, 1.0000005, -0.00000004, 1e-300})
    values.push_back(v);
  for (int decimals = 0; decimals <= 7; ++decimals) {
    const std::string text = "%11." + std::to_string(decimals) + "f";
    const ValueTextFormat* format = ValueTextFormat::Known(text.c_str());
    ASSERT_NE(format, nullptr) << text;
    for (double v : values) {
      const std::string expected = Printf(text.c_str(), v);
      if (expected.size() >= static_cast<std::size_t>(kValueTextCapacity)) continue;
      char out[kValueTextCapacity];
      format->WriteDirect(v, out);
      ASSERT_EQ(std::string(out), expected) << text << " " << v;
    }
  }
}

TEST(ValueTextFormatTest, FixedFormatsNextToRoundingHalvesMatchPrintf) {
  // The quick fixed writer rounds a scaled product; printf rounds the exact binary value.
  // On the half of the last decimal, and one step of the double either side, at every
  // number of digits a field holds, the texts must still agree.
  std::mt19937_64 random(20261217);
  std::vector<double> values = EdgeValues();
  for (int digits = 1; digits <= 11; ++digits) {
    std::uniform_int_distribution<long long> units(0, static_cast<long long>(std::pow(10.0, digits)) - 1);
    for (int i = 0; i < 300; ++i) values.push_back(static_cast<double>(units(random)) + 0.5);
  }
  for (int decimals = 0; decimals <= 7; ++decimals) {
    const std::string text = "%11." + std::to_string(decimals) + "f";
    const ValueTextFormat* format = ValueTextFormat::Known(text.c_str());
    ASSERT_NE(format, nullptr) << text;
    const double scale = std::pow(10.0, decimals);
    for (double base : values) {
      const double half = base / scale;
      for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL)}) {
        for (double signed_value : {v, -v}) {
          const std::string expected = Printf(text.c_str(), signed_value);
          if (expected.size() >= static_cast<std::size_t>(kValueTextCapacity)) continue;
          char out[kValueTextCapacity];
          format->WriteDirect(signed_value, out);
          ASSERT_EQ(std::string(out), expected) << text << " " << signed_value;
        }
      }
    }
  }
}

TEST(ValueTextFormatTest, ExponentFormatsWrittenDirectlyMatchPrintfWithThreeDigits) {
  std::vector<double> values = RandomValues(99, 5000, -12, 12);
  for (double v : {0.0, -0.0, 9.99995e99, -9.99995e99, 1.5e100, -1.5e100, 2.5e-150, -2.5e-150, 1e308,
                   4.9e-324, 5e-7, -5e-7, 9.99995e-5, 9.9995e-5, -9.9995e-5, 1e-5, 1e-18, 1e26, 9.99999999e25,
                   1.00005e-19, 1e22, 1e23})
    values.push_back(v);
  const std::vector<double> edges = EdgeValues();
  values.insert(values.end(), edges.begin(), edges.end());
  // Values on and next to the half of their last digit, and next to the powers of ten, at
  // every magnitude the scaling by exact powers covers and past it.
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> digits(10000, 99999);
  std::uniform_int_distribution<int> exponent(-48, 48);  // past the reach of two exact powers
  for (int i = 0; i < 60000; ++i) {
    const double power = std::pow(10.0, exponent(random) - 4);
    const double v = (digits(random) + 0.5) * power;
    values.insert(values.end(), {v, -v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)});
    const double top = std::pow(10.0, exponent(random));
    values.insert(values.end(), {top, std::nextafter(top, 0.0), std::nextafter(top, HUGE_VAL), top * 0.99999995});
  }
  for (int decimals = 0; decimals <= 9; ++decimals) {
    const std::string text = "%12." + std::to_string(decimals) + "e";
    const ValueTextFormat format(text.c_str());
    for (double v : values) {
      char out[kValueTextCapacity];
      format.WriteDirect(v, out);
      ASSERT_EQ(std::string(out), ThreeDigitExponentText(text.c_str(), v)) << text << " " << v;
    }
  }
}

}  // namespace
}  // namespace castflow::test
