#include "platform/quantity/value_format_choice.h"

#include <cmath>
#include <initializer_list>

#include "platform/quantity/calc_ids.h"
namespace castflow {
namespace {

constexpr const char* kF0 = "%11.0f";
constexpr const char* kF1 = "%11.1f";
constexpr const char* kF2 = "%11.2f";
constexpr const char* kF3 = "%11.3f";
constexpr const char* kF4 = "%11.4f";
constexpr const char* kF5 = "%11.5f";
constexpr const char* kF6 = "%11.6f";
constexpr const char* kE3 = "%12.3e";


// The format of the ids whose format depends on neither unit nor value; nullptr for the
// others, which ChooseValueFormat handles itself.
struct FixedTable {
  const char* format[kLastCalcId + 1] = {};
  constexpr FixedTable() {
    for (int id = 0; id <= kLastCalcId; ++id) format[id] = kF4;
    for (int id : {0, 1, 2, 6, 68, 74, 75}) format[id] = kF2;
    for (int id : {7, 8, 9, 11, 41, 42, 43, 69, 85, 117}) format[id] = kF0;
    for (int id : {12, 13}) format[id] = kF6;
    for (int id : {14, 20, 21, 22, 23, 29, 30, 31, 32, 59, 61, 77, 100}) format[id] = kE3;
    for (int id : {17, 18, 37, 47, 48, 49, 60, 64, 65, 66, 67, 78, 79, 83, 90, 95, 103, 105, 107,
                   114, 119}) {
      format[id] = kF3;
    }
    for (int id : {39, 40, 52, 53, 54, 56, 102, 104, 108}) format[id] = kF5;
    // Beam absorption (33) and the second sound velocity (76) are variables the converter
    // computes; they take the formats of their neighbours so that their columns can be
    // written. Id 99 names no variable.
    format[33] = kF4;
    format[76] = kF2;
    format[99] = nullptr;
    for (int id : {10, 36, 51, 55, 72, 73, 80, 84, 86, 87, 98}) format[id] = nullptr;
  }
};

constexpr FixedTable kFixed;

const char* ByMagnitude(double value) {
  const double a = std::fabs(value);
  if (a >= 1e8) return kE3;
  if (a >= 1e7) return kF0;
  if (a >= 1e6) return kF1;
  if (a >= 1e5) return kF2;
  if (a >= 1e4) return kF3;
  if (a >= 1000) return kF4;
  if (a >= 100) return kF5;
  if (a >= 10) return kF6;
  return "%11.7f";
}

}  // namespace

ValueFormatChoice ChooseValueFormat(int calcId, int unitId, double value) {
  ValueFormatChoice choice;
  if (calcId < 0 || calcId > kLastCalcId) {
    choice.format = kE3;
    choice.known = false;
    return choice;
  }
  if (const char* format = kFixed.format[calcId]) {
    choice.format = format;
    return choice;
  }
  switch (calcId) {
    case 10:  // buoyancy frequency: N^2 in rad^2/s^2 is tiny
      choice.format = unitId == 51 ? kE3 : kF2;
      break;
    case 36:  // frequencies
      choice.format = value >= 100000 ? kF0 : kF3;
      break;
    case 51:
    case 55:  // oxygen
      choice.format = unitId == 61 ? kF3 : kF5;
      break;
    case 72:
    case 73:  // scan and bin counts
      choice.kind = ValueFormatChoice::kCount;
      choice.format = kF0;
      break;
    case 80:  // stability
      choice.format = unitId == 50 ? kE3 : kF1;
      break;
    case 84:
    case 98:  // time
      if (unitId == 27) {
        choice.kind = ValueFormatChoice::kJulianDays;
        choice.format = value < 1000 ? kF6 : kF5;
      } else if (unitId == 22) {
        choice.format = kF5;
      } else if (unitId == 39) {
        choice.format = kF4;
      } else {
        choice.format = kF3;
      }
      break;
    case 86:
    case 87:  // user variables and polynomials
      choice.format = ByMagnitude(value);
      break;
    default:  // 99
      choice.format = kE3;
      choice.known = false;
      break;
  }
  return choice;
}

}  // namespace castflow
