// The values of one axis of one file as they go to the chart: the reader's shared column
// array, or an owned copy made by a transformation (offset, reversal, mapping, serial
// dates). Copies never write into the reader's arrays; float data stay float unless a
// double copy is asked for.
#pragma once

#include <memory>
#include <vector>

class CPlotDataFile;

class CAxisData {
 public:
  CAxisData() = default;
  // Column `column` of `file` as the last read left it (shared, not owned).
  static CAxisData FromColumn(const CPlotDataFile& file, int column);
  // Owned copies.
  static CAxisData OwnedFloats(std::vector<float> values, float badFlag);
  static CAxisData OwnedDoubles(std::vector<double> values, float badFlag);

  bool IsEmpty() const { return floats_ == nullptr && doubles_ == nullptr; }
  bool IsFloat() const { return floats_ != nullptr; }
  bool IsOwned() const { return owned_; }
  int Count() const { return count_; }
  float BadFlag() const { return badFlag_; }
  const float* Floats() const { return floats_ ? floats_->data() : nullptr; }
  const double* Doubles() const { return doubles_ ? doubles_->data() : nullptr; }
  // Value i as a double.
  double At(int i) const { return floats_ ? (*floats_)[i] : (*doubles_)[i]; }
  bool IsBad(int i) const { return At(i) == static_cast<double>(badFlag_); }

 private:
  std::shared_ptr<const std::vector<float>> floats_;
  std::shared_ptr<const std::vector<double>> doubles_;
  int count_ = 0;
  float badFlag_ = 0.0f;
  bool owned_ = false;
};
