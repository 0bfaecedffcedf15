// The rawgen command as a process: it writes a raw file and its configuration, and
// refuses a command line it does not understand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "engines/RawDecodeCore/raw_header.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

int RunRawgen(const std::string& arguments) {
  const std::string command = std::string("\"") + std::getenv("CASTFLOW_BIN") + "/rawgen\" " + arguments + " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RawgenCommand, WritesCastsSamplesAndConfigurations) {
  test::TempHome home;
  const std::filesystem::path dir = home.root();
  ASSERT_EQ(RunRawgen("cast '" + (dir / "cast.hex").string() + "' --scans 50"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "cast.con"));
  RawHeader header;
  ASSERT_TRUE(ReadRawHeader((dir / "cast.hex").string(), &header));
  EXPECT_TRUE(header.hasEnd);
  EXPECT_EQ(header.lines.front().rfind("* Tidewell TDW 69", 0), 0u);

  ASSERT_EQ(RunRawgen("sample 139 '" + (dir / "p.hex").string() + "' '" + (dir / "p139.con").string() + "' --scans 5"),
            0);
  EXPECT_TRUE(std::filesystem::exists(dir / "p139.con"));
  ASSERT_EQ(RunRawgen("con 2502 '" + (dir / "tsg.con").string() + "'"), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "tsg.con"));

  EXPECT_EQ(RunRawgen("--help"), 0);
  EXPECT_EQ(RunRawgen("-h"), 0);
  EXPECT_EQ(RunRawgen(""), 2);
  EXPECT_EQ(RunRawgen("cast x.hex --scans -3"), 2);
  EXPECT_EQ(RunRawgen("con 4242 '" + (dir / "none.con").string() + "'"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.con"));
  EXPECT_EQ(RunRawgen("cast '" + (dir / "missing" / "x.hex").string() + "'"), 1);
}

// Casts of different names differ (stations of one cruise); the same name gives the same
// bytes, in any folder.
TEST(RawgenCommand, CastsOfDifferentNamesDifferAndOneNameGivesTheSameBytes) {
  test::TempHome home;
  const std::filesystem::path dir = home.root();
  std::filesystem::create_directories(dir / "again");
  for (const char* path : {"stn01.hex", "stn02.hex", "again/stn01.hex"}) {
    ASSERT_EQ(RunRawgen("cast '" + (dir / path).string() + "' --scans 600"), 0) << path;
  }
  const std::string first = test::ReadWholeFile(dir / "stn01.hex");
  EXPECT_NE(test::ReadWholeFile(dir / "stn02.hex"), first);
  EXPECT_EQ(test::ReadWholeFile(dir / "again" / "stn01.hex"), first);
}

}  // namespace
}  // namespace castflow
