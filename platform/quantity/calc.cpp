/*
 * Makes variable objects from calculation ids, gives each kind its default parameters, and turns
 * an object into display text and a printf format. CreateCalcObject picks the class, whose
 * constructor hands its id and defaults to CCalc. The parameter methods never change the length of
 * that list, which the named accessors and archive loading rely on.
 */
#include "platform/quantity/calc.h"

#include <cstdio>

#include "platform/quantity/unit_table.h"
#include "platform/quantity/value_format_choice.h"

namespace {

// Kinds whose ordinal numbers a channel rather than a primary/secondary sensor.
bool IsChannelKind(int calcId) {
  return calcId == 36 || calcId == 66 || calcId == 86 || calcId == 87 || calcId == 88 ||
         calcId == 89;
}

}  // namespace

CCalc::CCalc(int calcId) : calc_id_(calcId) {}

CCalc::CCalc(int calcId, std::vector<double> defaults)
    : calc_id_(calcId), parameters_(std::move(defaults)) {}

std::string CCalc::FullName() const {
  // Only these two kinds show their label; with an empty one they fall through to the generated
  // text.
  if ((calc_id_ == 86 || calc_id_ == 87) && !name_.empty()) return name_;
  std::string text = castflow::CalcKindName(calc_id_);
  if (text.empty()) text = "Variable " + std::to_string(calc_id_);
  if (IsChannelKind(calc_id_)) {
    text += " " + std::to_string(ordinal_);
  } else if (ordinal_ != 0) {
    // Ordinals count from 0 but show from 1, and the first sensor gets no number: ordinal 1 adds
    // ", 2", while a channel kind shows it as " 1".
    text += ", " + std::to_string(ordinal_ + 1);
  }
  const std::string unit = castflow::UnitText(unit_id_);
  if (!unit.empty()) text += " [" + unit + "]";
  return text;
}

std::string CCalc::GetNumberFormat() const {
  if (calc_id_ == 86 || calc_id_ == 87) return "%g";
  // The .cnv format of a typical value, without its field width.
  const castflow::ValueFormatChoice choice = castflow::ChooseValueFormat(calc_id_, unit_id_, 0.0);
  std::string format = choice.format;
  const std::size_t dot = format.find('.');
  // Keeps the part from the dot on, so "%11.4f" becomes "%.4f"; a format without a dot falls back
  // to %g.
  return dot == std::string::npos ? "%g" : "%" + format.substr(dot);
}

// Copies as a plain CCalc, so a derived class has to override this or its copy loses its class.
std::unique_ptr<CCalc> CCalc::Clone() const { return std::make_unique<CCalc>(*this); }

double CCalc::GetParameter(int index) const {
  return index >= 0 && index < GetParameterCount() ? parameters_[index] : 0.0;
}

void CCalc::SetParameter(int index, double value) {
  if (index >= 0 && index < GetParameterCount()) parameters_[index] = value;
}

bool CCalc::AssignDataTo(CCalc& other) const { return other.AssignDataFrom(*this); }

bool CCalc::AssignDataFrom(const CCalc& other) {
  // Equal counts keep the list at the length this object's accessors index.
  if (other.GetParameterCount() != GetParameterCount()) return false;
  parameters_ = other.parameters_;
  return true;
}

// Defaults of the parameters: the window of every slope (acceleration, descent rate and
// the two oxygens' rates of change); the average sound velocity counts from 20 db and 20 PSU.
constexpr double kDefaultSlopeWindow = 2.0;  // seconds
CAccelerationCalc::CAccelerationCalc() : CCalc(0, {kDefaultSlopeWindow}) {}
CDescentRateCalc::CDescentRateCalc() : CCalc(18, {kDefaultSlopeWindow}) {}
CAvgSoundVelocityCalc::CAvgSoundVelocityCalc() : CCalc(2, {20.0, 20.0, 20.0, 60.0, 0.0}) {}
CDepthCalc::CDepthCalc() : CCalc(17, {0.0}) {}
bool CDepthCalc::IsSaltWater() const { return GetUnitID() == 31 || GetUnitID() == 15; }
COxBeckmanCalc::COxBeckmanCalc() : CCalc(51, {kDefaultSlopeWindow}) {}
COxTDW_Calc::COxTDW_Calc() : CCalc(55, {kDefaultSlopeWindow}) {}
CPotentialTempAnomalyCalc::CPotentialTempAnomalyCalc() : CCalc(63, {0.0, 0.0, 0.0}) {}
CCPAR_Calc::CCPAR_Calc() : CCalc(14, {0.0}) {}
CPlumeAnomalyCalc::CPlumeAnomalyCalc() : CCalc(61, {0.0, 0.0, 0.0, 0.0}) {}

// Each case must match the id that the class's constructor passes on. LoadCalc compares a stored
// parameter count with that of the object made here, so changing the length of a default list
// makes it reject objects stored before the change.
std::unique_ptr<CCalc> CreateCalcObject(int calcId) {
  switch (calcId) {
    case 0: return std::make_unique<CAccelerationCalc>();
    case 2: return std::make_unique<CAvgSoundVelocityCalc>();
    case 14: return std::make_unique<CCPAR_Calc>();
    case 17: return std::make_unique<CDepthCalc>();
    case 18: return std::make_unique<CDescentRateCalc>();
    case 51: return std::make_unique<COxBeckmanCalc>();
    case 55: return std::make_unique<COxTDW_Calc>();
    case 61: return std::make_unique<CPlumeAnomalyCalc>();
    case 63: return std::make_unique<CPotentialTempAnomalyCalc>();
    default: return std::make_unique<CCalc>(calcId);
  }
}
