// Bottle scan ranges: the scans around each bottle firing that go into the bottle file
// (.ros), from a bottle scan range file (.bsr), a bottle log (.bl), the auto-fire
// module's file (.afm, converted into a bottle log first) or the bottle confirm bit of
// the scans.
//
// Bottle scan range file, one range per line: " %ld, %ld" (begin and end scan, 1-based);
// other lines are passed over.
// Bottle log: its own path on the first line, then per firing
// "%d, %d, %s %02d %d %02d:%02d:%02d, %ld, %ld" (bottle, position, date and time, begin
// and end scan) or a line beginning "RESET"; lines end with a line feed.
#pragma once

#include <string>
#include <vector>

#include "engines/RawDecodeCore/conversion_run.h"

namespace castflow::rawdecode {

// Offset and duration in scans: (int)(seconds / interval); 0 for an interval of 0.
int SecondsToScans(double seconds, double interval);

// Each parser adds to ranges; false after "Error, can't open " with the path.
bool ReadBsrFile(const std::string& path, std::vector<ScanRange>* ranges);
bool ReadBottleLog(const std::string& path, int offsetScans, int durationScans, std::vector<ScanRange>* ranges);

// Converts the .afm into the bottle log at blPath (written through a temporary file).
// Types 2500, 2501 and 2503 take the scan number from the hexadecimal line after each
// record; type 139 corrects it by the "real time data transmitted at" value.
bool ConvertAfmToBottleLog(const Run& run, const std::string& afmPath, const std::string& blPath);

// Types 137 and 139: whether every scan copy the .afm keeps after each record are lines
// of the raw file near the record's scan (within 500 lines from it; for type 139 the
// scan counts instrument scans, averagedScans per line).
// 1 when they match, 0 when they do not, -1 after "Error, can't open " with a path.
int AfmScansMatch(const Run& run, const std::string& afmPath);

// Ranges of the runs of scans whose bottle confirm bit is set, read with a reader of
// their own from the start of the data (the skip applied): begin = scan counter + offset
// + 1, end = begin + duration. False when the frames of an interleaved file have too many
// wrong lengths (the file cannot be converted).
bool ReadConfirmBitRanges(const Run& run, int offsetScans, int durationScans, std::vector<ScanRange>* ranges);

// Makes the list consistent: sorted by begin (equal begins keep their order), an end beyond the next range's begin is cut to that begin,
// then an end below its begin is raised to it.
void TrimRanges(std::vector<ScanRange>& ranges);

// Reads the ranges of the run's source into run.ranges. False after the message when a
// file cannot be read or the user declines a scan mismatch.
bool ReadBottleRanges(Run& run);

}  // namespace castflow::rawdecode
