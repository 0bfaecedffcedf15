// ChartViewCmd as a real process without a display: an automatic run writes a picture of
// every cast at the File Setup sizes and ends, also after a run that stopped; a printer
// run without a printer and an output folder that cannot be written say so on standard
// error and end with status 1.
#include <gtest/gtest.h>

#include <QImageReader>

#include <filesystem>
#include <string>
#include <vector>

#include "plot/module/chart_view_module.h"
#include "tests/chartview_output/output_charts.h"
#include "tests/support/launcher_process.h"
#include "tests/support/sample_cast_folders.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

class ChartViewLauncherTest : public SampleCastFolders {
 protected:
  void SetUp() override { MakeFolders("plots", 3); }

  // With `lastProcessed`, the setup as a run over the three casts that stopped at that file left it.
  std::string WriteSetup(int outputType, int lastProcessed = 0) {
    CChartView writer;
    CChartViewPsu& setup = writer.Setup();
    if (lastProcessed > 0) {
      setup.InputDir = in_.string();
      for (const char* name : {"cast01.cnv", "cast02.cnv", "cast03.cnv"}) setup.InputFileArray.Add(name);
      setup.LastProcessed = lastProcessed;
    }
    setup.OutputType.value = outputType;
    setup.JpegSetup.OutputWidth = setup.BitmapSetup.OutputWidth = 500;
    setup.JpegSetup.OutputHeight = setup.BitmapSetup.OutputHeight = 400;
    setup.MetafileSetup.OutputWidth = 160;
    setup.MetafileSetup.OutputHeight = 120;
    const std::string path = (home_.root() / "plots.psa").string();
    EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
    return path;
  }

  ProcessResult Run(const std::string& setup, const fs::path& out) {
    return RunProgram("ChartViewCmd", {"/P" + setup, "/I" + (in_ / "*.cnv").string(), "/O" + out.string(), "/A_p", "/S"},
                      work_);
  }
};

TEST_F(ChartViewLauncherTest, AutomaticRunWritesEveryPicture) {
  struct Case {
    int type;
    const char* extension;
  };
  for (const Case& c : {Case{OUTPUT_TYPE_JPEG, "jpg"}, Case{OUTPUT_TYPE_BITMAP, "bmp"}, Case{OUTPUT_TYPE_METAFILE, "wmf"}}) {
    SCOPED_TRACE(c.extension);
    for (const auto& entry : fs::directory_iterator(out_)) fs::remove(entry.path());
    const std::string before = ReadWholeFile(in_ / "cast01.cnv");
    const ProcessResult run = Run(WriteSetup(c.type), out_);
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::string ext = c.extension;
    EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_p." + ext, "cast02_p." + ext, "cast03_p." + ext}));
    const fs::path first = out_ / ("cast01_p." + ext);
    if (c.type == OUTPUT_TYPE_METAFILE) {
      const auto walked = plot::test::CheckMetafile(ReadWholeFile(first), home_.root());
      EXPECT_EQ(walked.right - walked.left, 16000);
      EXPECT_EQ(walked.bottom - walked.top, 12000);
    } else {
      EXPECT_EQ(QImageReader(QString::fromStdString(first.string())).size(), QSize(500, 400));
    }
    EXPECT_EQ(ReadWholeFile(in_ / "cast01.cnv"), before);
  }
}

TEST_F(ChartViewLauncherTest, AnAutomaticRunAfterOneThatStoppedStaysAutomatic) {
  // The stopped run wrote no picture: this one plots every cast, without asking.
  const ProcessResult run = Run(WriteSetup(OUTPUT_TYPE_JPEG, 1), out_);
  EXPECT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(OutputNames(out_), (std::vector<std::string>{"cast01_p.jpg", "cast02_p.jpg", "cast03_p.jpg"}));
}

TEST_F(ChartViewLauncherTest, PrinterRunWithoutAPrinter) {
  const ProcessResult run = Run(WriteSetup(OUTPUT_TYPE_PRINTER), out_);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Print Error: No printer is available."), std::string::npos) << run.errors;
}

TEST_F(ChartViewLauncherTest, UnwritableOutputFolder) {
  const fs::path blocked = home_.root() / "blocked";
  fs::create_directories(blocked);
  // A folder where each picture's name is taken by a folder: no picture can be written.
  for (const char* name : {"cast01_p.jpg", "cast02_p.jpg", "cast03_p.jpg"}) fs::create_directories(blocked / name / "x");
  const ProcessResult run = Run(WriteSetup(OUTPUT_TYPE_JPEG), blocked);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("Output File Error: " + (blocked / "cast01_p.jpg").string() + " could not be written."),
            std::string::npos)
      << run.errors;
  EXPECT_TRUE(fs::is_directory(blocked / "cast01_p.jpg"));
}

}  // namespace
}  // namespace castflow::test
