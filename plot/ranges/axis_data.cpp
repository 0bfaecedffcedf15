/*
 * Fills the axis values either from a file column, whose buffer is shared, or from a vector moved
 * in by a transformation. The float buffer is tried first and the double one only without it, so
 * at most one of the two pointers is set, and the accessors tell the kind of data by that.
 */
#include "plot/ranges/axis_data.h"

#include <algorithm>

#include "plot/data/plot_data_file.h"

CAxisData CAxisData::FromColumn(const CPlotDataFile& file, int column) {
  CAxisData data;
  data.badFlag_ = file.GetBadFlag();
  data.floats_ = file.ShareFloatBuffer(column);
  if (!data.floats_) data.doubles_ = file.ShareDoubleBuffer(column);
  const std::size_t size = data.floats_ ? data.floats_->size() : data.doubles_ ? data.doubles_->size() : 0;
  // The smaller of buffer length and point count, a negative count taken as 0: 1000 buffered
  // values with 600 points give 600.
  data.count_ = static_cast<int>(std::min<std::size_t>(size, static_cast<std::size_t>(std::max(0, file.GetPointCount()))));
  return data;
}

CAxisData CAxisData::OwnedFloats(std::vector<float> values, float badFlag) {
  CAxisData data;
  // Taken before the move below, which leaves the vector without its values.
  data.count_ = static_cast<int>(values.size());
  data.floats_ = std::make_shared<const std::vector<float>>(std::move(values));
  data.badFlag_ = badFlag;
  data.owned_ = true;
  return data;
}

CAxisData CAxisData::OwnedDoubles(std::vector<double> values, float badFlag) {
  CAxisData data;
  data.count_ = static_cast<int>(values.size());
  data.doubles_ = std::make_shared<const std::vector<double>>(std::move(values));
  data.badFlag_ = badFlag;
  data.owned_ = true;
  return data;
}
