// The module driven as its clients drive it: created through the class registry by its
// class id, set up through IProcessModule and run; and runs started from its sheet.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/core/output_overwrite.h"
#include "framework/core/process_module.h"
#include "framework/module_classes/module_clsids.h"
#include "modules/LayerMean/layer_mean_data_page.h"
#include "modules/LayerMean/layer_mean_file_page.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "platform/com/class_registry.h"
#include "platform/ui/ui_application.h"
#include "tests/layermean_module/cnv_files.h"
#include "tests/support/cnv_read.h"
#include "tests/support_ui/module_pages_fixture.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

// Holds one reference to a module obtained through CoCreateInstance instead of by new, so it must
// be given back with Release and not deleted.
class LayerMeanClassRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SUCCEEDED also accepts S_FALSE, the result when COM is already initialised on this thread.
    // Either success needs its own CoUninitialize, which TearDown makes.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // As in a launcher without a display: a sheet left waiting for a user closes as by Cancel.
    castflow::ui::SetHeadlessAutoCancel(true);
    void* object = nullptr;
    const HRESULT hr =
        CoCreateInstance(MODULE_CLSIDS[3], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule, &object);
    // On failure this leaves SetUp before the cast, so module_ stays null. GoogleTest still calls
    // TearDown then, which is why the pointer is tested there.
    ASSERT_EQ(hr, S_OK) << castflow::LastClassErrorDetail();
    module_ = static_cast<IProcessModule*>(object);
    in_ = home_.root() / "cruise" / "raw casts";  // a folder name with a blank
    out_ = home_.root() / "averaged";
    std::filesystem::create_directories(in_);
    std::filesystem::create_directories(out_);
  }
  void TearDown() override {
    // The reference goes first, since a server with a live object cannot be unloaded as unused,
    // and COM is closed last because both earlier steps need it.
    if (module_ != nullptr) module_->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
    castflow::ui::SetHeadlessAutoCancel(false);
  }
  void WriteCast(const std::string& name, int station) {
    sample::CastOptions options;
    options.station = station;
    options.max_pressure = 30.0;
    std::string error;
    ASSERT_TRUE(sample::WriteSampleCast((in_ / name).string(), options, &error)) << error;
  }
  // A setup file of the module with this data setup.
  std::string WriteSetup(const std::function<void(CLayerMeanPsu&)>& adjust) {
    // A second module object writes the file, so the module under test can learn these settings
    // only by loading it. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    CLayerMean writer;
    adjust(writer.Setup());
    const std::string path = (home_.root() / "bins.psa").string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  TempHome home_;
  MessageBoxScript boxes_;
  IProcessModule* module_ = nullptr;
  std::filesystem::path in_, out_;
};

TEST_F(LayerMeanClassRunTest, AutomaticRunAveragesEveryFileIntoPressureBins) {
  WriteCast("cast01.cnv", 1);
  WriteCast("cast02.cnv", 2);
  const std::string setup = WriteSetup([](CLayerMeanPsu& s) {
    s.BinSize = 2.0;
    s.IncludeNumberScans = 1;
    s.CastToProcess.SetValue(CAST_DOWN);
  });
  EXPECT_EQ(module_->GetModuleID(), 3);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  // The pattern is handed over unexpanded, so the module itself has to find both casts, in a
  // folder whose name holds a blank.
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
  ASSERT_EQ(module_->SetOutputDir(out_.c_str()), 1);
  module_->SetNameAppend("_bin");
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 1);
  // After a run that got through both files the count reads 0, not 2.
  EXPECT_EQ(module_->GetLastProcessed(), 0);

  for (const char* name : {"cast01_bin.cnv", "cast02_bin.cnv"}) {
    const std::string path = (out_ / name).string();
    ASSERT_TRUE(std::filesystem::exists(path)) << name;
    EXPECT_EQ(CnvHeaderValue(path, "layermean_binsize"), "2") << name;
    EXPECT_EQ(CnvHeaderValue(path, "interval"), "decibars: 2") << name;
    EXPECT_EQ(CnvHeaderValue(path, "name 7"), "nbin: number of scans per bin") << name;
    // Downcast bins of 2 dbar at their centres, one row per bin, deepening.
    const std::vector<std::vector<double>> rows = CnvRows(path);
    // The loop below starts at the second row, so a table of no rows or one row would pass it
    // unchecked. Casts of 30 dbar in bins of 2 dbar leave room for about 15 rows.
    ASSERT_GE(rows.size(), 10u) << name;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].size(), 9u);
      // The difference is signed: rows in upcast order would give -2 and fail. The tolerance
      // allows for rounding in the printed numbers.
      EXPECT_NEAR(rows[i][2] - rows[i - 1][2], 2.0, 1e-3) << name << " row " << i;
      EXPECT_GT(rows[i][7], 0.0) << "scans in the bin, before the flag";
    }
    EXPECT_EQ(CnvHeaderValue(path, "nvalues"), std::to_string(rows.size())) << name;
  }
}

TEST_F(LayerMeanClassRunTest, EngineFailureIsReportedAndTheRunStops) {
  // No flag column: the engine refuses the file with its message.
  std::ofstream(in_ / "noflag.cnv", std::ios::binary)
      << "* cast\r\n# nquan = 1\r\n# nvalues = 2\r\n# units = specified\r\n# name 0 = prDM: p\r\n"
         "# interval = seconds: 1\r\n# start_time = Dec 16 2026 10:00:00\r\n# bad_flag = -9.990e-29\r\n"
         "# file_type = ascii\r\n*END*\r\n      1.000\r\n      2.000\r\n";
  const std::string setup = WriteSetup([](CLayerMeanPsu&) {});
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
  ASSERT_EQ(module_->SetOutputDir(out_.c_str()), 1);
  // The box has to name the file that failed, and Run then reports the failure to its caller by
  // returning 0.
  boxes_.ExpectContaining("Application Error", "Cannot finish processing noflag.cnv.");
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 0);
  EXPECT_FALSE(std::filesystem::exists(out_ / "noflag.cnv"));
  EXPECT_TRUE(std::filesystem::is_empty(out_)) << "no temporary file left";
}

using LayerMeanPages = ModulePagesTest<CLayerMean, CLayerMeanFilePage, CLayerMeanDataPage,
                                       &layermean_module::PagesBuilt::Set>;

class LayerMeanSheetRunTest : public LayerMeanPages {};

TEST_F(LayerMeanSheetRunTest, SkippingAnExistingOutputCallsNoEngineAndTheRunGoesOn) {
  const std::string in = Dir("in");
  const std::string out = Dir("out");
  WriteCnv("in/a.cnv", SmallCnvText(ShortCast()));
  WriteCnv("in/b.cnv", SmallCnvText(ShortCast()));
  home_.WriteFile("out/a.cnv", "keep me");
  WriteSetup("in/bins.psa", in, {"a.cnv", "b.cnv"}, out);
  std::vector<std::string> asked;
  // The handler stands in for the user: it records the question with the count it was given and
  // answers Skip.
  OutputOverwriteHandler previous = SetOutputOverwriteHandler([&](std::string& path, HWND, int count) {
    asked.push_back(OutputOverwriteQuestion(path) + " of " + std::to_string(count));
    return IDC_OVERWRITE_SKIP;
  });
  RunToTheEnd();
  // The handler refers to the local list asked, so the previous one is put back before that list
  // goes out of scope.
  SetOutputOverwriteHandler(std::move(previous));
  // One question for two inputs: b.cnv has no earlier output and is written without asking, while
  // the count still covers both files.
  EXPECT_EQ(asked, (std::vector<std::string>{"Is it OK to overwrite a.cnv? of 2"}));
  EXPECT_EQ(ReadWholeFile(out + "/a.cnv"), "keep me");
  EXPECT_EQ(CnvHeaderValue(out + "/b.cnv", "layermean_bintype"), "decibars");
}

}  // namespace
}  // namespace castflow::test
