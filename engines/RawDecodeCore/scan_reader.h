// Reading the scans of one raw data file, one at a time, into the scan buffer.
//
// The converter opens the file once per conversion (Open), then calls ReadNextScan
// until it returns 0. A line where a scan belongs that cannot be one of the configured
// instrument (wrong length, odd length, a character that is not a hexadecimal digit, NUL
// bytes, a line too long) is counted as passed over and as a scan length error, and is
// read as a damaged scan (ScanBuffer::damaged) that keeps its place, so that every later
// scan keeps its own number and time; nothing is read past a line or a record. Only the
// status frames of type 137, where a damaged line may as well have been a status frame,
// pass such a line over without a scan.
#pragma once

#include <cstdint>
#include <string>

#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/raw_header.h"
#include "engines/RawDecodeCore/raw_input.h"
#include "engines/RawDecodeCore/scan_buffer.h"
#include "engines/RawDecodeCore/scan_decoders.h"

namespace castflow {

// Data lines are read with up to this many characters.
constexpr std::size_t kMaxDataLine = 300;

class RawScanReader {
 public:
  // Opens the raw data file. scanLength is L (the configuration's bytes per scan with the
  // additions of its instrument type), averagedScans and interval those of the header.
  // False, after "Error, can't open " with the path, when it cannot be opened; false,
  // after "Error, scan length does not match .CON file", when L cannot hold the scan.
  bool Open(const std::string& path, const DecodeSettings& settings, const RawHeader& header, bool hexInput,
            int scanLength, int averagedScans, double interval);
  void Close();
  bool IsOpen() const { return input_.IsOpen(); }

  // The next scan into Scan(): 1, or 0 at the end of the data (the file then closed when
  // closeAtEnd is set). The first read starts at the data and passes over `skip` scans.
  int ReadNextScan(int firstRead, int hexInput, int closeAtEnd, long skip);
  // The reader of the configured instrument type (hexadecimal input other than the deck
  // unit's real-time lines).
  int ReadInstrumentScan(int firstRead, int hexInput, int closeAtEnd, long skip);

  // Most frequent step of the modulo byte over the first 100 scans of the data; the read
  // position and the readers' state are left as they were.
  int MeasureScansAveraged(int hexInput);

  // The next text record (type 2502): 1, or 0 at the end.
  int ReadTextRecord(int firstRead, int closeAtEnd, long skip);
  const std::string& TextRecord() const { return record_; }

  const ScanBuffer& Scan() const { return scan_; }
  ReaderKind Kind() const { return kind_; }
  bool RealTimeHex() const { return hex_ && kind_ == ReaderKind::kNone; }
  int ScanLengthErrors() const { return lengthErrors_; }
  // Damaged data lines since Open (wrong length, a character that is not a hexadecimal
  // digit, NUL bytes, too long) and the file position of the first one (-1 when none).
  long PassedOverLines() const { return passedOver_; }
  std::int64_t FirstPassedOverPosition() const { return firstPassedOver_; }
  int ScanLength() const { return scanLength_; }
  const DecodeSettings& Settings() const { return settings_; }
  DecoderState& State() { return state_; }
  RawInput& Input() { return input_; }

 private:
  // Positions the file at the first data line or record.
  void Rewind(bool afterHeader);
  // The next line where a scan belongs (more than 4 characters, not a comment line) or
  // false. *damaged: the line cannot be a scan (too long, NUL bytes, a first character
  // that is no hexadecimal digit); it has been counted as passed over.
  bool NextDataLine(std::string_view& line, bool* damaged);
  // A damaged scan in the buffer for the line NextDataLine read last.
  int DamagedScan();
  bool ReadRecord();
  int EndOfData(int closeAtEnd);
  // Counts the line NextDataLine read last as passed over.
  void PassOver();

  RawInput input_;
  DecodeSettings settings_;
  RawHeader header_;
  ReaderKind kind_ = ReaderKind::kNone;
  bool hex_ = true;
  int scanLength_ = 0;
  int lineBytes_ = 0;
  DecoderState state_;
  DecoderState initialState_;
  ScanBuffer scan_;
  unsigned char line_[kMaxScanBytes] = {};
  int lengthErrors_ = 0;
  long passedOver_ = 0;
  std::int64_t firstPassedOver_ = -1;
  std::int64_t lineStart_ = 0;  // file position of the line NextDataLine read last
  std::string record_;
  bool recordDamaged_ = false;  // the record read last was too long to be one
};

// The library's reader: the one the converter uses, and that Get185 reads from.
RawScanReader& ActiveScanReader();

}  // namespace castflow
