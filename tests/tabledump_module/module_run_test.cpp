// Runs from the sheet: the files each input gives, and a declined overwrite that skips
// the whole input file.
#include "framework/core/output_overwrite.h"
#include "modules/TableDump/table_dump_data_page.h"
#include "modules/TableDump/table_dump_file_page.h"
#include "modules/TableDump/table_dump_module.h"
#include "tests/support/launcher_process.h"
#include "tests/support_ui/module_pages_fixture.h"
#include "tests/tabledump_module/small_cast.h"

namespace castflow::test {
namespace {

using TableDumpPages = ModulePagesTest<CTableDump, CTableDumpFilePage, CTableDumpDataPage,
                                       &tabledump_module::PagesBuilt::Set>;

// TEST_F takes the suite name from the class, so this empty subclass supplies one while the page
// fixture does the work.
class TableDumpRunTest : public TableDumpPages {};

TEST_F(TableDumpRunTest, OutputNamesComeFromTheStemOfTheOutputFileOrInput) {
  const std::string in = Dir("in");
  const std::string out = Dir("out");
  WriteCnv("in/cast1.cnv", SmallCast());
  WriteCnv("in/cast2.cnv", SmallCast());
  // The output file proposed for one input, with its extension: cast1.hdr, cast1.asc.
  WriteSetup("in/dump.psa", in, {"cast1.cnv"}, out, [](CTableDumpPsu& s) { s.OutputFile = "cast1.hdr"; });
  RunToTheEnd();
  EXPECT_EQ(OutputNames(out), (std::vector<std::string>{"cast1.asc", "cast1.hdr"}));
  // Three fields of 11 characters and CR LF make the 35 bytes of the first row.
  EXPECT_EQ(ReadWholeFile(out + "/cast1.asc").substr(0, 35), "      1.000     1.0000 0.0000e+00\r\n");

  // Two inputs with a name append.
  std::filesystem::remove_all(out);
  // The folder starts empty again, so the first run's cast1 files can't mix with the new names.
  Dir("out");
  WriteSetup("in/dump.psa", in, {"cast1.cnv", "cast2.cnv"}, out, [](CTableDumpPsu& s) { s.NameAppend = "_t"; });
  RunToTheEnd();
  EXPECT_EQ(OutputNames(out), (std::vector<std::string>{"cast1_t.asc", "cast1_t.hdr", "cast2_t.asc", "cast2_t.hdr"}));
}

TEST_F(TableDumpRunTest, ADeclinedHeaderFileSkipsTheWholeInputFile) {
  const std::string in = Dir("in");
  const std::string out = Dir("out");
  WriteCnv("in/a.cnv", SmallCast());
  WriteCnv("in/b.cnv", SmallCast());
  // Only the header file is there beforehand. Nothing stands in the way of a.asc, so its absence
  // at the end shows that the skip covers the whole input.
  home_.WriteFile("out/a.hdr", "keep me");
  WriteSetup("in/dump.psa", in, {"a.cnv", "b.cnv"}, out);
  std::vector<std::string> asked;
  OutputOverwriteHandler previous = SetOutputOverwriteHandler([&](std::string& path, HWND, int) {
    asked.push_back(OutputOverwriteQuestion(path));
    return IDC_OVERWRITE_SKIP;
  });
  RunToTheEnd();
  // The handler refers to the local asked, so the previous one has to be back before the test
  // returns.
  SetOutputOverwriteHandler(std::move(previous));
  EXPECT_EQ(asked, (std::vector<std::string>{"Is it OK to overwrite a.hdr?"}));
  EXPECT_EQ(ReadWholeFile(out + "/a.hdr"), "keep me");
  EXPECT_EQ(OutputNames(out), (std::vector<std::string>{"a.hdr", "b.asc", "b.hdr"}));
}

}  // namespace
}  // namespace castflow::test
