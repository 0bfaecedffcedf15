// A sum carried along a stream of additions and subtractions without losing what each
// rounding drops: the total is sum + error, the error collecting the exact rounding
// error of every step (Knuth's two-sum). A window sum moved on by one value in and one
// out thus stays as fine as the window's values summed afresh, however long the stream.
//
// Lanes is double, or a vector of doubles carrying one column's sum in each lane through
// the very same steps. (Vectors go by reference: the plain build has no registers for the
// wider ones.)
#pragma once

#include <cmath>

namespace castflow::kernelsmooth {

template <class Lanes>
struct CompensatedSumOf {
  Lanes sum{};
  Lanes error{};

  void Add(const Lanes& x) {
    const Lanes t = sum + x;
    const Lanes z = t - sum;
    error += (sum - (t - z)) + (x - z);
    sum = t;
  }
  void Add(const CompensatedSumOf& other) {
    Add(other.sum);
    error += other.error;
  }
  void Subtract(const CompensatedSumOf& other) {
    Add(-other.sum);
    error -= other.error;
  }
  // Adds w·x with the rounding error of the product too.
  void AddProduct(double w, double x) {
    const double p = w * x;
    Add(p);
    error += std::fma(w, x, -p);
  }
  double Total() const { return sum + error; }
  // The error is still small beside the sum: it has not kept the remains of a large
  // value that has left the window, where its own roundings would count.
  bool Fine() const { return std::fabs(error) <= std::fabs(sum) * 0x1p-40; }
};

using CompensatedSum = CompensatedSumOf<double>;

}  // namespace castflow::kernelsmooth
