// The plotting module driven as its clients drive it: created through the class registry
// by its class id, set up through IProcessModule and run in batch mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/process_module.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/class_registry.h"
#include "platform/ui/ui_application.h"
#include "plot/module/chart_view_module.h"
#include "tests/support/answer_script.h"
#include "tests/support/temp_home.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// Creates the module by class id and holds it through the interface pointer alone, so the test
// depends on the registry and on IProcessModule rather than on the concrete class.
class ChartViewClassRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    castflow::ui::SetHeadlessAutoCancel(true);
    void* object = nullptr;
    const HRESULT hr = CoCreateInstance(MODULE_CLSIDS[13], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule, &object);
    ASSERT_EQ(hr, S_OK) << castflow::LastClassErrorDetail();
    module_ = static_cast<IProcessModule*>(object);
    in_ = home_.root() / "casts";
    fs::create_directories(in_);
  }
  void TearDown() override {
    // Google Test calls TearDown even when an assertion in SetUp failed, so the pointer may still
    // be null. The module is released before COM is shut down, because no object may be used after
    // that.
    if (module_ != nullptr) module_->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
    // The setting is global and would otherwise carry over into later tests.
    castflow::ui::SetHeadlessAutoCancel(false);
  }
  void WriteCast(const std::string& name, int station) {
    sample::CastOptions options;
    options.station = station;
    options.max_pressure = 30.0;
    std::string error;
    ASSERT_TRUE(sample::WriteSampleCast((in_ / name).string(), options, &error)) << error;
  }

  TempHome home_;
  MessageBoxScript boxes_;
  IProcessModule* module_ = nullptr;
  fs::path in_;
};

TEST_F(ChartViewClassRunTest, BatchRunStopsAtAFileThatCannotBeReadWithoutAsking) {
  WriteCast("cast01.cnv", 1);
  WriteCast("cast02.cnv", 2);
  WriteCast("cast03.cnv", 3);
  // The second cast's header claims five scans: its header reads, but the run's scans to
  // skip at the start leave none of it.
  std::ifstream in(in_ / "cast02.cnv", std::ios::binary);
  // The cast is read and written in binary mode so that its carriage returns survive; the
  // replacement below uses one to find the end of the header line.
  std::stringstream text;
  text << in.rdbuf();
  // Closed before the same file is opened again for writing.
  in.close();
  std::string content = text.str();
  const std::size_t at = content.find("# nvalues = ");
  ASSERT_NE(at, std::string::npos);
  // Replaces the text up to the carriage return but not the return itself, so the line keeps its
  // ending.
  content.replace(at, content.find('\r', at) - at, "# nvalues = 5");
  std::ofstream(in_ / "cast02.cnv", std::ios::binary) << content;

  CChartView writer;
  // Skipping 20 scans is more than the 5 that cast02.cnv claims, which triggers the refusal. The
  // setup lists no inputs; they come from the wildcard given to SetInputFiles.
  writer.Setup().SkipAtStart = 20;
  const std::string setup = (home_.root() / "plots.psa").string();
  ASSERT_TRUE(writer.WritePsaFile(setup.c_str()));
  EXPECT_EQ(module_->GetModuleID(), 13);
  ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 1);
  boxes_.Expect("Process Error", "'Scans to skip at start' is greater than the number of scans in cast02.cnv.");
  // The wildcard matches three casts, but the run reports failure with 0 and a last processed
  // value of 1. The single expected box is the error itself, with no question whether to go on.
  EXPECT_EQ(module_->Run(TRUE, FALSE, TRUE), 0);
  EXPECT_EQ(module_->GetLastProcessed(), 1);
}

}  // namespace
}  // namespace castflow::test
