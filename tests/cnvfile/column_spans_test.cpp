// Column spans: each column's least and greatest usable value, widened row by row.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "framework/cnv/column_spans.h"
#include "framework/cnv/reserved_lines.h"
#include "platform/equation/bad_value.h"

namespace castflow {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

TEST(ColumnSpans, RowsWidenEachColumnAsComparedOneByOne) {
  // Rows of every width from one column to nine (whole blocks of four, and the columns
  // after them), drawn from values where the rule is easy to get wrong: the bad value as
  // text and as a float32 holds it, the edges of its test and their neighbours, NaN, both
  // zeros, infinities, the span's own starting values, and ordinary values.
  const double bad = kBadValue;
  const std::vector<double> pool = {bad,
                                    static_cast<double>(static_cast<float>(bad)),
                                    -9.9899e-29,
                                    -9.9901e-29,
                                    std::nextafter(-9.9899e-29, 0.0),
                                    std::nextafter(-9.9899e-29, -1.0),
                                    std::nextafter(-9.9901e-29, 0.0),
                                    std::nextafter(-9.9901e-29, -1.0),
                                    std::nan(""),
                                    -std::nan(""),
                                    0.0,
                                    -0.0,
                                    HUGE_VAL,
                                    -HUGE_VAL,
                                    kSpanStartMinimum,
                                    kSpanStartMaximum,
                                    1.5,
                                    -2.25,
                                    1e-300,
                                    -7.0};
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  for (std::size_t count = 1; count <= 9; ++count) {
    std::vector<double> minimum(count, kSpanStartMinimum), maximum(count, kSpanStartMaximum);
    std::vector<double> expectedMinimum = minimum, expectedMaximum = maximum;
    for (int row = 0; row < 400; ++row) {
      std::vector<double> values(count);
      for (double& v : values) v = pool[pick(random)];
      WidenSpans(values.data(), count, minimum.data(), maximum.data());
      for (std::size_t j = 0; j < count; ++j) {
        const double v = values[j];
        if (IsBadValue(v)) continue;
        if (v < expectedMinimum[j]) expectedMinimum[j] = v;
        if (v > expectedMaximum[j]) expectedMaximum[j] = v;
      }
      for (std::size_t j = 0; j < count; ++j) {
        ASSERT_EQ(Bits(minimum[j]), Bits(expectedMinimum[j])) << count << " columns, row " << row << ", column " << j;
        ASSERT_EQ(Bits(maximum[j]), Bits(expectedMaximum[j])) << count << " columns, row " << row << ", column " << j;
      }
    }
  }
}

TEST(ColumnSpans, BadValuesNaNAndTheOtherZeroLeaveASpanAsItWas) {
  // Five columns: four in a block and one after it, each given a value that must not
  // move it.
  std::vector<double> minimum = {kSpanStartMinimum, 0.0, -0.0, 3.0, kSpanStartMinimum};
  std::vector<double> maximum = {kSpanStartMaximum, 0.0, -0.0, 3.0, kSpanStartMaximum};
  const std::vector<double> values = {kBadValue, -0.0, 0.0, std::nan(""),
                                      static_cast<double>(static_cast<float>(kBadValue))};
  WidenSpans(values.data(), values.size(), minimum.data(), maximum.data());
  EXPECT_EQ(minimum[0], kSpanStartMinimum);
  EXPECT_EQ(maximum[0], kSpanStartMaximum);
  EXPECT_FALSE(std::signbit(minimum[1]));
  EXPECT_FALSE(std::signbit(maximum[1]));
  EXPECT_TRUE(std::signbit(minimum[2]));
  EXPECT_TRUE(std::signbit(maximum[2]));
  EXPECT_EQ(minimum[3], 3.0);
  EXPECT_EQ(maximum[3], 3.0);
  EXPECT_EQ(minimum[4], kSpanStartMinimum);
  EXPECT_EQ(maximum[4], kSpanStartMaximum);
}

}  // namespace
}  // namespace castflow
