#include "plot/data/cnv_variable_list.h"

#include "framework/pages/input_header_check.h"

namespace {
// The long name of a user polynomial begins with its own name, number and comma ("upoly 0, ").
constexpr int kPolynomialNameLength = 9;
}  // namespace

bool ReadCnvVariableList(const std::string& path, CCalcArray& calcArray, const int* excludedIds,
                         std::string* errorText) {
  return ReadCnvVariables(path, calcArray, excludedIds, errorText, kPolynomialNameLength) != 0;
}
