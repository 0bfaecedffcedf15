// Runs DoLayerMean on generated files in a temporary directory and reads the result back.
#pragma once

#include "engines/LayerMeanCore/layer_mean.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {

class LayerMeanTest : public EngineTest<SLayerMeanData> {
 protected:
  int Run() { return DoLayerMean(&data); }
};

// Rows of (pressure, temperature, flag).
inline std::vector<std::vector<double>> Scans(std::initializer_list<std::pair<double, double>> pt) {
  std::vector<std::vector<double>> rows;
  for (auto [p, t] : pt) rows.push_back({p, t, 0.0});
  return rows;
}

}  // namespace castflow::test
