#include "engines/CnvFile/row_count_check.h"

#include "framework/cnv_input/damaged_input.h"
#include "engines/EngineSupport/error_reporting.h"

namespace castflow {

bool CheckRowCount(long headerCount, long long rows, const std::string& inputPath) {
  if (headerCount <= 0 || rows >= headerCount) return true;
  const std::string text = "Error, damaged file: its header gives " + std::to_string(headerCount) +
                           " scans, but only " + std::to_string(rows) + " rows follow in ";
  DisplayErrorText(text.c_str(), inputPath.c_str());
  MarkInputDamaged();
  return false;
}

}  // namespace castflow
