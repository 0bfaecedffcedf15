// The four-wide form, built for processors with four-wide vectors: the equations of
// seawater_terms.h, included here, are this file's own copies, taken in whole into it.
#include "platform/equation/seawater_fours.h"

#include <cmath>
#include <cstring>

#include "platform/equation/seawater.h"
#include "platform/toolbox/vector_types.h"

// This file's copies of the equations are built as the four-wide form is: it passes them
// four-wide vectors.
CASTFLOW_FOUR_WIDE_FORMS_BEGIN
#include "platform/equation/seawater_terms.h"
CASTFLOW_FOUR_WIDE_FORMS_END

namespace castflow {

CASTFLOW_FOUR_WIDE_FORM __attribute__((flatten)) void LevelledDensitiesFourInFours(
    const double salinity[4], const double temperature[4], const double pressure[4], const double below[4],
    const double above[4], double out[12]) {
  // A lane for each sample throughout: the lapse rates in one pass, the adiabatic steps
  // to `below` and to `above` in one each, the densities at `below`, at the own pressure
  // and at `above` in one each. Each lane goes through the operations of
  // LevelledDensities for its sample; the own pressure takes the temperature as it is.
  Quad s, t, p, down, up;
  Load(s, salinity);
  Load(t, temperature);
  Load(p, pressure);
  Load(down, below);
  Load(up, above);
  const Quad lapse = LapseRateOf(s, t, p);
  Quad thetaDown = PotentialTemperatureOf(s, t, p, down, lapse);
  Quad thetaUp = PotentialTemperatureOf(s, t, p, up, lapse);
  // The temperature itself where a reference is the sample's pressure.
  thetaDown = down == p ? t : thetaDown;
  thetaUp = up == p ? t : thetaUp;
  const Quad rhoDown = InSituDensitiesOf(s, thetaDown, down);
  const Quad rhoHere = InSituDensitiesOf(s, t, p);
  const Quad rhoUp = InSituDensitiesOf(s, thetaUp, up);
  for (int k = 0; k < 4; ++k) {
    out[3 * k] = rhoDown[k];
    out[3 * k + 1] = rhoHere[k];
    out[3 * k + 2] = rhoUp[k];
  }
}

}  // namespace castflow
