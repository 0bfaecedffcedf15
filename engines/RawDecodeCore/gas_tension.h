// Gas tension devices: instruments that send their pressure and temperature in their own
// bytes after the voltage words of each scan, one or two devices per instrument. These
// read the scan the converter is working on, with the configuration of its run.
#pragma once

#define RAWDECODE_EXPORT_GTD extern "C" __attribute__((visibility("default")))

// 1 when a sensor of type a comes before (or at) the first slot of type b in the
// configuration's sensor slots, else 0: which of two devices is the first.
RAWDECODE_EXPORT_GTD int SecondGTD(int a, int b);

// Pressure of device `ordinal` (0 or 1): four bytes, most significant first, * 0.00001.
RAWDECODE_EXPORT_GTD double CalcGTDPressure(int ordinal);

// Temperature of device `ordinal`: three bytes after its pressure, * 0.00001 - 10.
RAWDECODE_EXPORT_GTD double CalcGTDTemperature(int ordinal);

namespace castflow::rawdecode {
// Byte offset of device `ordinal`'s pressure within the scan.
int GtdOffset(int ordinal);
}  // namespace castflow::rawdecode
