// A module's settings are one plain struct: each field's default is its initializer, and
// the struct's static Fields() lists every field once with its .psa element name and the
// values it accepts. The program setup record and the engine record both derive from that
// struct, so the module hands its settings to the engine in one assignment; the .psa reader
// and writer, the .psu reader and the page's checks all take names and ranges from here.
#pragma once

#include <cmath>
#include <tuple>
#include <type_traits>

#include "framework/setup_values/ranged_int.h"

// The values a number setting accepts: any, above a bound, at least a bound, or between
// two bounds (ends included). A setup file's value outside it is a bad element, and the
// page refuses it with the same bounds.
struct SettingRange {
  enum class Kind { kAny, kAbove, kAtLeast, kBetween };
  Kind kind = Kind::kAny;
  double low = 0.0;
  double high = 0.0;

  bool Accepts(double value) const {
    switch (kind) {
      case Kind::kAny:
        return true;
      case Kind::kAbove:
        return std::isfinite(value) && value > low;
      case Kind::kAtLeast:
        return std::isfinite(value) && value >= low;
      case Kind::kBetween:
        return value >= low && value <= high;
    }
    return true;
  }
};

constexpr SettingRange Above(double bound) { return {SettingRange::Kind::kAbove, bound, 0.0}; }
constexpr SettingRange AtLeast(double bound) { return {SettingRange::Kind::kAtLeast, bound, 0.0}; }
constexpr SettingRange Between(double low, double high) { return {SettingRange::Kind::kBetween, low, high}; }

// Which setup file forms hold a field. A field added after the binary .psu form is not in
// a .psu, and older .psa files lack it: there its absence is no error and the field takes
// its default.
enum class SetupForms { kPsuAndPsa, kPsaOnly };

// One field of a settings struct S: its .psa element name, where it lives, its range
// (ranged ints carry their own) and the forms that hold it.
template <class S, class T>
struct SettingField {
  const char* name;
  T S::*member;
  SettingRange range;
  SetupForms forms;
};

template <class S, class T>
constexpr SettingField<S, T> Field(const char* name, T S::*member, SettingRange range = {},
                                   SetupForms forms = SetupForms::kPsuAndPsa) {
  return {name, member, range, forms};
}

// Calls f(field) for each field of S, in the order of S::Fields().
template <class S, class F>
void ForEachField(F&& f) {
  std::apply([&](const auto&... field) { (f(field), ...); }, S::Fields());
}

// Every number field outside its range takes its default, and so does a choice whose
// value is none of this module's options, whatever range the file stored with it.
template <class S>
void KeepUsable(S& settings) {
  const S defaults{};
  ForEachField<S>([&](const auto& field) {
    auto& value = settings.*field.member;
    const auto& defaultValue = defaults.*field.member;
    using T = std::remove_reference_t<decltype(value)>;
    if constexpr (std::is_arithmetic_v<T>) {
      if (!field.range.Accepts(value)) value = defaultValue;
    } else if constexpr (std::is_same_v<T, CRangedInt>) {
      if (!defaultValue.IsInRange(value.value)) value = defaultValue;
    }
  });
}
