// Calc objects: one variable of a .cnv file or of a setup (calculation id, ordinal, unit
// id), with the parameters some kinds of variable need.
//
// Every object carries its parameters as a list of doubles in a fixed order per kind; the
// named classes below give them names. Calc ids, ordinals and unit ids are those of the
// variable table (framework/variables).
#pragma once

#include <memory>
#include <string>
#include <vector>

class CCalc {
 public:
  explicit CCalc(int calcId);
  CCalc(const CCalc&) = default;
  CCalc& operator=(const CCalc&) = default;
  virtual ~CCalc() = default;

  int GetCalcID() const { return calc_id_; }
  int GetUnitID() const { return unit_id_; }
  void SetUnitID(int unitId) { unit_id_ = unitId; }
  int GetOrdinal() const { return ordinal_; }
  void SetOrdinal(int ordinal) { ordinal_ = ordinal; }

  // The label of a user variable (86) or user polynomial (87) as its .cnv header names it;
  // empty for other kinds. When set, it is the variable's full name.
  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The variable's display text: "Temperature, 2 [ITS-90, deg C]".
  virtual std::string FullName() const;
  // A printf format for one double of this variable (cursor readouts, axis ranges).
  virtual std::string GetNumberFormat() const;
  // A copy of the same class.
  virtual std::unique_ptr<CCalc> Clone() const;

  int GetParameterCount() const { return static_cast<int>(parameters_.size()); }
  // Parameter i; 0 for an index out of range.
  double GetParameter(int index) const;
  // Sets parameter i; an index out of range is ignored.
  void SetParameter(int index, double value);
  const std::vector<double>& GetParameters() const { return parameters_; }

  // Hands this object's parameters to `other` (or takes them from it) when both kinds hold
  // the same number of parameters, as the paired kinds do (acceleration and descent rate,
  // the two oxygen kinds). False, with nothing changed, otherwise.
  bool AssignDataTo(CCalc& other) const;
  bool AssignDataFrom(const CCalc& other);

 protected:
  CCalc(int calcId, std::vector<double> defaults);

 private:
  int calc_id_;
  int unit_id_ = -1;
  int ordinal_ = 0;
  std::string name_;
  std::vector<double> parameters_;
};

// Acceleration (0): window size in seconds (shared with the descent rate).
class CAccelerationCalc : public CCalc {
 public:
  CAccelerationCalc();
  double GetWindowSize() const { return GetParameter(0); }
  void SetWindowSize(double seconds) { SetParameter(0, seconds); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CAccelerationCalc>(*this); }
};

// Descent rate (18): window size in seconds.
class CDescentRateCalc : public CCalc {
 public:
  CDescentRateCalc();
  double GetWindowSize() const { return GetParameter(0); }
  void SetWindowSize(double seconds) { SetParameter(0, seconds); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CDescentRateCalc>(*this); }
};

// Average sound velocity (2): minimum pressure, minimum salinity, pressure window size,
// time window size, latitude.
class CAvgSoundVelocityCalc : public CCalc {
 public:
  CAvgSoundVelocityCalc();
  double GetMinPressure() const { return GetParameter(0); }
  double GetMinSalinity() const { return GetParameter(1); }
  double GetPressureWindowSize() const { return GetParameter(2); }
  double GetTimeWindowSize() const { return GetParameter(3); }
  double GetLatitude() const { return GetParameter(4); }
  void SetMinPressure(double v) { SetParameter(0, v); }
  void SetMinSalinity(double v) { SetParameter(1, v); }
  void SetPressureWindowSize(double v) { SetParameter(2, v); }
  void SetTimeWindowSize(double v) { SetParameter(3, v); }
  void SetLatitude(double v) { SetParameter(4, v); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CAvgSoundVelocityCalc>(*this); }
};

// Depth (17): latitude in degrees. Only salt-water depth uses it.
class CDepthCalc : public CCalc {
 public:
  CDepthCalc();
  double GetLatitude() const { return GetParameter(0); }
  void SetLatitude(double degrees) { SetParameter(0, degrees); }
  // True for the salt-water units (metres 31, feet 15).
  bool IsSaltWater() const;
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CDepthCalc>(*this); }
};

// Oxygen from the current sensor (51): window size in seconds of the current's slope.
class COxBeckmanCalc : public CCalc {
 public:
  COxBeckmanCalc();
  double GetWindowSize() const { return GetParameter(0); }
  void SetWindowSize(double seconds) { SetParameter(0, seconds); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<COxBeckmanCalc>(*this); }
};

// TDW 143 oxygen (55): window size in seconds of the voltage's slope.
class COxTDW_Calc : public CCalc {
 public:
  COxTDW_Calc();
  double GetWindowSize() const { return GetParameter(0); }
  void SetWindowSize(double seconds) { SetParameter(0, seconds); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<COxTDW_Calc>(*this); }
};

// Potential temperature anomaly (63): a0, a1 and the choice of density (nonzero) or
// salinity (0) as the second term.
class CPotentialTempAnomalyCalc : public CCalc {
 public:
  CPotentialTempAnomalyCalc();
  double GetA0() const { return GetParameter(0); }
  double GetA1() const { return GetParameter(1); }
  int GetDensityChoice() const { return GetParameter(2) != 0.0 ? 1 : 0; }
  void SetA0(double v) { SetParameter(0, v); }
  void SetA1(double v) { SetParameter(1, v); }
  void SetDensityChoice(int choice) { SetParameter(2, choice != 0 ? 1.0 : 0.0); }
  std::unique_ptr<CCalc> Clone() const override {
    return std::make_unique<CPotentialTempAnomalyCalc>(*this);
  }
};

// Corrected PAR (14): the surface PAR parameter, in degrees.
class CCPAR_Calc : public CCalc {
 public:
  CCPAR_Calc();
  double GetValue() const { return GetParameter(0); }
  void SetValue(double v) { SetParameter(0, v); }
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CCPAR_Calc>(*this); }
};

// Plume anomaly (61): the reference pressure d1, then d2, d3 and d4 of
// theta(d1) - d3 - (S - d2) * d4.
class CPlumeAnomalyCalc : public CCalc {
 public:
  CPlumeAnomalyCalc();
  std::unique_ptr<CCalc> Clone() const override { return std::make_unique<CPlumeAnomalyCalc>(*this); }
};

// A new object of the class for that calculation id, ordinal 0 and no unit; never null
// (an id without a class of its own gets a plain CCalc).
std::unique_ptr<CCalc> CreateCalcObject(int calcId);

namespace castflow {
// The name of a calculation id without ordinal and unit ("Pressure, Digiquartz"); empty
// for ids that name no variable.
const char* CalcKindName(int calcId);
}  // namespace castflow
