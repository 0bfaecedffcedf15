// Runs an engine on generated .cnv files in a temporary directory and reads the result
// back. TData is the engine's record; the fixture fills its head (stop flag, answer
// slot, recording page, output path).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/cnv/cnv_header.h"
#include "framework/cnv/cnv_row_helpers.h"
#include "platform/equation/bad_value.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {

// A column against the values wanted: bad values must be bad, others within `tolerance`.
inline void ExpectValues(const std::vector<double>& got, const std::vector<double>& want, double tolerance = 1e-4) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("scan " + std::to_string(i));
    if (IsBadValue(want[i]))
      EXPECT_TRUE(IsBadValue(got[i])) << got[i];
    else
      EXPECT_NEAR(got[i], want[i], tolerance);
  }
}

template <class TData>
class EngineTest : public ::testing::Test {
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

  // The rows of a .cnv written by the engine (by default its output), with its header.
  std::vector<std::vector<double>> OutputRows(CnvHeader* header_out = nullptr, std::string path = {}) {
    CnvInput in;
    EXPECT_TRUE(in.Open(path.empty() ? data.OutputPath : path));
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

  // One column of the output rows.
  std::vector<double> OutputColumn(int column) {
    std::vector<double> values;
    for (const auto& row : OutputRows()) values.push_back(row[static_cast<std::size_t>(column)]);
    return values;
  }

  // The run's result was 0 after exactly one error text, `error` ("<in>" standing for
  // the input path), and nothing but the input is left.
  void ExpectRefused(int result, std::string error) {
    EXPECT_EQ(result, 0);
    ASSERT_EQ(page.errors.size(), 1u);
    EXPECT_EQ(page.errors[0], NamingInput(error));
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{std::filesystem::path(data.InputPath).filename().string()});
  }

  // Runs the engine (`run`) onto its input twice with the run's commit watcher in the
  // record: refusing, as a run whose record cannot note the commit does, the engine fails
  // and leaves the input as it was; agreeing, the output replaces the input. Both times the
  // watcher is shown the commit over the input, with the identity the output will have.
  void ExpectInPlaceOutputOnlyWhenTheWatcherAgrees(const std::function<int()>& run) {
    namespace fs = std::filesystem;
    const std::string before = ReadWholeFile(data.InputPath);
    data.OutputPath = data.InputPath;
    std::vector<CommitNotice> notices;
    bool agree = false;
    data.CommitWatch = [&](const CommitNotice& notice) {
      notices.push_back(notice);
      return agree;
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(ReadWholeFile(data.InputPath), before);
    EXPECT_EQ(FilesInRoot(), std::vector<std::string>{fs::path(data.InputPath).filename().string()});
    agree = true;
    EXPECT_EQ(run(), 1);
    data.CommitWatch = nullptr;
    EXPECT_NE(ReadWholeFile(data.InputPath), before);
    ASSERT_EQ(notices.size(), 2u);
    for (const CommitNotice& notice : notices) {
      ASSERT_EQ(notice.files.size(), 1u);
      EXPECT_TRUE(notice.files[0].replaces_input);
      EXPECT_EQ(fs::path(notice.files[0].target), fs::canonical(data.InputPath));
    }
    EXPECT_EQ(notices[1].files[0].size, static_cast<off_t>(fs::file_size(data.InputPath)));
  }

  // The page stops the run at the first progress message it gets.
  void StopAtFirstProgress() {
    page.on_message = [this](UINT message) {
      if (message == WM_PROGRESS_POS) stop = 1;
    };
  }

  // An expected engine message with "<in>" standing for the input path: the message as
  // the engine words it for this record's input.
  std::string NamingInput(std::string message) const {
    if (auto at = message.find("<in>"); at != std::string::npos) message.replace(at, 4, data.InputPath);
    return message;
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
  TData data;
};

}  // namespace castflow::test
