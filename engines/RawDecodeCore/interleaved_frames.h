// Interleaved data and reference frames of the profiling instrument type 137.
//
// Data frames carry raw counts; reference frames (first byte 16 or more) carry the
// reference frequency R1 and range frames (first byte below 16) the range type and R2.
// Data frames are buffered until the next reference and range frame have arrived; the
// references are then interpolated linearly across the buffered frames and every frame
// becomes a scan, handed to the sink in file order.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engines/RawDecodeCore/decode_settings.h"
#include "engines/RawDecodeCore/frame_references.h"
#include "engines/RawDecodeCore/raw_input.h"
#include "engines/RawDecodeCore/scan_buffer.h"

namespace castflow {

class InterleavedFrames {
 public:
  // Receives each finished scan; returns false to end the conversion.
  using Sink = std::function<bool(const ScanBuffer&)>;

  void Start(const DecodeSettings& settings, int scanLength, double interval, Sink sink);

  // One frame line (hexadecimal, trailing blanks removed). False when the sink refused a
  // scan. A line of the wrong length is reported ("Error, scan length does not match
  // .CON file " with the length), counted and passed over.
  bool ProcessLine(std::string_view line);

  // The end of the file: the last reference frames and the frames still buffered are
  // written with the last references. False when the sink refused a scan.
  bool Finish();

  int LengthErrors() const { return lengthErrors_; }
  bool ReferencesKnown() const { return known_; }
  bool SawReferenceFrame() const { return sawReference_; }
  long ScansRead() const { return scansRead_; }  // frames counted as scans
  int BufferedFrames() const { return static_cast<int>(buffer_.size()); }

 private:
  struct Frame {
    double pressureValue = 0.0, conductivityValue = 0.0;  // counts until converted
    bool converted = false;
    bool noCounts = false;  // a status frame with no data frame before it
    int status = 0;
    unsigned char volts[16] = {};
    int voltBytes = 0;
    unsigned char nav[7] = {};
  };
  struct StatusFrame {
    Frame frame;  // values of the last data frame, status word, voltage and navigation bytes
    double r = 0.0;
    bool valid = false;
  };

  // Counts to frequencies with the current range values.
  void Convert(Frame& f) const;
  bool Write(const Frame& f, double r1, double r2, int weight);

  DecodeSettings settings_;
  int scanLength_ = 0;
  double interval_ = 1.0;
  Sink sink_;
  RangeValues range_;
  std::vector<Frame> buffer_;  // every data frame since the last reference pair
  StatusFrame reference_, range_frame_, prevReference_, prevRange_;
  bool refSeen_ = false, rangeSeen_ = false, known_ = false, sawReference_ = false;
  double prevR1_ = 0.0, prevR2_ = 0.0;
  double prevT_ = 0.0, prevC_ = 0.0;
  double lastP_ = 0.0, lastC_ = 0.0;
  bool lastConverted_ = false;
  bool sawData_ = false;
  int modulo_ = 0;
  int lengthErrors_ = 0;
  long scansRead_ = 0;
  ScanBuffer scan_;
};

// Reads frame lines from in (positioned at the data) into frames: the first read passes
// over lines of 5 characters or fewer and then skip further lines; a line that does not
// begin with a hexadecimal digit ends the data. More than 5 lines of the wrong length end
// the reading at once (kTooManyLengthErrors, after its message): the file fails.
enum class FrameRunResult { kEnd, kTooManyLengthErrors, kRefused, kStopped };
FrameRunResult RunInterleavedFrames(RawInput& in, long skip, InterleavedFrames& frames,
                                    const int* stopFlag = nullptr);

}  // namespace castflow
