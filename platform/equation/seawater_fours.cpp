// Compiled for processors with four-wide vectors (see CMakeLists.txt): the equations of
// seawater_terms.h, included here, are this file's own copies built for them.
#include "platform/equation/seawater_fours.h"

#include "platform/equation/seawater_terms.h"

namespace castflow {

namespace {

// Four doubles worked on together: each operation is the operation on doubles, lane by
// lane, with the same rounding.
typedef double Quad __attribute__((vector_size(32)));

}  // namespace

void LevelledDensitiesInFours(double salinity, double temperature, double pressure, double below, double above,
                              double lapseRate, double out[3]) {
  // Lanes: `below`, the sample's own pressure, `above`, and the own pressure once more
  // (unused). Each goes through the operations of InSituDensity(S, PoTempFrom(...), P)
  // in their order; the own pressure takes the temperature as it is.
  const Quad references = {below, pressure, above, pressure};
  Quad theta = PotentialTemperatureOf(salinity, temperature, pressure, references, lapseRate);
  theta[1] = temperature;
  if (below == pressure) theta[0] = temperature;
  if (above == pressure) theta[2] = temperature;
  const Quad rho = InSituDensitiesOf(salinity, theta, references);
  out[0] = rho[0];
  out[1] = rho[1];
  out[2] = rho[2];
}

}  // namespace castflow
