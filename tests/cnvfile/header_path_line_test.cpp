// Header lines that name files stay within the line limit of every header reader, with
// the file names whole where the limit allows.
#include <gtest/gtest.h>

#include <string>

#include "engines/CnvFile/header_path_line.h"

namespace castflow {
namespace {

TEST(PathHeaderLine, ShortLinesAreKeyPathsAndTail) {
  EXPECT_EQ(PathHeaderLine("# rawdecode_in = ", {"/data/cast.hex", "/data/cast.con"}, " "),
            "# rawdecode_in = /data/cast.hex /data/cast.con ");
  EXPECT_EQ(PathHeaderLine("# layermean_in = ", {"cast.cnv"}), "# layermean_in = cast.cnv");
}

TEST(PathHeaderLine, LongFoldersAreShortenedFromTheirFrontAndNamesKeptWhole) {
  const std::string deep = "/" + std::string(130, 'a') + "/" + std::string(134, 'b') + "/";  // 266 characters
  const std::string raw = deep + "cast01.hex", con = deep + "cast01.con";
  const std::string line = PathHeaderLine("# rawdecode_in = ", {raw, con}, " ");
  EXPECT_EQ(line.size(), kMaxHeaderLine);
  // The first folder loses its front to "..."; the second path and the tail stay whole.
  EXPECT_EQ(line.compare(0, 20, "# rawdecode_in = ..."), 0);
  EXPECT_EQ(line.substr(line.size() - con.size() - 1), con + " ");
  EXPECT_EQ(line.substr(line.size() - con.size() - 13, 12), "/cast01.hex ");

  // Only the longest folder is cut while that is enough.
  const std::string longOne = deep + deep.substr(1) + "cast.cnv";  // 539 characters
  const std::string shortOne = "/con/cast.con";
  const std::string two = PathHeaderLine("# bottletally_in = ", {longOne, shortOne, "/bl/cast.bl"});
  EXPECT_EQ(two.size(), kMaxHeaderLine);
  EXPECT_EQ(two.substr(two.size() - 25), "/con/cast.con /bl/cast.bl");
  EXPECT_EQ(two.compare(0, 22, "# bottletally_in = ..."), 0);
}

TEST(PathHeaderLine, NamesTooLongForTheLineAreCutAtTheLimit) {
  const std::string name(600, 'n');
  const std::string line = PathHeaderLine("# tableload_in = ", {"/folder/" + name});
  EXPECT_EQ(line.size(), kMaxHeaderLine);
  EXPECT_EQ(line.compare(0, 21, "# tableload_in = .../"), 0);
}

}  // namespace
}  // namespace castflow
