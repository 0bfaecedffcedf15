/*
 * Gathers the values one conversion needs from the instrument configuration and works out the
 * bytes per scan from them. ScanLength also depends on navigationMode and moored, which
 * MakeDecodeSettings leaves at 0, so its result holds only once those two are set.
 */
#include "engines/RawDecodeCore/decode_settings.h"

#include "platform/rigsetup/rdcon.h"

namespace castflow {

DecodeSettings MakeDecodeSettings(const CFG& c) {
  DecodeSettings s;
  s.instrumentType = c.instrumentType;
  s.pressureSensorType = c.pressureSensorType;
  s.frequencyChannels = c.frequencyChannels;
  s.voltageChannels = c.voltageChannels;
  s.bytesPerScan = c.bytesPerScan;
  s.scanRate = c.scanRate;
  s.electronicsCode = c.electronicsCode;
  s.voltageRangeCode = c.voltageRangeCode;
  s.interval = c.interval;
  s.averagedScans = c.averagedScans;
  s.fixedPressure = c.fixedPressure;
  s.nmeaAttached = c.nmeaPosition;
  s.surfacePar = c.surfacePar;
  s.extendedStatus = c.extendedStatus;
  s.recordTags = c.recordTags;
  s.recordConductivity = c.recordConductivity;
  s.configMoored = c.moored;
  s.latitude = c.latitude;
  s.longitude = c.longitude;
  s.temperatureSerial = c.temperatureSerialNumber;
  s.conductivitySerial = c.conductivitySerialNumber;
  return s;
}

// A moored 2501 with 20 bytes per scan and position in every scan gives 20 + 7 + 2 + 3 = 32.
int ScanLength(const DecodeSettings& s) {
  int length = s.bytesPerScan + (NavigationInScans(s.navigationMode) ? 7 : 0);
  if (s.instrumentType == 136) length += 2;
  // Tests moored, not the configMoored copied from the configuration.
  if ((s.instrumentType == 2500 || s.instrumentType == 2501) && s.moored) length += 2;
  if (s.instrumentType == 2500 || s.instrumentType == 2501 || s.instrumentType == 2503) length += 3;
  return length;
}

}  // namespace castflow
