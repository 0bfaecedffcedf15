// A sum carried along a stream of additions and subtractions without losing what each
// rounding drops: the total is sum + error, the error collecting the exact rounding
// error of every step (Knuth's two-sum). A window sum moved on by one value in and one
// out thus stays as fine as the window's values summed afresh, however long the stream.
#pragma once

#include <cmath>

namespace castflow::kernelsmooth {

struct CompensatedSum {
  double sum = 0.0;
  double error = 0.0;

  void Add(double x) {
    const double t = sum + x;
    const double z = t - sum;
    error += (sum - (t - z)) + (x - z);
    sum = t;
  }
  // Adds w·x with the rounding error of the product too.
  void AddProduct(double w, double x) {
    const double p = w * x;
    Add(p);
    error += std::fma(w, x, -p);
  }
  void Add(const CompensatedSum& other) {
    Add(other.sum);
    error += other.error;
  }
  void Subtract(const CompensatedSum& other) {
    Add(-other.sum);
    error -= other.error;
  }
  double Total() const { return sum + error; }
  // The error is still small beside the sum: it has not kept the remains of a large
  // value that has left the window, where its own roundings would count.
  bool Fine() const { return std::fabs(error) <= std::fabs(sum) * 0x1p-40; }
};

}  // namespace castflow::kernelsmooth
