// Runs DoLayerMean on generated files in a temporary directory and reads the result back.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/CnvFile/cnv_header.h"
#include "engines/CnvFile/cnv_row_helpers.h"
#include "engines/LayerMeanCore/layer_mean.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

class LayerMeanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.stop = &stop;
    data.answer = &answer;
    data.page = &page;
    data.OutputPath = (home.root() / "out.cnv").string();
  }

  // Writes the input file and points the record at it.
  std::filesystem::path WriteInput(const CnvContent& content, const std::string& name = "in.cnv") {
    auto path = home.WriteFile(name, CnvText(content));
    data.InputPath = path.string();
    return path;
  }

  int Run() { return DoLayerMean(&data); }

  // The rows of a .cnv written by the engine, read back with its header.
  std::vector<std::vector<double>> OutputRows(CnvHeader* header_out = nullptr) {
    CnvInput in;
    EXPECT_TRUE(in.Open(data.OutputPath));
    CnvHeader header;
    std::string error;
    EXPECT_TRUE(ReadCnvHeader(in, &header, &error)) << error;
    std::vector<std::vector<double>> rows;
    std::vector<double> values(static_cast<std::size_t>(header.nquan));
    while (GetValues(values.data(), header.variables.data(), header.nquan,
                     header.binary ? CNV_BINARY_ROWS : CNV_TEXT_ROWS, in) == 1)
      rows.push_back(values);
    if (header_out != nullptr) *header_out = header;
    return rows;
  }

  // Files left in the test directory, by name.
  std::vector<std::string> FilesInRoot() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(home.root()))
      if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempHome home;
  RecordingPage page;
  std::atomic<int> stop{0};
  std::atomic<int> answer{ANSWER_NONE};
  SLayerMeanData data;
};

// Rows of (pressure, temperature, flag).
inline std::vector<std::vector<double>> Scans(std::initializer_list<std::pair<double, double>> pt) {
  std::vector<std::vector<double>> rows;
  for (auto [p, t] : pt) rows.push_back({p, t, 0.0});
  return rows;
}

}  // namespace castflow::test
