// DoDerive: output columns and header, the direct and windowed loops, pump gating,
// binary rows, output onto the input, and the refusals of damaged or unsuitable input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/equation/bad_value.h"
#include "platform/equation/seawater.h"
#include "tests/extravars_core/derive_fixture.h"

namespace castflow::test {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A cast descending 2 dbar per scan at 1 s, 10 deg C, 3.5 S/m.
CnvContent Cast(int scans, std::vector<CnvColumn> columns) {
  CnvContent c;
  c.columns = std::move(columns);
  c.interval = "seconds: 1";
  for (int i = 0; i < scans; ++i) {
    std::vector<double> row;
    for (const CnvColumn& col : c.columns) {
      if (col.name == "prDM") row.push_back(2.0 * i);
      else if (col.name == "t090C" || col.name == "t190C") row.push_back(10.0);
      else if (col.name == "c0S/m" || col.name == "c1S/m") row.push_back(3.5);
      else if (col.name == "tdwox0V") row.push_back(0.5 * i);
      else if (col.name == "scan") row.push_back(i);
      else row.push_back(0.0);
    }
    c.rows.push_back(row);
  }
  return c;
}

class DeriveEngineTest : public DeriveTest {};

TEST_F(DeriveEngineTest, TwelvePlusThreeColumnsWithTheFlagLast) {
  WriteInput(Cast(4, Columns({"scan", "timeS", "prDM", "t090C", "t190C", "c0S/m", "c1S/m", "altM", "par", "v0",
                              "flSP", "flag"})));
  Derive(15, 0, 53);
  Derive(62, 0, 6);
  Derive(17, 0, 31).SetParameter(0, 30.0);
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  ASSERT_EQ(header.nquan, 15);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_STREQ(header.variables[10].name, "flSP");
  EXPECT_STREQ(header.variables[11].name, "sigma-\xE9" "00");
  EXPECT_STREQ(header.variables[12].name, "potemp090C");
  EXPECT_STREQ(header.variables[13].name, "depSM");
  EXPECT_STREQ(header.variables[14].name, "flag");
  int spans = 0;
  bool depthLine = false;
  for (const std::string& line : header.lines) {
    if (line.rfind("# span ", 0) == 0) ++spans;
    if (line.find("# name 13 = depSM: ") == 0 && line.find(", lat = 30") != std::string::npos) depthLine = true;
  }
  EXPECT_EQ(spans, 15);
  EXPECT_TRUE(depthLine);
  const double s = Salinity(3.5, 10.0 * 1.00024, 6.0);
  const double theta = PoTemp(s, 10.0 * 1.00024, 6.0, 0.0);
  EXPECT_NEAR(rows[3][11], Density(s, theta, 0.0), 1e-4);
  EXPECT_NEAR(rows[3][12], theta * 0.9997600575861793, 1e-4);
  EXPECT_NEAR(rows[3][13], Depth(1, 6.0, 30.0), 1e-3);
  EXPECT_EQ(rows[3][2], 6.0);  // input columns unchanged
}

TEST_F(DeriveEngineTest, WindowsOfThreeAndFiveScansFillAndDrain) {
  WriteInput(Cast(10, Columns({"prDM", "t090C", "c0S/m", "tdwox0V", "flag"})));
  Derive(55, 0, 12).SetParameter(0, 2.0);  // 3 scans at 1 s
  Derive(18, 0, 32).SetParameter(0, 4.0);  // 5 scans
  ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const double oxygen = i == 0 || i == 9 ? 0.0 : 0.5;
    const double descent = i < 2 || i > 7 ? 0.0 : 2.0;
    EXPECT_NEAR(rows[i][4], oxygen, 1e-9) << "scan " << i;
    EXPECT_NEAR(rows[i][5], descent, 1e-9) << "scan " << i;
    EXPECT_EQ(rows[i][0], 2.0 * i);  // every scan once, in order
  }
  bool docdt = false, dzdt = false;
  for (const std::string& line : header.lines) {
    docdt = docdt || line == "# derive_time_window_docdt = seconds: 2";
    dzdt = dzdt || line == "# derive_time_window_dzdt = seconds: 4";
  }
  EXPECT_TRUE(docdt && dzdt);
  bool in = false;
  for (const std::string& line : header.lines) in = in || line == "# Derive_in = " + data.InputPath + " " + data.InstrumentPath;
  EXPECT_TRUE(in) << "input and configuration named";
}

// The windowed loop writes its scans in groups: each scan of a group gets the potential
// temperature, sigma-theta and sound speed of its own water (and the thermosteric anomaly
// against its own sigma-theta), temperatures and pressures unlike from scan to scan,
// through the first fill, the groups, every number of scans held at the end and the drain.
TEST_F(DeriveEngineTest, ScansWorkedTogetherEachGetTheirOwnPotentialTemperature) {
  for (int scans = 9; scans <= 19; ++scans) {
    CnvContent c = Cast(scans, Columns({"prDM", "t090C", "c0S/m", "flag"}));
    for (int i = 0; i < scans; ++i) {
      c.rows[static_cast<std::size_t>(i)][0] = 700.0 * i;
      c.rows[static_cast<std::size_t>(i)][1] = i % 2 == 0 ? 2.0 + i : 25.0 - i;
    }
    WriteInput(c);
    data.CalcArray.RemoveAll();
    Derive(62, 0, 6);
    Derive(15, 0, 53);
    Derive(18, 0, 32).SetParameter(0, 2.0);  // 3 scans at 1 s
    Derive(74, 0, 33);
    CCalc& anomaly = Derive(63, 0, 6);
    anomaly.SetParameter(0, 1.0);
    anomaly.SetParameter(1, 0.1);
    anomaly.SetParameter(2, 1.0);  // against the density
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto rows = OutputRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(scans));
    for (int i = 0; i < scans; ++i) {
      const std::vector<double>& row = rows[static_cast<std::size_t>(i)];
      const double t68 = row[1] * 1.00024;
      const double s = Salinity(3.5, t68, row[0]);
      const double theta = PoTemp(s, t68, row[0], 0.0);
      EXPECT_NEAR(row[3], theta * 0.9997600575861793, 1e-4) << scans << " scans, scan " << i;
      EXPECT_NEAR(row[4], Density(s, theta, 0.0), 1e-4) << scans << " scans, scan " << i;
      EXPECT_NEAR(row[6], SndVelC(s, t68, row[0]), 0.006) << scans << " scans, scan " << i;
      EXPECT_NEAR(row[7], theta * 0.9997600575861793 - 1.0 - 0.1 * Density(s, theta, 0.0), 1e-4)
          << scans << " scans, scan " << i;
    }
  }
}

TEST_F(DeriveEngineTest, FewerScansThanTheWindowFailWithoutOutput) {
  WriteInput(Cast(3, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  Derive(18, 0, 32).SetParameter(0, 4.0);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, window is too large");
  EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
}

TEST_F(DeriveEngineTest, PumpGatingDropsRowsButTheGeopotentialFollowsEveryScan) {
  CnvContent c = Cast(4, Columns({"prDM", "t090C", "c0S/m", "pumps", "flag"}));
  const double pump[] = {1.0, 0.0, 0.0, 1.0};
  for (int i = 0; i < 4; ++i) c.rows[i][3] = pump[i];
  WriteInput(c);
  Derive(37, 0, 43);
  data.ExtraOptions = "derive:pump";
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(header.nvalues, 2);
  double expected = 0.0;
  for (int i = 1; i < 4; ++i) {
    const double p0 = 2.0 * (i - 1), p1 = 2.0 * i;
    const double a = VolAn(Density(Salinity(3.5, 10.0024, p0), 10.0024, p0), p0);
    const double b = VolAn(Density(Salinity(3.5, 10.0024, p1), 10.0024, p1), p1);
    expected += (a + b) * 0.5 * (p1 - p0) * 1e-4;
  }
  EXPECT_NEAR(rows[1][4], expected, 1e-3);  // written with three decimals
}

// The windowed loop gates rows out within its groups of scans: the rows written are
// exactly the ungated run's rows of the pumped scans (window slopes, geopotential and the
// per-scan values all follow every scan), every count of scans held at the end.
TEST_F(DeriveEngineTest, PumpGatingInTheWindowedLoopWritesThePumpedScansRowsAsTheyWere) {
  for (int scans : {29, 34}) {
    CnvContent c = Cast(scans, Columns({"prDM", "t090C", "c0S/m", "pumps", "flag"}));
    for (int i = 0; i < scans; ++i) {
      c.rows[static_cast<std::size_t>(i)][1] = 4.0 + 0.37 * i;
      c.rows[static_cast<std::size_t>(i)][3] = i % 3 == 1 || (i > 15 && i < 21) ? 0.0 : 1.0;
    }
    WriteInput(c);
    data.CalcArray.RemoveAll();
    Derive(62, 0, 6);
    Derive(37, 0, 43);
    Derive(18, 0, 32).SetParameter(0, 2.0);  // 3 scans at 1 s
    data.ExtraOptions.clear();
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto all = OutputRows();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(scans));
    data.ExtraOptions = "derive:pump";
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto gated = OutputRows();
    std::vector<std::vector<double>> pumped;
    for (int i = 0; i < scans; ++i)
      if (c.rows[static_cast<std::size_t>(i)][3] == 1.0) pumped.push_back(all[static_cast<std::size_t>(i)]);
    EXPECT_EQ(gated, pumped) << scans << " scans";
  }
}

TEST_F(DeriveEngineTest, BinaryRowsStayBinary) {
  CnvContent c = Cast(3, Columns({"prDM", "t090C", "c0S/m", "flag"}));
  c.binary = true;
  WriteInput(c);
  Derive(70, 0, 1);
  ASSERT_EQ(Run(), 1);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  EXPECT_TRUE(header.binary);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(rows[2][3], Salinity(3.5, 10.0024, 4.0), 1e-4);
}

TEST_F(DeriveEngineTest, OutputOntoTheInputReplacesItAndAStopLeavesItAlone) {
  const auto input = WriteInput(Cast(20, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  const std::string original = ReadText(input.string());
  Derive(70, 0, 1);
  data.OutputPath = data.InputPath;
  // Stopped at the first progress message: the input is as it was, no file is left over.
  StopAtFirstProgress();
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadText(input.string()), original);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.con", "in.cnv"}));
  // Not stopped: the derived file takes the input's place.
  stop = 0;
  page.on_message = nullptr;
  EXPECT_EQ(Run(), 1);
  CnvHeader header;
  OutputRows(&header);
  EXPECT_EQ(header.nquan, 5);
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.con", "in.cnv"}));
  // Another spelling is another file here.
  data.OutputPath = (home.root() / "IN.cnv").string();
  const std::string derived = ReadText(input.string());
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadText(input.string()), derived);
  EXPECT_TRUE(std::filesystem::exists(data.OutputPath));
}

TEST_F(DeriveEngineTest, StopToAnotherFileKeepsItsPatchedRows) {
  WriteInput(Cast(20, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  Derive(70, 0, 1);
  int progress = 0;
  page.on_message = [&](UINT message) {
    if (message == WM_PROGRESS_POS && ++progress == 5) stop = 1;
  };
  EXPECT_EQ(Run(), 1);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  EXPECT_GT(rows.size(), 0u);
  EXPECT_LT(rows.size(), 20u);
  EXPECT_EQ(header.nvalues, static_cast<long>(rows.size()));
}

TEST_F(DeriveEngineTest, IntervalZeroGivesOneScanWindowsAndNoDivisionByZero) {
  CnvContent c = Cast(4, Columns({"prDM", "t090C", "c0S/m", "flag"}));
  c.interval = "seconds: 0";
  WriteInput(c);
  Derive(0, 0, 36);
  Derive(18, 0, 32);
  ASSERT_EQ(Run(), 1);
  for (const auto& row : OutputRows()) {
    EXPECT_EQ(row[3], 0.0);
    EXPECT_EQ(row[4], 0.0);
  }
}

TEST_F(DeriveEngineTest, VariableWithoutAFormulaRefusesTheSetupBeforeWriting) {
  WriteInput(Cast(5, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  home.WriteFile("out.cnv", "older output");
  Derive(70, 0, 1);
  Derive(1, 0, 29);  // altimeter height: measured, never derived
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Derive Error, did not know how to convert id = 1");
  EXPECT_EQ(ReadText(data.OutputPath), "older output");
  EXPECT_EQ(FilesInRoot(), (std::vector<std::string>{"cast.con", "in.cnv", "out.cnv"}));
}

// Descent rate, acceleration, depth and sound velocity in every unit, from a pressure
// column in decibars and in psi. Each value is the metric value of the same water times
// the unit's factor: pressure is taken in decibars, a decibar for a metre, and
// 1 m = 3.28084 ft.
TEST_F(DeriveEngineTest, UnitFactorsByUnitAndPressureUnit) {
  constexpr double kPsi = 0.6894759086775369;  // decibars per psi
  constexpr double kFeet = 3.28084;
  const struct {
    int calcId, unitId;
    double factor;
  } units[] = {
      {18, 32, 1.0}, {18, 16, kFeet},  // dz/dtM, dz/dtF
      {0, 36, 1.0},  {0, 20, kFeet},   // accM, accF
      {17, 31, 1.0}, {17, 15, kFeet},  // depSM, depSF
      {74, 33, 1.0}, {74, 17, kFeet},  // svCM, svCF
  };
  const struct {
    const char* column;
    double decibars;  // per unit of the column
  } pressures[] = {{"prDM", 1.0}, {"prDE", kPsi}};
  constexpr int kAt = 10;  // a scan well inside the windows
  for (const auto& p : pressures) {
    SCOPED_TRACE(p.column);
    // 10 + 0.1 t^2 in the column's unit, a scan a second: the slope at t is 0.2 t and its
    // change 0.2 per second, in the column's unit.
    CnvContent c;
    c.columns = Columns({p.column, "t090C", "c0S/m", "flag"});
    c.interval = "seconds: 1";
    for (int t = 0; t < 20; ++t) c.rows.push_back({10.0 + 0.1 * t * t, 10.0, 3.5, 0.0});
    WriteInput(c);
    data.CalcArray.RemoveAll();
    for (const auto& u : units) Derive(u.calcId, 0, u.unitId).SetParameter(0, u.calcId == 17 ? 45.0 : 2.0);
    ASSERT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    const auto rows = OutputRows();
    ASSERT_EQ(rows.size(), 20u);
    const double dbar = (10.0 + 0.1 * kAt * kAt) * p.decibars;
    const double t68 = 10.0 * 1.00024;
    for (std::size_t j = 0; j < std::size(units); ++j) {
      const auto& u = units[j];
      double metric = 0.0;
      switch (u.calcId) {
        case 18: metric = 0.2 * kAt * p.decibars; break;
        case 0: metric = 0.2 * p.decibars; break;
        case 17: metric = Depth(1, dbar, 45.0); break;
        default: metric = SndVelC(Salinity(3.5, t68, dbar), t68, dbar); break;
      }
      const double expected = metric * u.factor;
      EXPECT_NEAR(rows[kAt][3 + j], expected, 0.005)  // half the last printed digit of two decimals
          << "calc id " << u.calcId << ", unit " << u.unitId;
    }
  }
}

TEST_F(DeriveEngineTest, MatchedConfigurationIsFoundBesideTheInputEvenInADottedFolder) {
  std::filesystem::create_directory(home.root() / "cruise.2026");
  CnvContent c = Cast(2, Columns({"prDM", "t090C", "c0S/m", "flag"}));
  const auto input = home.WriteFile("cruise.2026/in.cnv", CnvText(c));
  data.InputPath = input.string();
  std::filesystem::copy_file(data.InstrumentPath, home.root() / "cruise.2026/in.con");
  data.InstrumentPath = "/nonexistent.con";
  data.InstrumentMatch = 1;
  Derive(70, 0, 1);
  EXPECT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
}

// Each case: an input the engine refuses, and the message it gives; nothing is written.
TEST_F(DeriveEngineTest, RefusedInputsSayWhyAndWriteNothing) {
  auto header = [](const std::string& body) { return "* cast\r\n" + body; };
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"no temperature", CnvText(Cast(2, Columns({"prDM", "c0S/m", "flag"}))),
       "Error, temperature is not included in "},
      {"no pressure", CnvText(Cast(2, Columns({"t090C", "c0S/m", "flag"}))), "Error, pressure is not included in "},
      {"no salinity", CnvText(Cast(2, Columns({"prDM", "t090C", "flag"}))),
       "Error, cannot compute or find salinity in "},
      {"no nquan", header("# nvalues = 1\r\n# units = specified\r\n*END*\r\n"),
       "Error, # nquan line missing in header of"},
      {"nquan 0", header("# nquan = 0\r\n# nvalues = 1\r\n*END*\r\n"),
       "Error, # nquan line must give a number of columns greater than 0 in "},
      {"names missing",
       header("# nquan = 3\r\n# nvalues = 1\r\n# units = specified\r\n# name 0 = prDM: p\r\n# file_type = ascii\r\n*END*\r\n"),
       "Error, # name line missing in header of "},
      {"no file type",
       header("# nquan = 1\r\n# nvalues = 1\r\n# units = specified\r\n# name 0 = prDM: p\r\n 1.0\r\n"),
       "Error, # file_type line missing in header of "},
      {"a line between the file type and *END*", [] {
         std::string t = CnvText(Cast(2, Columns({"prDM", "t090C", "c0S/m", "flag"})));
         return t.replace(t.find("*END*"), 0, "# late = line\r\n");
       }(),
       "Error, could not find *END* after # file_type in "},
      {"damaged row", [] {
         std::string t = CnvText(Cast(3, Columns({"prDM", "t090C", "c0S/m", "flag"})));
         return t.substr(0, t.size() - 10) + "x\r\n";
       }(),
       "Error, damaged data row at scan 3 in "},
  };
  for (const Case& c : cases) {
    page.errors.clear();
    const auto path = home.WriteFile("bad.cnv", c.text);
    data.InputPath = path.string();
    data.CalcArray.RemoveAll();
    Derive(70, 0, 1);
    EXPECT_EQ(Run(), 0) << c.what;
    ASSERT_FALSE(page.errors.empty()) << c.what;
    EXPECT_EQ(page.errors[0], c.error + data.InputPath) << c.what;
    EXPECT_FALSE(std::filesystem::exists(data.OutputPath)) << c.what;
  }
}

TEST_F(DeriveEngineTest, MoreThanSixtyThreeColumnsAreRefusedBeforeWriting) {
  std::vector<CnvColumn> columns = Columns({"prDM", "t090C", "c0S/m"});
  for (int i = 0; i < 58; ++i) columns.push_back({"v0", "v"});
  columns.push_back({"flag", "flag"});
  WriteInput(Cast(2, columns));  // 62 columns
  Derive(70, 0, 1);
  Derive(62, 0, 6);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(page.errors.size(), 1u);
  EXPECT_EQ(page.errors[0], "Error, more than 63 output columns would be needed for " + data.InputPath);
  EXPECT_FALSE(std::filesystem::exists(data.OutputPath));
}

}  // namespace
}  // namespace castflow::test

namespace castflow::test {
namespace {

TEST_F(DeriveEngineTest, StopDuringTheFirstFillWritesOnlyTheScansRead) {
  WriteInput(Cast(10, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  Derive(18, 0, 32).SetParameter(0, 4.0);  // a ring of 5 scans
  StopAtFirstProgress();  // after the first scan
  EXPECT_EQ(Run(), 1);
  CnvHeader header;
  const auto rows = OutputRows(&header);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(header.nvalues, 1);
  EXPECT_EQ(rows[0][0], 0.0);
}

// A stop after any scan of the steady part writes every scan whose window was complete,
// each row as the whole run writes it: the rows of the windows come out in groups of
// eight, and a stop inside a group still writes those of its scans whose windows were
// complete.
TEST_F(DeriveEngineTest, StopAfterAnyScanWritesEveryCompleteWindow) {
  // Wide rows, each a few percent of the file: a progress message for each scan read.
  CnvContent c = Cast(40, Columns({"prDM", "t090C", "c0S/m", "scan", "timeS", "t190C", "c1S/m", "altM", "par", "v0",
                                   "flSP", "flag"}));
  for (std::size_t i = 0; i < c.rows.size(); ++i) c.rows[i][0] = 2.0 * i + 0.3 * std::sin(1.7 * i);
  WriteInput(c);
  Derive(18, 0, 32).SetParameter(0, 4.0);  // a window of 5 scans: 2 after the middle one
  Derive(0, 0, 36);
  ASSERT_EQ(Run(), 1);
  const auto whole = OutputRows();
  ASSERT_EQ(whole.size(), 40u);
  std::size_t first = 0;  // the rows of the first stop
  for (int at = 6; at <= 20; ++at) {
    int progress = 0;
    page.on_message = [&](UINT message) {
      if (message == WM_PROGRESS_POS && ++progress == at) stop = 1;
    };
    stop = 0;
    EXPECT_EQ(Run(), 1);
    const auto rows = OutputRows();
    // One scan read more, one row more: no stop loses a scan whose window was complete.
    if (at == 6) first = rows.size();
    ASSERT_GE(first, 3u);
    ASSERT_EQ(rows.size(), first + static_cast<std::size_t>(at - 6)) << "stopped after scan " << at;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], whole[i]) << "stopped after scan " << at << ", row " << i;
  }
  page.on_message = nullptr;
  stop = 0;
}

}  // namespace
}  // namespace castflow::test

namespace castflow::test {
namespace {

// A pressure text that is not a finite number is read as the bad value: the running
// geopotential anomaly and dynamic metres pass over that scan as over a bad one, rather
// than taking "inf" for the deepest pressure and standing still for the rest of the cast.
TEST_F(DeriveEngineTest, NonFinitePressureTextsAreReadAsTheBadValue) {
  const std::string cast = CnvText(Cast(6, Columns({"prDM", "t090C", "c0S/m", "flag"})));
  Derive(37, 0, 43);
  Derive(19, 0, 45);
  // The output for the cast with scan 2's pressure given as `text`, without its date line;
  // the pressure column, which Derive copies, has the bad value's text.
  auto rowsWith = [&](const std::string& text) {
    std::string input = cast;
    std::size_t at = input.find("*END*\r\n") + 7;
    for (int row = 0; row < 2; ++row) at = input.find("\r\n", at) + 2;
    input.replace(at, 11, text);
    data.InputPath = home.WriteFile("in.cnv", input).string();
    EXPECT_EQ(Run(), 1) << (page.errors.empty() ? "" : page.errors[0]);
    std::string output = ReadText(data.OutputPath);
    const std::size_t date = output.find("# Derive_date = ");
    if (date != std::string::npos) output.erase(date, output.find("\r\n", date) - date);
    return output;
  };
  const std::string asBad = rowsWith(" -9.990e-29");
  const auto rows = OutputRows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_GT(rows[5][3], rows[1][3]);  // the anomaly still grows below the bad scan
  for (const char* text : {"        inf", "       -inf", "        nan", "   infinity", "        NaN"})
    EXPECT_EQ(rowsWith(text), asBad) << text;
}

}  // namespace
}  // namespace castflow::test
