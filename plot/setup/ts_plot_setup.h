// The temperature-salinity plot: its density or thermosteric-anomaly contours and its two
// axes (0 temperature, 1 salinity).
#pragma once

#include <array>

#include "framework/setup_values/ranged_int.h"
#include "plot/setup/axis.h"

// Contour variables.
enum { TS_CONTOUR_SIGMA = 0, TS_CONTOUR_THERMOSTERIC = 1 };

class CTS_PlotSetup : public TDWXML::IDocObj {
 public:
  CTS_PlotSetup() { SetDefaults(); }
  void SetDefaults();
  bool operator==(const CTS_PlotSetup& other) const;
  bool operator!=(const CTS_PlotSetup& other) const { return !(*this == other); }
  long Read(TDWXML::CInputNode* node) override;  // nonzero when any part failed
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only); with schema 3 or more the record begins with an int of its own.
  void Serialize(CArchive& archive, int schema);
  // Values the TS dialog refuses back to their defaults; both axes linear and unreversed.
  void Repair();

  CRangedInt Variable{TS_CONTOUR_SIGMA, 0, 1, TS_CONTOUR_SIGMA};
  double Start = 0.0;
  double Interval = 1.0;
  int SigDigits = 2;
  int PointsPerLine = 40;
  double LabelPositionPct = 5.0;
  int LabelSize = 8;
  CRangedInt LineType{0, 0, 2, 0};
  int Color = 0x800000;
  std::array<CAxis, 2> Axis;
};
