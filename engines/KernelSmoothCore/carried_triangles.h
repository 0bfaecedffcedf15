// Triangles over full windows of usable values carried on by one scan, four columns at a
// time: lane l of every vector is the column of lanes[l], and each lane takes the steps of
// ColumnFilter::TriangleCarried (MoveTriangleOn, then the same test and quotient), so that
// its sums, its value and whether they stay fine are that column's own to the last bit. The
// columns' sums are taken apart into a vector of sums and one of errors, and put back.
// Only for code built for four-wide vectors, which takes all of it in.
#pragma once

#include <cstring>

#include "engines/KernelSmoothCore/column_filter.h"
#include "engines/KernelSmoothCore/compensated_sum.h"
#include "platform/toolbox/vector_types.h"

namespace castflow::kernelsmooth {

struct CarriedTriangles {
  static_assert(sizeof(CompensatedSum) == sizeof(Pair));

  // Four columns' CompensatedSum, lane by lane.
  using Sums = CompensatedSumOf<Quad>;
  // Four columns' carried sums: the triangle's, its left half's and its right half's.
  // (Aligned for the wider vectors also where built without them, which align less.)
  struct alignas(32) Block {
    Sums whole, left, right;
  };

  // The lanes' sums as a block, and back into the lanes.
  CASTFLOW_FOUR_WIDE_FORM static void Take(ColumnFilter* const lanes[4], Block& b) {
    Gather<&ColumnFilter::triangle_sum_>(lanes, b.whole);
    Gather<&ColumnFilter::left_sum_>(lanes, b.left);
    Gather<&ColumnFilter::right_sum_>(lanes, b.right);
  }
  CASTFLOW_FOUR_WIDE_FORM static void Put(const Block& b, ColumnFilter* const lanes[4]) {
    Scatter<&ColumnFilter::triangle_sum_>(b.whole, lanes);
    Scatter<&ColumnFilter::left_sum_>(b.left, lanes);
    Scatter<&ColumnFilter::right_sum_>(b.right, lanes);
  }

  // Moves the first `used` lanes on to scan n (at `slot`), each of which CarriesOn,
  // and writes their values into `row`. The lanes after `used` repeat lanes[0]: they work
  // out the same sums, store them in the same place and write nothing.
  CASTFLOW_FOUR_WIDE_FORM static void Step(ColumnFilter* const lanes[4], int used,
                                           long long n, long long slot, double* row) {
    Block b;
    Take(lanes, b);
    if (StepHeld(lanes, used, n, slot, row, b)) Put(b, lanes);
  }

  // Step on sums held in `b` rather than in the lanes' filters. True when every lane
  // stays fine: `b` holds the new sums and the filters still the old ones, which must be
  // Put right before anything else asks them. Else the sums are back in the filters, and
  // the lanes no longer fine summed afresh there.
  CASTFLOW_FOUR_WIDE_FORM static bool StepHeld(ColumnFilter* const lanes[4], int used,
                                               long long n, long long slot, double* row,
                                               Block& b) {
    const std::size_t at = static_cast<std::size_t>(slot);
    const ColumnFilter& f0 = *lanes[0];
    const ColumnFilter& f1 = *lanes[1];
    const ColumnFilter& f2 = *lanes[2];
    const ColumnFilter& f3 = *lanes[3];
    const Quad in = {f0.Entering(slot), f1.Entering(slot), f2.Entering(slot), f3.Entering(slot)};
    const Quad out = {f0.Leaving(slot), f1.Leaving(slot), f2.Leaving(slot), f3.Leaving(slot)};
    const Quad centre = {f0.ring_[at], f1.ring_[at], f2.ring_[at], f3.ring_[at]};
    const Quad divisor = {f0.carried_divisor_, f1.carried_divisor_, f2.carried_divisor_, f3.carried_divisor_};

    MoveTriangleOn(b.whole, b.left, b.right, in, out, centre);
    QuadLanes fine;
    Fine(fine, b.whole);
    QuadLanes fine_left, fine_right;
    Fine(fine_left, b.left);
    Fine(fine_right, b.right);
    fine &= fine_left & fine_right;
    const Quad value = (b.whole.sum + b.whole.error) / divisor;

    if (fine[0] & fine[1] & fine[2] & fine[3]) {
      // Every lane fine, the case of nearly every scan: the repeated lanes write lane 0's
      // value again.
      const Pair low = __builtin_shufflevector(value, value, 0, 1);
      const Pair high = __builtin_shufflevector(value, value, 2, 3);
      lanes[0]->carried_n_ = lanes[1]->carried_n_ = lanes[2]->carried_n_ = lanes[3]->carried_n_ = n;
      row[lanes[0]->column_] = low[0];
      row[lanes[1]->column_] = low[1];
      row[lanes[2]->column_] = high[0];
      row[lanes[3]->column_] = high[1];
      return true;
    }
    // Put back before any lane that is no longer fine sums afresh.
    Put(b, lanes);
    for (int l = 0; l < used; ++l) {
      ColumnFilter& f = *lanes[l];
      if (fine[l]) {
        f.carried_n_ = n;
        row[f.column_] = value[l];
      } else {
        row[f.column_] = f.CarriedAfresh(n, slot);
      }
    }
    return false;
  }

 private:
  // CompensatedSum::Fine, lane by lane (-1 where it holds): the magnitudes, their sign bits
  // cleared as std::fabs does, compared.
  CASTFLOW_FOUR_WIDE_FORM static void Fine(QuadLanes& fine, const Sums& s) {
    constexpr long long kMagnitudeBits = 0x7fffffffffffffff;
    const Quad error = Quad(QuadLanes(s.error) & kMagnitudeBits);
    const Quad sum = Quad(QuadLanes(s.sum) & kMagnitudeBits);
    fine = error <= sum * 0x1p-40;
  }

  template <CompensatedSum ColumnFilter::*kSum>
  CASTFLOW_FOUR_WIDE_FORM static void Gather(ColumnFilter* const lanes[4], Sums& s) {
    Pair p0, p1, p2, p3;
    std::memcpy(&p0, &(lanes[0]->*kSum), sizeof p0);
    std::memcpy(&p1, &(lanes[1]->*kSum), sizeof p1);
    std::memcpy(&p2, &(lanes[2]->*kSum), sizeof p2);
    std::memcpy(&p3, &(lanes[3]->*kSum), sizeof p3);
    const Quad even = __builtin_shufflevector(p0, p2, 0, 1, 2, 3);  // sum 0, error 0, sum 2, error 2
    const Quad odd = __builtin_shufflevector(p1, p3, 0, 1, 2, 3);
    s.sum = __builtin_shufflevector(even, odd, 0, 4, 2, 6);
    s.error = __builtin_shufflevector(even, odd, 1, 5, 3, 7);
  }

  template <CompensatedSum ColumnFilter::*kSum>
  CASTFLOW_FOUR_WIDE_FORM static void Scatter(const Sums& s, ColumnFilter* const lanes[4]) {
    const Quad even = __builtin_shufflevector(s.sum, s.error, 0, 4, 2, 6);
    const Quad odd = __builtin_shufflevector(s.sum, s.error, 1, 5, 3, 7);
    const Pair p0 = __builtin_shufflevector(even, even, 0, 1);
    const Pair p1 = __builtin_shufflevector(odd, odd, 0, 1);
    const Pair p2 = __builtin_shufflevector(even, even, 2, 3);
    const Pair p3 = __builtin_shufflevector(odd, odd, 2, 3);
    std::memcpy(static_cast<void*>(&(lanes[3]->*kSum)), &p3, sizeof p3);
    std::memcpy(static_cast<void*>(&(lanes[2]->*kSum)), &p2, sizeof p2);
    std::memcpy(static_cast<void*>(&(lanes[1]->*kSum)), &p1, sizeof p1);
    std::memcpy(static_cast<void*>(&(lanes[0]->*kSum)), &p0, sizeof p0);
  }
};

}  // namespace castflow::kernelsmooth
