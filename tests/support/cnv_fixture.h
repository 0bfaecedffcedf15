// Small generated .cnv files for the engine tests, and a page window that records what the
// engine sends.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/engine_messages.h"

namespace castflow::test {

constexpr double kBad = -9.990e-29;

// One column: short name and long name as a "# name" line carries them.
struct CnvColumn {
  std::string name;
  std::string long_name;
};

struct CnvContent {
  std::vector<CnvColumn> columns;
  std::vector<std::vector<double>> rows;
  std::string interval = "seconds: 0.5";
  bool binary = false;
  long nvalues = -1;  // -1: the number of rows
};

// The usual three columns: pressure (prDM), temperature (t090C), flag.
std::vector<CnvColumn> PressureTemperatureFlag();

// A file of these short names (long names "a"), `rows` scans of 1.0 each: for checks
// that look only at which variables a header names.
CnvContent NamedColumns(const std::vector<std::string>& names, int rows = 2);

// The header lines before "*END*" (no line ends).
std::vector<std::string> HeaderLines(const CnvContent& content);
// The whole file: header with CR LF, "*END*", rows (11-character texts, or float32
// records with int32 for timeY).
std::string CnvText(const CnvContent& content);
// A converted file whose header says "# nquan = <nquan>" and has `nameLines` name lines
// (temperatures) and their spans, with one short row: a header far wider than any cast.
std::string WideHeaderText(long long nquan, int nameLines);
// One 11-character value text: bad values as " -9.990e-29", flag values in exponent
// form, others "%11.4f".
std::string Field(double value, bool flag = false);

// Records the messages of one engine call.
class RecordingPage : public CMessageWindow {
 public:
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}

  std::vector<UINT> messages;
  std::vector<std::string> errors;
  std::vector<std::string> notices;
  std::vector<std::pair<WPARAM, LPARAM>> params;
  // Called after each message is recorded (tests set the stop flag from here).
  std::function<void(UINT)> on_message;
};

}  // namespace castflow::test
