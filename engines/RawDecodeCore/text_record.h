// Text records of the thermosalinograph with its own recorder (instrument type 2502):
// one comma-separated line per scan, with or without tags ("t1=", "c1=", "s=", "lat=",
// "lon=", "t2=", "dmy=", "hms="). The records come from the library's reader
// (ActiveScanReader), which the converter opens on the raw data file.
#pragma once

#include <string_view>

// Reads the next record: 1, or 0 at the end of the file (closed when closeAtEnd is set).
// The first read starts after the header and passes over scansToSkip records.
int Get185(int firstRead, int closeAtEnd, long scansToSkip);

// Value i (0 to 5) of the current record: 0 temperature, 1 conductivity, 2 salinity,
// 3 latitude, 4 longitude (signed degrees), 5 second temperature; -99 when missing.
double Get185Variable(int i);

// Seconds since 1 January 1970 of the record's "dmy=" and "hms=" tags; 0 when either is
// missing or not a date.
unsigned long Get185DateTime();

namespace castflow {
// The same on a record given as text, with the configuration's record options.
double TextRecordVariable(std::string_view record, int i, bool tags, bool hasConductivity);
unsigned long TextRecordDateTime(std::string_view record);
}  // namespace castflow
