// Small bottle files (.ros) for the engine tests, an instrument configuration beside
// them, and DoBottleTally run on them in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/BottleTallyCore/bottle_tally.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

struct RosContent {
  std::vector<std::string> names;   // short names, one column each
  std::vector<std::vector<double>> rows;
  std::string interval = "seconds: 0.25";
  std::string start_time = "Mar 02 2006 10:00:00";  // empty: no "# start_time" line
  long nvalues = -1;                                 // -1: the number of rows
};

// The whole file, every line CR LF. Values are written blank-separated in their shortest
// exact text, so that the engine reads back exactly the doubles given.
std::string RosText(const RosContent& content);

// A calc object of the averaged or derived lists.
std::unique_ptr<CCalc> MakeCalc(int calcId, int ordinal, int unitId);

class BottleTallyTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Writes the input (and points the record at it) and the configuration beside it.
  std::filesystem::path WriteInput(const RosContent& content, const std::string& name = "cast1.ros");
  std::filesystem::path WriteInputText(const std::string& text, const std::string& name = "cast1.ros");

  // The averaged list of the input's columns (those that can be averaged, in order), with
  // the named ones selected.
  void Average(const std::vector<std::string>& names, const std::vector<std::string>& selected);
  void Derive(int calcId, int ordinal, int unitId);

  int Run() { return DoBottleTally(&data); }
  std::string Output() const { return ReadWholeFile(data.OutputPath); }
  // The output's lines (without CR LF) from the first column head on.
  std::vector<std::string> BottleLines() const;
  // Value `column` (11 characters each) of a bottle line after a leading part of `lead`
  // characters.
  static double ValueAt(const std::string& line, std::size_t lead, int column);

  TempHome home;
  RecordingPage page;
  std::atomic<int> stop{0};
  std::atomic<int> answer{ANSWER_NONE};
  SBottleTallyData data;
  std::filesystem::path con;
};

}  // namespace castflow::test
