// Output and picture file names of the plot setup.
#include <gtest/gtest.h>

#include "plot/setup/chart_view_psu.h"

namespace castflow::test {
namespace {

// The base name comes from OutputFile when it is set, otherwise from the input file without its
// last extension. NameAppend follows, then the extension of the output type; the printer type adds
// none.
TEST(OutputNamesTest, NamesFollowOutputFileInputNameAndAppend) {
  struct Case {
    const char* outputDir;
    const char* outputFile;
    const char* input;
    const char* append;
    int type;
    const char* expected;
  };
  // A picture extension in OutputFile gives way to the one of the type, in any letter case, but
  // "stn12.down" keeps its ".down" and becomes "stn12.down.jpg". A dot in the directory name is
  // not taken for an extension, and a trailing slash is not doubled.
  const Case cases[] = {
      {"/out", "", "cast01.cnv", "_p", OUTPUT_TYPE_JPEG, "/out/cast01_p.jpg"},
      {"/out", "", "cast01.cnv", "", OUTPUT_TYPE_PRINTER, "/out/cast01"},
      {"/out", "plot.wmf", "cast01.cnv", "_p", OUTPUT_TYPE_JPEG, "/out/plot_p.jpg"},
      {"/out", "plot.WMF", "cast01.cnv", "", OUTPUT_TYPE_METAFILE, "/out/plot.wmf"},
      {"/out.d", "plot", "cast01.cnv", "_p", OUTPUT_TYPE_BITMAP, "/out.d/plot_p.bmp"},
      {"/out", "stn12.down", "cast01.cnv", "", OUTPUT_TYPE_JPEG, "/out/stn12.down.jpg"},
      {"/out", "", "stn12.down.cnv", "", OUTPUT_TYPE_JPEG, "/out/stn12.down.jpg"},
      {"/out/", "", "noext", "_x", OUTPUT_TYPE_METAFILE, "/out/noext_x.wmf"},
  };
  for (const Case& c : cases) {
    CChartViewPsu setup;
    setup.OutputDir = c.outputDir;
    setup.OutputFile = c.outputFile;
    setup.NameAppend = c.append;
    setup.InputFileArray.Add(c.input);
    EXPECT_EQ(setup.BuildOutputFileName(0, c.type), c.expected) << c.outputFile << " " << c.input;
  }
}

// Replacing whatever follows the last dot would turn both stn12 casts into stn12.jpg, and the
// second picture would overwrite the first.
TEST(OutputNamesTest, PictureNamesAppendTheExtensionSoCastsDoNotCollide) {
  CChartViewPsu setup;
  setup.OutputDir = "/out";
  setup.InputFileArray.Add("stn12.down.cnv");
  setup.InputFileArray.Add("stn12.up.cnv");
  setup.InputFileArray.Add("cast01.cnv");
  EXPECT_EQ(setup.BuildPictureFileName(0, "jpg"), "/out/stn12.down.jpg");
  EXPECT_EQ(setup.BuildPictureFileName(1, "jpg"), "/out/stn12.up.jpg");
  setup.NameAppend = "_p";
  EXPECT_EQ(setup.BuildPictureFileName(2, "jpg"), "/out/cast01_p.jpg");
  setup.OutputFile = "plot.wmf";
  EXPECT_EQ(setup.BuildPictureFileName(2, "jpg"), "/out/plot_p.jpg");
}

}  // namespace
}  // namespace castflow::test
