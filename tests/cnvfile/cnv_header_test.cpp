// The header model readers work with.
#include <gtest/gtest.h>

#include "engines/CnvFile/cnv_header.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::TempHome;

const char kHeader[] =
    "* Tidewell header\r\n"
    "# nquan = 3\r\n"
    "# nvalues = 2                         \r\n"
    "# units = specified\r\n"
    "# name 0 = prDM: Pressure, Digiquartz [db]\r\n"
    "# name 1 = t090C: Temperature [ITS-90, deg C]\r\n"
    "# name 2 = flag:  0.000e+00\r\n"
    "# span 0 =      1.000,      2.000                 \r\n"
    "# interval = seconds: 0.0416667\r\n"
    "# file_type = binary\r\n"
    "*END*\r\n";

TEST(CnvHeader, ReadsColumnsIntervalAndRowForm) {
  TempHome home;
  auto path = home.WriteFile("h.cnv", std::string(kHeader) + "DATA");
  CnvInput in;
  ASSERT_TRUE(in.Open(path));
  CnvHeader header;
  std::string error;
  ASSERT_TRUE(ReadCnvHeader(in, &header, &error)) << error;
  EXPECT_EQ(header.nquan, 3);
  EXPECT_EQ(header.nvalues, 2);
  ASSERT_EQ(header.variables.size(), 3u);
  EXPECT_STREQ(header.variables[0].name, "prDM");
  EXPECT_EQ(header.variables[0].calcId, 65);
  EXPECT_EQ(header.variables[2].calcId, 20);
  EXPECT_EQ(header.long_names[1], "Temperature [ITS-90, deg C]");
  EXPECT_EQ(header.interval_unit, "seconds");
  EXPECT_DOUBLE_EQ(header.interval, 0.0416667);
  EXPECT_TRUE(header.binary);
  EXPECT_EQ(header.lines.size(), 10u);
  EXPECT_EQ(header.data_start, static_cast<std::int64_t>(sizeof kHeader - 1));
}

TEST(CnvHeader, DamagedHeadersGiveTheirReason) {
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"# nquan = 3\r\n", "Unexpected end of file"},
      {"# nquan = 3\r\n" + std::string(513, 'x') + "\r\n*END*\r\n", "Header line length exceeds buffer length"},
      {"# nquan = 0\r\n*END*\r\n", "Header entry 'nquan' must be > 0"},
      {"# nquan = 3\n*END*\r\n", "Header line not ended by CR LF"},
  };
  TempHome home;
  for (const Case& c : cases) {
    auto path = home.WriteFile("bad.cnv", c.text);
    CnvInput in;
    ASSERT_TRUE(in.Open(path));
    CnvHeader header;
    std::string error;
    EXPECT_FALSE(ReadCnvHeader(in, &header, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace castflow
