// Runs DoTableDump on literal files in a temporary directory and reads the results back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engines/TableDumpCore/table_dump.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {

// Lines joined with CR LF, each ended by it.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The header of the cast most tests read: pressure, temperature, Julian days, elapsed and
// system time, flag; three scans of 15 March 2004 from noon.
inline std::vector<std::string> Cast2Header() {
  return {"* Tidewell Data File:",
          "# nquan = 6",
          "# nvalues = 3",
          "# units = specified",
          "# name 0 = prDM: Pressure, Digiquartz [db]",
          "# name 1 = t090C: Temperature [ITS-90, deg C]",
          "# name 2 = timeJ: Julian Days",
          "# name 3 = timeS: Time, Elapsed [seconds]",
          "# name 4 = timeY: Time, System [seconds]",
          "# name 5 = flag:  0.000e+00",
          "# span 0 =      1.000,      3.000",
          "# span 1 =    20.1200,    20.1234",
          "# span 2 =  75.500000,  75.500023",
          "# span 3 =      0.000,      2.000",
          "# span 4 = 1079352000, 1079352002",
          "# span 5 =  0.000e+00,  0.000e+00",
          "# interval = seconds: 1",
          "# start_time = Mar 15 2004 12:00:00",
          "# bad_flag = -9.990e-29",
          "# file_type = ascii",
          "*END*"};
}

inline std::vector<std::string> Cast2Rows() {
  return {"      1.000    20.1234  75.500000      0.000 1079352000  0.000e+00",
          "      2.000 -9.990e-29  75.500012      1.000 1079352001  0.000e+00",
          "      3.000    20.1200  75.500023      2.000 1079352002 -9.990e-29"};
}

inline std::string Cast2Text() {
  auto lines = Cast2Header();
  auto rows = Cast2Rows();
  lines.insert(lines.end(), rows.begin(), rows.end());
  return CrLf(lines);
}

class TableDumpTest : public EngineTest<STableDumpData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data.OutputPath = (home.root() / "cast2.cnv").string();
    data.HdrPath = (home.root() / "cast2.hdr").string();
    data.AscPath = (home.root() / "cast2.asc").string();
  }

  // Writes the input file and points the record at it; every column is chosen.
  using EngineTest::WriteInput;
  std::filesystem::path WriteInput(const std::string& text, int columns, const std::string& name = "cast2.cnv") {
    auto path = home.WriteFile(name, text);
    data.InputPath = path.string();
    data.SelectArray.assign(static_cast<std::size_t>(columns), 1);
    return path;
  }

  int Run() { return DoTableDump(&data); }

  std::string Asc() { return ReadWholeFile(data.AscPath); }
  std::string Hdr() { return ReadWholeFile(data.HdrPath); }
};

}  // namespace castflow::test
