// Runs DoRawDecode on generated raw files and instrument configurations in a temporary
// directory and reads the converted files back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "engines/RawDecodeCore/raw_decode.h"
#include "platform/rigsetup/ctd.h"
#include "platform/rigsetup/rdcon.h"
#include "platform/window/engine_messages.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_files.h"

namespace castflow::test {

// The File Setup page of a run: records errors, progress and questions.
class ConverterPage : public CMessageWindow {
 public:
  LRESULT HandleSentMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void HandlePostedMessage(UINT, WPARAM, LPARAM) override {}

  std::vector<std::string> errors;
  std::vector<std::string> questions;
  std::vector<int> progress;
  std::atomic<int>* answer = nullptr;
  int questionAnswer = ANSWER_NO;
  std::function<void(UINT, WPARAM)> on_message;
};

// A converted file read back: header and rows (bottle files are read the same way).
struct Converted {
  CnvHeader header;
  std::vector<std::vector<double>> rows;
  std::vector<std::string> texts;  // ASCII rows as written, line ends removed
  int Column(const std::string& shortName) const;
  double Value(std::size_t row, const std::string& shortName) const;
  // The value of a "# key = value" header line, or "".
  std::string HeaderValue(const std::string& key) const;
};

class ConverterTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::string PathOf(const std::string& name) const { return (home.root() / name).string(); }

  // The sample configuration of the type, changed by tweak, written to name; its records
  // are kept in cfg and coeff.
  void WriteConfig(int type, const std::string& name = "ctd.con", const std::function<void(CCTD&)>& tweak = {});

  // Adds an output variable.
  CCalc& AddVariable(int calcId, int ordinal, int unitId);

  // Points the record at raw, the configuration and the output base name, and runs.
  int Convert(const std::string& raw, const std::string& outBase = "out");

  Converted Read(const std::string& path);

  std::vector<std::string> FilesInRoot() const;

  // A deck-unit (type 8) cast with the configuration in cfg: one scan per pressure, the
  // status bits of each scan from status (pump on when empty).
  void WriteDeckCast(const std::string& name, const std::vector<double>& pressures,
                     const std::vector<int>& status = {});

  TempHome home;
  ConverterPage page;
  std::atomic<int> stop{0};
  std::atomic<int> answer{ANSWER_NONE};
  SRawDecodeData data;
  CFG cfg;
  COEFF coeff;
  std::string conPath;
};

// Adds an output variable to a calc array.
CCalc& AddVariableTo(CCalcArray& array, int calcId, int ordinal, int unitId);

// Header lines of a deck unit's raw file that pass the checks against cfg.
std::vector<std::string> DeckUnitHeader(const CFG& cfg, int samples);
// Header lines of the other types (serial number and a "* cast" line).
std::vector<std::string> RecorderHeader(const CFG& cfg, int type, int samples, std::vector<std::string> extra = {});

}  // namespace castflow::test
