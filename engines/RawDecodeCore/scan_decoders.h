// The readers of each instrument type: one raw line (already turned from hexadecimal
// into bytes) becomes one scan in the common scan buffer layout (scan_buffer.h).
//
// Line layouts, in bytes, with E extra frequency channels, V packed voltage bytes
// ((3 * voltage words + 1) / 2) and N = 7 navigation bytes when position is appended:
//   recorder (8, 135, 254, 780)  period counts of T (3), C (3), P (3; 4 with firmware
//                                code 279), then the scan's remaining bytes unchanged
//   memory module (77plus)       T (3), C (3), P (4), further channels (3 each), rest
//   moored CTD (136)             T count (2), C count (2), quartz P (3 or 4; 241, 242),
//                                E channels (3 each), V, strain-gauge count or quartz
//                                temperature count (2; 141, 242), N
//   status frames (137)          count 1 (2), count 2 (2), voltage bytes, status (2),
//                                N; the extended layout puts the last 3 voltage bytes
//                                after the status bytes
//   profiling CTD (139)          T, C frequencies (6), 3-digit words: pressure, then
//                                the voltages, N
//   thermosalinograph (140)      T count (2), C count (2), third frequency (3, when
//                                there are 4 frequency channels), V, surface PAR (3,
//                                when configured), N
//   2500, 2501, 2503             the scan's bytes, N for 2500 and 2501
#pragma once

#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/frame_references.h"
#include "engines/RawDecodeCore/scan_buffer.h"

namespace castflow {

// Running state of the readers within one file.
struct DecoderState {
  int modulo = 0;               // running modulo counter
  int averagedScans = 1;
  double interval = 1.0;
  int prevTimeCount[5] = {};    // recorder period counts of the scan before
  // Status frames of type 137.
  double r1 = 0.0, r2 = 0.0;
  RangeValues range;
  bool waitingForReference = false;
  int framesCounted = 0;        // frames counted as scans without being converted
};

// How the scans of a file are read.
enum class ReaderKind {
  kRealTime,       // deck unit hexadecimal lines or binary records: the line is the scan
  kRecorder,       // 8, 135, 254, 780 uploaded from Memvault memory
  kMemoryModule,   // 8, 135, 254, 780 with the 77plus memory module
  kMooredCtd,      // 136
  kStatusFrames,   // 137
  kProfilingCtd,   // 139
  kThermosalinograph,  // 140
  kPlainHex,       // 2500, 2501, 2503
  kTextRecord,     // 2502
  kNone,           // 8, 135, 254, 780 hexadecimal without a recorder header: no reader
};

ReaderKind ChooseReader(const DecodeSettings& s, bool hexInput);

// Bytes a reader decodes from one line of the type (the rebuilt scan's source), given
// the scan length L; -1 when the type has no line reader.
int RebuiltScanLength(const DecodeSettings& s, ReaderKind kind, int scanLength, int averagedScans);

// Smallest scan length that holds what the reader rebuilds.
int MinimumScanLength(const DecodeSettings& s, ReaderKind kind);

// Decodes one line of n bytes into scan (already cleared to the scan length). Returns
// true when the line gave a scan; false for a status frame or a frame that waits for
// its references.
bool DecodeLine(ReaderKind kind, const unsigned char* line, int n, const DecodeSettings& s, DecoderState& state,
                ScanBuffer& scan);

// Synthetic quartz frequency of a fixed pressure (decibars), for instruments without
// a pressure sensor.
double FixedPressureFrequency(double decibars);

// Packed bytes of n 12-bit words.
inline int PackedWordBytes(int words) { return words > 0 ? (3 * words + 1) / 2 : 0; }

}  // namespace castflow
