#include "plot/data/cnv_variable_list.h"

#include "framework/variables/cnv_header.h"

namespace {
// From the colon behind the short name: ": " and the polynomial's name, number and comma.
constexpr int kPolynomialLabelOffset = 11;
}  // namespace

bool ReadCnvVariableList(const std::string& path, CCalcArray& calcArray, const int* excludedIds,
                         std::string* errorText) {
  return ReadCnvVariables(path, calcArray, excludedIds, errorText, kPolynomialLabelOffset) != 0;
}
