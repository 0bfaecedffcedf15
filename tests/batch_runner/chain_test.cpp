// A real processing chain in a batch file: the generated raw cast converted by the raw data
// converter and bin-averaged, run headless, gives the files the two launchers give.
#include <sstream>

#include "tests/batch_runner/batch_fixture.h"
#include "tests/support/psa_text.h"
#include "tools/sample_cast/sample_cast.h"

namespace castflow::test {
namespace {

namespace fs = std::filesystem;

// The conversion setup of the sample run (scan count, pressure, depth, temperature,
// conductivity, salinity and oxygen as ASCII rows, and a bottle file from the bottle log)
// with this test's folders.
std::string ConversionSetup(const fs::path& rawDir, const fs::path& outDir) {
  std::string text = ReadWholeFile(SAMPLE_CONVERSION_SETUP);
  for (const auto& [placeholder, value] : {std::pair<std::string, std::string>{"@RAW@", rawDir.string()},
                                           {"@CONVERTED@", outDir.string()}}) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
      text.replace(at, placeholder.size(), value);
  }
  return text;
}

// The file without its processing-date lines, which hold the time of the run.
std::string WithoutRunDates(const fs::path& file) {
  std::istringstream in(ReadWholeFile(file));
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find("_date = ") == std::string::npos) kept += line + "\n";
  return kept;
}

TEST_F(BatchFixture, RawCastConvertedAndAveragedByABatchFileMatchesTheLaunchers) {
  const fs::path raw = home_.root() / "raw";
  const fs::path setup = home_.root() / "setup";
  const fs::path converted = home_.root() / "converted";
  const fs::path averaged = home_.root() / "averaged";
  for (const fs::path& dir : {raw, setup, converted, averaged}) fs::create_directories(dir);
  ASSERT_EQ(
      RunProgram("rawgen", {"cast", (raw / "cast01.hex").string(), "--scans", "2400", "--bottles", "2"}, work_).exit_code,
      0);
  const std::string convertSetup = home_.WriteFile("setup/RawDecode.psa", ConversionSetup(raw, converted)).string();
  RunProgram("LayerMeanCmd", {}, setup);  // the default averaging setup, LayerMean.psa
  const std::string averageSetup = (setup / "LayerMean.psa").string();
  ASSERT_TRUE(fs::exists(averageSetup));

  const std::string convertOptions = "/P" + convertSetup + " /C" + (raw / "cast01.con").string() + " /I" +
                                     (raw / "*.hex").string() + " /O" + converted.string();
  const std::string averageOptions = "/P" + averageSetup + " /I" + (converted / "*.cnv").string() + " /O" + averaged.string();

  // By hand: the two launchers, one after the other.
  const auto split = [](const std::string& options) {
    std::vector<std::string> args;
    std::istringstream in(options);
    for (std::string arg; in >> arg;) args.push_back(arg);
    args.push_back("/S");
    return args;
  };
  ASSERT_EQ(RunProgram("RawDecodeCmd", split(convertOptions), work_).exit_code, 0);
  ASSERT_EQ(RunProgram("LayerMeanCmd", split(averageOptions), work_).exit_code, 0);
  const std::string byHandConverted = WithoutRunDates(converted / "cast01.cnv");
  const std::string byHandAveraged = WithoutRunDates(averaged / "cast01.cnv");
  fs::remove(converted / "cast01.cnv");
  fs::remove(averaged / "cast01.cnv");

  const std::string batch = WriteBatch("@ convert the cast, then average it into 1 dbar bins\nRawDecode " +
                                       convertOptions + "\nLayerMean " + averageOptions + "\n");
  const ProcessResult run = RunRunner({batch});
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(WithoutRunDates(converted / "cast01.cnv"), byHandConverted);
  EXPECT_EQ(WithoutRunDates(averaged / "cast01.cnv"), byHandAveraged);
  EXPECT_GT(byHandAveraged.size(), 1000u);
}

// One cast whose variables differ from the others: the module line processes the others,
// names it on standard error and goes on; the run does not end as a success.
TEST_F(BatchFixture, OneOddFileInAModuleLineLeavesOnlyThatFileOut) {
  const fs::path in = home_.root() / "cruise 1" / "in";
  const fs::path out = home_.root() / "cruise 1" / "out";
  for (const fs::path& dir : {in, out}) fs::create_directories(dir);
  for (int station = 1; station <= 3; ++station) {
    sample::CastOptions options;
    options.station = station;
    options.max_pressure = 20.0;
    std::string error;
    ASSERT_TRUE(sample::WriteSampleCast((in / ("cast0" + std::to_string(station) + ".cnv")).string(), options, &error));
  }
  ReplaceInFile(in / "cast02.cnv", "t090C", "t190C");
  RunProgram("LayerMeanCmd", {}, out);  // the default averaging setup, LayerMean.psa
  const std::string batch =
      WriteBatch("LayerMean /P%1/out/LayerMean.psa /I%1/in/*.cnv /O%1/out\necho after > after.txt\n");
  const ProcessResult run = RunRunner({batch, (home_.root() / "cruise 1").string()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.errors.find("as the first input file, cast01.cnv, and will not be included on the list:\n\ncast02.cnv\n"
                            "\nDo you want to accept the edited list?\nAnswer taken: Yes\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(OutputNames(out), (std::vector<std::string>{"LayerMean.psa", "cast01.cnv", "cast03.cnv"}));
  EXPECT_TRUE(WorkFileExists("after.txt")) << "the run went on behind the line";
  EXPECT_EQ(StoredResumePoint(), "run completed|0|0");
}

}  // namespace
}  // namespace castflow::test
