// The module driven as its clients drive it: created through the class registry by its
// class id, set up through IProcessModule and run on generated raw casts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "framework/core/output_overwrite.h"
#include "framework/core/process_module.h"
#include "framework/module_classes/module_clsids.h"
#include "platform/com/class_registry.h"
#include "platform/ui/ui_application.h"
#include "framework/pages/module_prop_sheet.h"
#include "modules/RawDecode/raw_decode_file_page.h"
#include "tools/rawgen/raw_files.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "tests/rawdecode_module/raw_files.h"
#include "tests/support/answer_script.h"
#include "tests/support/launcher_process.h"
#include "tests/support/temp_home.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScans = 240;  // ten seconds of the generated cast, 24 scans per second

// Holds what a client of the module needs: COM started, a module object from the class registry,
// and two raw casts in an input folder apart from the output folder. Tests call Load first and
// then the module's setters, and finally Run; boxes are announced in boxes_ ahead of the call that
// shows them.
class RawDecodeClassRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestApplication();
    // COM has to be started before CoCreateInstance below and is ended in TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    // As in a launcher without a display: a sheet left waiting for a user closes as by Cancel.
    castflow::ui::SetHeadlessAutoCancel(true);
    void* object = nullptr;
    // The index is the module's own number, the same 6 that GetModuleID returns.
    const HRESULT hr = CoCreateInstance(MODULE_CLSIDS[6], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule, &object);
    ASSERT_EQ(hr, S_OK) << castflow::LastClassErrorDetail();
    // The object arrives with one reference, which this fixture owns and gives back in TearDown.
    module_ = static_cast<IProcessModule*>(object);
    in_ = home_.root() / "cruise" / "raw casts";  // a folder name with a blank
    out_ = home_.root() / "converted";
    fs::create_directories(in_);
    fs::create_directories(out_);
    WriteRawCast(in_ / "cast01.hex", kScans);
    WriteRawCast(in_ / "cast02.hex", kScans);
    // The first cast's configuration serves for both casts.
    con_ = (in_ / "cast01.con").string();
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed assertion, and then the pointer may still
    // be null. The release comes before COM is closed, because the object must not outlive it.
    if (module_ != nullptr) module_->Release();
    CoFreeUnusedLibraries();
    CoUninitialize();
    // The setting is global to the process, so it is put back for the tests that follow.
    castflow::ui::SetHeadlessAutoCancel(false);
  }
  // Loads a setup with the core variables and the instrument configuration of the casts.
  void Load(const std::function<void(CRawDecodePsu&)>& adjust = nullptr) {
    const std::string setup = WriteRawDecodeSetup(home_.root() / "convert.psa", con_, out_.string(), adjust);
    ASSERT_EQ(module_->LoadProgramSetup(setup.c_str(), TRUE), 1);
  }
  // The qualified name is needed: inside the class, a plain OutputNames would find this member and
  // hide the function that takes a folder.
  std::vector<std::string> OutputNames() const { return castflow::test::OutputNames(out_); }

  TempHome home_;
  MessageBoxScript boxes_;
  IProcessModule* module_ = nullptr;
  fs::path in_, out_;
  std::string con_;
};

TEST_F(RawDecodeClassRunTest, AutomaticRunConvertsEveryRawFileToEngineeringValues) {
  Load();
  EXPECT_EQ(module_->GetModuleID(), 6);
  // The configuration is set before the input files because their extensions are judged by the
  // instrument it describes.
  ASSERT_EQ(module_->SetInstrumentPath(con_.c_str()), 1);
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.hex").c_str()), 1);
  ASSERT_EQ(module_->SetOutputDir(out_.c_str()), 1);
  // The addition goes between the name and the extension: cast01.hex becomes cast01_c.cnv.
  module_->SetNameAppend("_c");
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 1);
  EXPECT_TRUE(boxes_.Shown().empty());
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"cast01_c.cnv", "cast02_c.cnv"}));

  for (const char* name : {"cast01_c.cnv", "cast02_c.cnv"}) {
    const std::string path = (out_ / name).string();
    EXPECT_EQ(CnvHeaderValue(path, "nquan"), "6") << "five variables and the flag";
    EXPECT_EQ(CnvHeaderValue(path, "name 0"), "prDM: Pressure, Digiquartz [db]");
    EXPECT_EQ(CnvHeaderValue(path, "nvalues"), std::to_string(kScans));
    const auto rows = CnvRows(path);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kScans));
    // The generator's cast: 1 dbar/s down from the surface; temperature and salinity
    // follow the pressure by its formulas.
    const std::string raw = std::string(name).substr(0, 6) + ".hex";
    // The generator's water depends on the raw file's name, so the name is rebuilt from the
    // output: the first six characters of cast01_c.cnv give cast01.hex.
    const rawgen::CastWater water = rawgen::WaterOfCast(raw);
    // The first row, one in the middle and the last of the 240.
    for (std::size_t i : {std::size_t{0}, std::size_t{100}, std::size_t{239}}) {
      // Row 100 lies at 100 / 24 = 4.17 dbar and row 239 at 9.96. Row 0 would give 0, but the
      // pressure is held at 0.5 or more.
      const double p = std::max(0.5, i / 24.0);
      const double t90 = 4.0 + water.surfaceWarmth * std::exp(-p / water.thermoclineDepth) + 0.05 * std::sin(p / 7.0);
      const double s = 34.6 + water.salinityShift + 0.4 * (1.0 - std::exp(-p / 150.0));
      ASSERT_EQ(rows[i].size(), 6u);
      EXPECT_NEAR(rows[i][0], p, 0.01) << name << " row " << i;
      EXPECT_NEAR(rows[i][1], t90, 0.002) << name << " row " << i;
      // The columns follow the order of the setup's variables, so salinity is column 3; column 2,
      // the conductivity, is not compared here.
      EXPECT_NEAR(rows[i][3], s, 0.002) << name << " row " << i;
      EXPECT_EQ(rows[i][4], static_cast<double>(i + 1)) << "scan count";
    }
  }
}

TEST_F(RawDecodeClassRunTest, InputFilesMustBeRawDataOfTheConfiguredInstrument) {
  // The file exists and matches the pattern, so the refusal comes from its extension and not from
  // an empty match.
  home_.WriteFile("cruise/raw casts/cast01.cnv", "* not raw\r\n*END*\r\n");
  // Without /C the setup's configuration decides what a raw file is.
  Load();
  boxes_.Expect("Command Line Error, '/I' Option",
                "Must terminate the Raw Decode program.\nInput files must use a '.dat' or '.hex' extension.");
  EXPECT_EQ(module_->SetInputFiles((in_ / "*.cnv").c_str()), 0);
  // A setup without a configuration file cannot tell.
  Load([](CRawDecodePsu& s) { s.InstrumentPath = "/nowhere/none.con"; });
  // A second object that never loaded a usable configuration, so nothing from the first load can
  // decide the file type.
  IProcessModule* fresh = nullptr;
  ASSERT_EQ(CoCreateInstance(MODULE_CLSIDS[6], nullptr, CLSCTX_INPROC_SERVER, IID_IProcessModule,
                             reinterpret_cast<void**>(&fresh)),
            S_OK);
  const std::string setup = WriteRawDecodeSetup(home_.root() / "nocon.psa", "/nowhere/none.con", out_.string());
  ASSERT_EQ(fresh->LoadProgramSetup(setup.c_str(), TRUE), 1);
  boxes_.Expect("Cannot Validate Input File Extension",
                "Must terminate the Raw Decode program.\nAn instrument configuration file must be specified.");
  // The same .hex files are accepted in other tests; here they fail only because no configuration
  // can be read.
  EXPECT_EQ(fresh->SetInputFiles((in_ / "*.hex").c_str()), 0);
  // TearDown releases module_ only, so this reference has to be given back here.
  fresh->Release();
}

TEST_F(RawDecodeClassRunTest, WithoutOutputVariablesNothingRuns) {
  Load([](CRawDecodePsu& s) { Empty(s.CalcArray); });
  // The files are still accepted without variables; the empty list is found only when the run
  // starts.
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.hex").c_str()), 1);
  boxes_.Expect("Nothing To Do", "Output variables have not been selected.");
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 0);
  EXPECT_TRUE(OutputNames().empty());
}

TEST_F(RawDecodeClassRunTest, AConfigurationThatCannotSupplyAVariableStopsAnAutomaticRun) {
  // The variable is added to the five core ones, which the configuration can supply. One that it
  // cannot supply is enough to stop the whole run.
  Load([](CRawDecodePsu& s) { AddVariable(s.CalcArray, 67, 0, 3); });  // strain gauge pressure
  ASSERT_EQ(module_->SetInstrumentPath(con_.c_str()), 1);
  ASSERT_EQ(module_->SetInputFiles((in_ / "*.hex").c_str()), 1);
  // Two boxes follow each other: the first names the variable, the second says that the program
  // ends.
  boxes_.ExpectContaining("Output Variables Not Available", "Pressure, Strain Gauge");
  boxes_.ExpectContaining("Raw Decode", "This program must be shutdown.");
  EXPECT_EQ(module_->Run(TRUE, FALSE, FALSE), 0);
  EXPECT_TRUE(OutputNames().empty()) << "no column is dropped without asking";
}

// Runs started from the sheet, where the overwrite questions are asked (automatic runs
// overwrite without asking).
class RawDecodeSheetRunTest : public RawDecodeClassRunTest {
 protected:
  // Loads the setup into a module object of our own, starts a run as the user does, waits
  // for it to end and closes the sheet; the overwrite questions get `answer`.
  std::vector<std::string> RunFromSheet(const std::function<void(CRawDecodePsu&)>& adjust, int answer) {
    // Made directly and not through the registry, since IsProcessing is asked of the concrete
    // class. The object is given back with ExternalRelease below.
    CRawDecode* module = new CRawDecode;
    const std::string setup = WriteRawDecodeSetup(home_.root() / "sheet.psa", con_, out_.string(), adjust);
    EXPECT_EQ(module->LoadProgramSetup(setup.c_str(), TRUE), 1);
    EXPECT_EQ(module->SetInputFiles((in_ / "cast01.hex").c_str()), 1);
    CRawDecodeFilePage* file = nullptr;
    // The hook hands over the file page once the sheet's pages are built, so it must be set before
    // Run; until then the pointer is null.
    rawdecode_module::PagesBuilt::Set([&](CRawDecodeFilePage& f, CRawDecodeDataPage&) { file = &f; });
    std::vector<std::string> asked;
    // Keeps the names that were asked about, in order, and gives the same answer to each question.
    // The handler in place before is kept to be restored.
    OutputOverwriteHandler previous = SetOutputOverwriteHandler([&](std::string& path, HWND, int) {
      asked.push_back(fs::path(path).filename().string());
      return answer;
    });
    // Only registers what to do: the steps are carried out while Run below keeps the sheet open,
    // so this must come first.
    WhenModal([&](QWidget*) {
      file->GetModuleSheet()->ClickButton(IDC_START_PROCESS);
      EXPECT_TRUE(ProcessEventsUntil([&] { return file->GetDlgItemText(IDC_STATUS) == "Processing complete"; }))
          << file->GetDlgItemText(IDC_STATUS);
      // The status text alone does not show that the run is over. Cancel is pressed only after the
      // module and the page have both stopped working.
      EXPECT_TRUE(ProcessEventsUntil([&] { return !module->IsProcessing() && !file->IsBusy(); }));
      file->GetModuleSheet()->PressButton(IDCANCEL);
    });
    // With FALSE as its first argument, Run opens the sheet instead of converting at once.
    module->Run(FALSE, FALSE, FALSE);
    // Both hooks refer to local variables of this function, so they have to be taken out before it
    // returns.
    SetOutputOverwriteHandler(std::move(previous));
    rawdecode_module::PagesBuilt::Set(nullptr);
    module->ExternalRelease();
    return asked;
  }
};

TEST_F(RawDecodeSheetRunTest, DecliningTheBottleFileSkipsTheWholeFile) {
  // Only the bottle file exists beforehand, so it is the only one that can raise a question.
  home_.WriteFile("converted/cast01.ros", "keep me");
  const auto asked = RunFromSheet([](CRawDecodePsu& s) { s.CreateFile.SetValue(2); }, IDC_OVERWRITE_SKIP);
  EXPECT_EQ(asked, (std::vector<std::string>{"cast01.ros"}));
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"cast01.ros"})) << "no .cnv without its bottle file";
  EXPECT_EQ(ReadWholeFile(out_ / "cast01.ros"), "keep me");
}

TEST_F(RawDecodeSheetRunTest, BottleFileOnlyNeverAsksAboutTheConvertedFile) {
  home_.WriteFile("converted/cast01.cnv", "an older conversion");
  WriteWholeFile(in_ / "cast01.bsr", std::string("10, 12\r\n"));
  const auto asked = RunFromSheet(
      [](CRawDecodePsu& s) {
        s.CreateFile.SetValue(1);
        s.ScanRangeSource.SetValue(2);  // the .bsr file
      },
      IDC_OVERWRITE_CANCEL);
  // The answer would have cancelled the run, so an unwanted question would show here and in the
  // missing .ros below.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ReadWholeFile(out_ / "cast01.cnv"), "an older conversion");
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"cast01.cnv", "cast01.ros"}));
}

TEST_F(RawDecodeSheetRunTest, DecliningTheConvertedFileAsksNothingMore) {
  home_.WriteFile("converted/cast01.cnv", "an older conversion");
  const auto asked = RunFromSheet([](CRawDecodePsu& s) { s.CreateFile.SetValue(2); }, IDC_OVERWRITE_SKIP);
  EXPECT_EQ(asked, (std::vector<std::string>{"cast01.cnv"}));
  // No .ros appears either: declining one file of the pair drops the other too.
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"cast01.cnv"}));
  EXPECT_EQ(ReadWholeFile(out_ / "cast01.cnv"), "an older conversion");
}

}  // namespace
}  // namespace castflow::test
