/*
 * Chooses one pressure column by ranked calc id.
 */
#include "engines/CnvFile/pressure_column.h"

namespace castflow {

int FindPressureColumn(const std::vector<VARIABLE>& columns) {
  // Ids form the outer loop, so 64 in column 5 beats 65 in column 2.
  for (int id : {64, 65, 67, 95})
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].calcId == id) return static_cast<int>(i);
  return -1;
}

}  // namespace castflow
