/*
 * Finds the gas tension bytes in the scan of the active run and scales them to pressure and
 * temperature. GtdOffset gives the place, ScanBytes reads the integer there, and the exported
 * functions turn its -1 into kBadValue.
 */
#include "engines/RawDecodeCore/gas_tension.h"

#include "engines/RawDecodeCore/conversion_run.h"
#include "platform/equation/seawater.h"

namespace castflow::rawdecode {

// Five frequencies, four voltages and sensor 242 give 15 + 8 + 2 = 25; the second device starts at
// 32, after the first one's 4 pressure and 3 temperature bytes.
int GtdOffset(int ordinal) {
  const CFG& cfg = ActiveRun().cfg;
  const int sensor = cfg.pressureSensorType;
  int position = 3 * cfg.frequencyChannels + 2 * cfg.voltageChannels;
  if (sensor == 141 || sensor == 242) position += 2;
  if (ordinal == 1) position += 7;
  return position;
}

namespace {
// count bytes most significant first at position, or -1 when the scan is too short.
long long ScanBytes(int position, int count) {
  const ScanBuffer* scan = ActiveRun().scan;
  if (scan == nullptr || position < 0 || position + count > scan->length) return -1;
  long long value = 0;
  // Bytes 0, 1, 134, 160 make 100000, a pressure of 1.0. Four bytes can exceed a 32-bit int, hence
  // long long.
  for (int i = 0; i < count; ++i) value = value * 256 + scan->bytes[position + i];
  return value;
}
}  // namespace

}  // namespace castflow::rawdecode

int SecondGTD(int a, int b) {
  const CFG& cfg = castflow::rawdecode::ActiveRun().cfg;
  const int slots = cfg.sensorCount < 20 ? cfg.sensorCount : 20;
  // The first slot holding either type decides; with neither present the result is 0.
  for (int i = 0; i < slots; ++i) {
    if (cfg.sensor[i].type == a) return 1;
    if (cfg.sensor[i].type == b) return 0;
  }
  return 0;
}

double CalcGTDPressure(int ordinal) {
  const long long count = castflow::rawdecode::ScanBytes(castflow::rawdecode::GtdOffset(ordinal), 4);
  return count < 0 ? castflow::kBadValue : count * 0.00001;
}

double CalcGTDTemperature(int ordinal) {
  const long long count = castflow::rawdecode::ScanBytes(castflow::rawdecode::GtdOffset(ordinal) + 4, 3);
  return count < 0 ? castflow::kBadValue : count * 0.00001 - 10.0;
}
