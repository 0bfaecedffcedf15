/*
 * Gives code that knows nothing of the separate coefficient structs a uniform way to list, read
 * and write their values by key and index. FieldsOf names the fields of one struct, and TableOf
 * turns that list into a CoefficientFieldTable without the struct's type. CoefficientFields picks
 * the table for the alternative a variant holds, and CoefficientSetAddress supplies the untyped
 * pointer that the table's get function expects. CoefficientsEqual is built on this pair, while
 * DefaultCoefficients creates the alternative that fits a coefficient form.
 */
#include "platform/rigsetup/coefficients.h"

#include <vector>

namespace castflow {
namespace {

// One named value of the struct T. The accessor returns a reference, so the same entry serves for
// reading and for writing.
template <class T>
struct Field {
  const char* key;
  double& (*get)(T&);
};

// The lambda captures nothing, which is what lets it convert to the plain function pointer in
// Field. The member argument may be a path, such as pressure.c1, so nested structs can be listed
// as if they were flat.
#define FIELD(T, key, member) Field<T>{key, [](T& c) -> double& { return c.member; }}

// Has no general definition: a new alternative of SensorCoefficients needs its own specialization
// below, or the build fails.
template <class T>
const std::vector<Field<T>>& FieldsOf();

template <>
const std::vector<Field<std::monostate>>& FieldsOf() {
  // An empty list gives a table with count 0, so a sensor without coefficients needs no special
  // case in loops over the fields.
  static const std::vector<Field<std::monostate>> fields;
  return fields;
}

template <>
const std::vector<Field<TEMP_COEFF>>& FieldsOf() {
  using T = TEMP_COEFF;
  // Built on the first call and then shared. The position in this list is the index used by the
  // table, for the key and the accessor alike.
  static const std::vector<Field<T>> fields = {FIELD(T, "g", g),   FIELD(T, "h", h),
                                               FIELD(T, "i", i),   FIELD(T, "j", j),
                                               FIELD(T, "f0", f0), FIELD(T, "slope", slope),
                                               FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<COND_COEFF>>& FieldsOf() {
  using T = COND_COEFF;
  static const std::vector<Field<T>> fields = {
      FIELD(T, "g", g),         FIELD(T, "h", h),         FIELD(T, "i", i),
      FIELD(T, "j", j),         FIELD(T, "ctcor", ctcor), FIELD(T, "cpcor", cpcor),
      FIELD(T, "slope", slope), FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<QUARTZ_PRESSURE_SET>>& FieldsOf() {
  using T = QUARTZ_PRESSURE_SET;
  // Joins two structs in one key list. The ptemp_ prefix marks the values of the temperature part.
  static const std::vector<Field<T>> fields = {
      FIELD(T, "c1", pressure.c1),          FIELD(T, "c2", pressure.c2),
      FIELD(T, "c3", pressure.c3),          FIELD(T, "d1", pressure.d1),
      FIELD(T, "d2", pressure.d2),          FIELD(T, "t1", pressure.t1),
      FIELD(T, "t2", pressure.t2),          FIELD(T, "t3", pressure.t3),
      FIELD(T, "t4", pressure.t4),          FIELD(T, "t5", pressure.t5),
      FIELD(T, "slope", pressure.slope),    FIELD(T, "offset", pressure.offset),
      FIELD(T, "ptemp_a0", temperature.a0), FIELD(T, "ptemp_a1", temperature.a1),
      FIELD(T, "ptemp_a2", temperature.a2)};
  return fields;
}

template <>
const std::vector<Field<STRAIN_PRESSURE_SET>>& FieldsOf() {
  using T = STRAIN_PRESSURE_SET;
  // Same layout of pressure and temperature parts as the quartz set, but with an offset and no
  // slope among its keys.
  static const std::vector<Field<T>> fields = {
      FIELD(T, "pa0", pressure.pa0),        FIELD(T, "pa1", pressure.pa1),
      FIELD(T, "pa2", pressure.pa2),        FIELD(T, "ptca0", pressure.ptca0),
      FIELD(T, "ptca1", pressure.ptca1),    FIELD(T, "ptca2", pressure.ptca2),
      FIELD(T, "ptcb0", pressure.ptcb0),    FIELD(T, "ptcb1", pressure.ptcb1),
      FIELD(T, "ptcb2", pressure.ptcb2),    FIELD(T, "offset", pressure.offset),
      FIELD(T, "ptemp_a0", temperature.a0), FIELD(T, "ptemp_a1", temperature.a1),
      FIELD(T, "ptemp_a2", temperature.a2)};
  return fields;
}

template <>
const std::vector<Field<OXY_COEFF>>& FieldsOf() {
  using T = OXY_COEFF;
  // Keys are independent of the member names: "current_slope" reaches currentSlope. Renaming a
  // member leaves its key as it was.
  static const std::vector<Field<T>> fields = {
      FIELD(T, "soc", soc),
      FIELD(T, "boc", boc),
      FIELD(T, "tcor", tcor),
      FIELD(T, "pcor", pcor),
      FIELD(T, "tau", tau),
      FIELD(T, "wt", wt),
      FIELD(T, "current_slope", currentSlope),
      FIELD(T, "current_offset", currentOffset),
      FIELD(T, "temp_slope", tempSlope),
      FIELD(T, "temp_offset", tempOffset),
      FIELD(T, "voffset", voffset),
      FIELD(T, "window", window)};
  return fields;
}

template <>
const std::vector<Field<LINEAR_COEFF>>& FieldsOf() {
  using T = LINEAR_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "slope", slope), FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<POLY_COEFF>>& FieldsOf() {
  using T = POLY_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "a0", a0), FIELD(T, "a1", a1),
                                               FIELD(T, "a2", a2), FIELD(T, "a3", a3)};
  return fields;
}

template <>
const std::vector<Field<ALTIMETER_COEFF>>& FieldsOf() {
  using T = ALTIMETER_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "scale", scale), FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<TRANSMISSOMETER_COEFF>>& FieldsOf() {
  using T = TRANSMISSOMETER_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "m", m), FIELD(T, "b", b),
                                               FIELD(T, "path_length", pathLength)};
  return fields;
}

template <>
const std::vector<Field<BEAM_COEFF>>& FieldsOf() {
  using T = BEAM_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "vdark", vdark), FIELD(T, "vref", vref),
                                               FIELD(T, "path_length", pathLength)};
  return fields;
}

template <>
const std::vector<Field<PAR_COEFF>>& FieldsOf() {
  using T = PAR_COEFF;
  static const std::vector<Field<T>> fields = {
      FIELD(T, "m", m), FIELD(T, "b", b), FIELD(T, "calibration_constant", calibrationConstant),
      FIELD(T, "multiplier", multiplier), FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<PH_COEFF>>& FieldsOf() {
  using T = PH_COEFF;
  // Same keys as the LINEAR_COEFF list, yet a different type, so CoefficientsEqual treats the two
  // as unequal whatever their values.
  static const std::vector<Field<T>> fields = {FIELD(T, "slope", slope), FIELD(T, "offset", offset)};
  return fields;
}

template <>
const std::vector<Field<DARK_SCALE_COEFF>>& FieldsOf() {
  using T = DARK_SCALE_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "dark", dark), FIELD(T, "scale", scale),
                                               FIELD(T, "path_length", pathLength)};
  return fields;
}

template <>
const std::vector<Field<GAIN_RANGE_COEFF>>& FieldsOf() {
  using T = GAIN_RANGE_COEFF;
  static const std::vector<Field<T>> fields = {FIELD(T, "gain", gain), FIELD(T, "range", range),
                                               FIELD(T, "offset", offset)};
  return fields;
}

#undef FIELD

template <class T>
const CoefficientFieldTable& TableOf() {
  // Static because the table below keeps the pointer from keys.data(); a local vector would leave
  // it dangling. It also has to be initialized before the table.
  static const std::vector<const char*> keys = [] {
    std::vector<const char*> k;
    for (const auto& f : FieldsOf<T>()) k.push_back(f.key);
    return k;
  }();
  // The get function casts the untyped pointer back to T and does not check the index. Callers
  // must pass the address of a T and an index from 0 to count - 1.
  static const CoefficientFieldTable table{
      static_cast<int>(keys.size()), keys.data(),
      [](void* set, int index) -> double& { return FieldsOf<T>()[index].get(*static_cast<T*>(set)); }};
  return table;
}

}  // namespace

const CoefficientFieldTable& CoefficientFields(const SensorCoefficients& set) {
  return std::visit(
      [](const auto& alternative) -> const CoefficientFieldTable& {
        // decay_t strips the const and the reference from the visited alternative, leaving the
        // bare struct type that FieldsOf is specialized for.
        return TableOf<std::decay_t<decltype(alternative)>>();
      },
      set);
}

// The pointer refers to the object inside the variant. It fits the table from CoefficientFields
// only as long as the variant lives and holds the same alternative.
void* CoefficientSetAddress(SensorCoefficients& set) {
  return std::visit([](auto& alternative) -> void* { return &alternative; }, set);
}

bool CoefficientsEqual(const SensorCoefficients& a, const SensorCoefficients& b) {
  // Must come first: the table is chosen from a alone and would misread b if b held another
  // struct.
  if (a.index() != b.index()) return false;
  const CoefficientFieldTable& table = CoefficientFields(a);
  // The const_cast is needed because get takes a non-const pointer; the values are only read here.
  void* pa = CoefficientSetAddress(const_cast<SensorCoefficients&>(a));
  void* pb = CoefficientSetAddress(const_cast<SensorCoefficients&>(b));
  for (int i = 0; i < table.count; ++i) {
    // Compares exactly, without a tolerance. A NaN in a field makes the sets unequal, even when a
    // set is compared with itself. Only members listed in FieldsOf take part.
    if (!(table.get(pa, i) == table.get(pb, i))) return false;
  }
  return true;
}

// The sensor type matters only for the pressure form; the other forms ignore it.
SensorCoefficients DefaultCoefficients(CoefficientForm form, int pressureSensorType) {
  switch (form) {
    case CoefficientForm::None: return std::monostate{};
    case CoefficientForm::Temperature: return TEMP_COEFF{};
    case CoefficientForm::Conductivity: return COND_COEFF{};
    case CoefficientForm::Pressure:
      // Types 241 and 242 share the quartz set and 141 gets the strain gauge set. For another
      // type, such as 0, the result is the empty alternative, which has no fields.
      if (pressureSensorType == 241 || pressureSensorType == 242) return QUARTZ_PRESSURE_SET{};
      if (pressureSensorType == 141) return STRAIN_PRESSURE_SET{};
      return std::monostate{};
    case CoefficientForm::Oxygen: return OXY_COEFF{};
    case CoefficientForm::Linear: return LINEAR_COEFF{};
    case CoefficientForm::Polynomial: return POLY_COEFF{};
    case CoefficientForm::Altimeter: return ALTIMETER_COEFF{};
    case CoefficientForm::Transmissometer: return TRANSMISSOMETER_COEFF{};
    case CoefficientForm::Beam: return BEAM_COEFF{};
    case CoefficientForm::Par: return PAR_COEFF{};
    case CoefficientForm::PH: return PH_COEFF{};
    case CoefficientForm::DarkScale: return DARK_SCALE_COEFF{};
    case CoefficientForm::GainRange: return GAIN_RANGE_COEFF{};
  }
  // Reached only when form holds a value outside the cases above, for example one cast from an
  // integer.
  return std::monostate{};
}

}  // namespace castflow
