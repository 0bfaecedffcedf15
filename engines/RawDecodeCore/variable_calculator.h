// The variable calculator: the engineering value of one output column for the scan being
// converted (ActiveRun().scan), from its calc id, ordinal and unit id, with its
// 11-character text. The raw inputs come from the scan buffer through the sensor slots of
// the instrument configuration; the sensor and seawater equations turn them into values.
#pragma once

namespace castflow {
class ColumnFormat;
}  // namespace castflow

namespace castflow::rawdecode {

// T, S and P are the scan's temperature (IPTS-68 deg C), salinity and pressure (decibars)
// as the driver computed them. Writes the value's text into text (kValueTextCapacity
// bytes). An unknown calc id, or a value that cannot be formatted, sets the run's
// calculator error after "Error --> did not know how to convert " and gives -9.99e-29.
// A variable whose sensor the configuration lacks, or whose bytes the scan does not
// hold, gives the bad value.
double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text);
// The same, the text written through the column's prepared format.
double Calculate(double T, double S, double P, int calcId, int ordinal, int unitId, char* text,
                 const ColumnFormat& format);

// Raw inputs of the scan, as the calculator reads them; the bad value marks a sensor the
// configuration does not have.
double SensorFrequency(int type, int k);
double SensorVoltage(int type, int k);

// Frequency (Hz, or counts where the type records counts) of frequency channel n.
double ChannelFrequency(int channel);

// Pressure (decibars) of the scan from the configured pressure sensor.
double ScanPressure();

// Secondary temperature (IPTS-68, with its pressure correction) and conductivity.
double SecondaryTemperature(double P);
double SecondaryConductivity(double T, double P);

}  // namespace castflow::rawdecode
