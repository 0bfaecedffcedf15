// The converter's prepared column formats write exactly what GetFormatStr writes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engines/RawDecodeCore/column_format.h"
#include "framework/variables/variable_functions.h"

namespace castflow::test {
namespace {

// Runs both formatters on the same column and value and compares return codes and texts. Comparing
// text rather than numbers also covers NaN and the sign of zero.
TEST(ColumnFormatTest, TextsAreThoseOfGetFormatStr) {
  // Columns of every format family: 0 to 7 decimals, counts, exponent, unit- and
  // value-dependent formats, Julian days, an unknown id.
  const int columns[][2] = {{65, 3}, {81, 6}, {12, 4}, {70, 1}, {72, -1}, {84, 52}, {84, 27}, {84, 22},
                            {36, 23}, {14, 7},  {17, 31}, {8, -1},  {51, 61}, {51, 40}, {87, -1}, {99, -1},
                            {0, 36},  {39, 21}, {85, 64}, {10, 51}};
  // Hand-picked edges: signed zeros, ties and near-ties for rounding, powers of ten where the
  // width changes, the bad value, huge numbers and non-finite ones.
  std::vector<double> values = {0.0,    -0.0,    1e-6,      -1e-6,     9.99e-7, 1e-7,     0.125,    2.5,
                                0.5,    -0.5,    0.00005,   0.000049,  1e10,    1e10 + 1, 99999.99995, 1e5,
                                1000.0, 1000.5,  12.34565,  -12.34565, 1e8,     1e7 + 0.5, -9.99e-29, -9.990e-29,
                                1e37,   -1e37,   123456789.0, 3.0000005, NAN,     INFINITY, -INFINITY, 1797465077.0};
  // The fixed seed repeats the same values on each run with a given standard library, so a failure
  // can be reproduced.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 11);
  // Mantissa and exponent are drawn separately to spread the magnitudes evenly, up to about 1e12
  // of either sign.
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (const auto& column : columns) {
    // One prepared format serves all values of its column, so state left behind by an earlier
    // value would show up as a difference.
    rawdecode::ColumnFormat format;
    format.Set(column[0], column[1]);
    for (double v : values) {
      char expected[kValueTextCapacity], actual[kValueTextCapacity];
      const int a = GetFormatStr(column[0], column[1], v, expected);
      const int b = format.Format(v, actual);
      ASSERT_EQ(a, b) << column[0] << " " << v;
      ASSERT_EQ(std::string(expected), std::string(actual)) << "calc id " << column[0] << ", value " << v;
    }
  }
}

}  // namespace
}  // namespace castflow::test
