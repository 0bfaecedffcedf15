// The wild-point edit engine on small generated casts: spikes against real gradients,
// the distance kept from the mean, the short last block, scans marked bad, blocks read
// again from the file (the same bytes as held ones), the header lines and refused records.
#include <cmath>
#include <regex>

#include "engines/SpikeTrimCore/spike_trim.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {
namespace {

constexpr double B = kBad;

class SpikeTrimTest : public EngineTest<SSpikeTrimData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Temperature edited, conductivity not.
    for (auto [id, unit] : {std::pair{81, 6}, std::pair{12, 4}}) {
      auto calc = CreateCalcObject(id);
      calc->SetUnitID(unit);
      data.CalcArray.Add(std::move(calc));
    }
    data.SelectArray = {1, 0};
    data.StdDevPassOne = 2.0;
    data.StdDevPassTwo = 3.0;
  }
  void TearDown() override { spiketrim::SetBlockValueLimit(spiketrim::kDefaultBlockValues); }

  int Run() { return DoSpikeTrim(&data); }

  // Pressure n, the given temperatures, conductivity 40 + temperature (a spike in it
  // too), the flags; interval 0.5 s.
  static CnvContent Cast(const std::vector<double>& temperatures, const std::vector<double>& flags = {}) {
    CnvContent content;
    content.columns = {{"prDM", "Pressure, Digiquartz [db]"},
                       {"t090C", "Temperature [ITS-90, deg C]"},
                       {"c0S/m", "Conductivity [S/m]"},
                       {"flag", "0.000e+00"}};
    for (std::size_t n = 0; n < temperatures.size(); ++n)
      content.rows.push_back({static_cast<double>(n), temperatures[n],
                              IsBadValue(temperatures[n]) ? 40.0 : 40.0 + temperatures[n],
                              n < flags.size() ? flags[n] : 0.0});
    return content;
  }

  std::vector<double> Trim(const std::vector<double>& in, const std::vector<double>& flags = {}) {
    WriteInput(Cast(in, flags));
    page.errors.clear();
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(page.errors.empty()) << page.errors[0];
    return OutputColumn(1);
  }

  // 5 + 0.5 n over 20 scans (10 degrees across the block), 40 at scan 10.
  static std::vector<double> GradientWithSpike() {
    std::vector<double> v;
    for (int n = 0; n < 20; ++n) v.push_back(n == 10 ? 40.0 : 5.0 + 0.5 * n);
    return v;
  }
};

std::vector<double> WithBad(std::vector<double> v, std::initializer_list<int> scans) {
  for (int n : scans) v[static_cast<std::size_t>(n)] = B;
  return v;
}

TEST_F(SpikeTrimTest, SpikeRemovedWhileARealGradientIsKept) {
  data.ScansPerBlock = 20;
  const std::vector<double> in = GradientWithSpike();
  ExpectValues(Trim(in), WithBad(in, {10}));
  // The conductivity is not selected: its spike stays.
  EXPECT_NEAR(OutputColumn(2)[10], 80.0, 1e-4);
  // With pass two at its default of 20 standard deviations nothing is wild.
  data.StdDevPassTwo = 20.0;
  ExpectValues(Trim(in), in);
}

TEST_F(SpikeTrimTest, MinDeltaKeepsSmallDeviationsInAQuietBlock) {
  data.ScansPerBlock = 10;
  // A quiet block: 10 and 10.001 alternating, one value 0.01 off.
  std::vector<double> in;
  for (int n = 0; n < 10; ++n) in.push_back(n == 6 ? 10.01 : (n % 2 == 0 ? 10.0 : 10.001));
  struct Case {
    double min_delta;
    std::vector<double> out;
  };
  for (const Case& c : {Case{0.0, WithBad(in, {6})}, Case{0.05, in}}) {
    SCOPED_TRACE(c.min_delta);
    data.MinDelta = c.min_delta;
    ExpectValues(Trim(in), c.out);
  }
}

TEST_F(SpikeTrimTest, BadValuesTakeNoPartInTheMeansOfTheBlock) {
  // 5.6 among values near 5 is wild; were the four bad values (near 0) taken as values,
  // the block's spread would hide it. Held and re-read blocks alike.
  const std::vector<double> in = {5.0, B, 5.01, 4.99, 5.02, B, 4.98, 5.6, 5.0, B, 5.01, 4.99, B, 5.0};
  data.ScansPerBlock = static_cast<int>(in.size());
  for (std::size_t limit : {spiketrim::kDefaultBlockValues, std::size_t{8}}) {
    SCOPED_TRACE(limit);
    spiketrim::SetBlockValueLimit(limit);
    ExpectValues(Trim(in), WithBad(in, {7}));
  }
}

TEST_F(SpikeTrimTest, ShortLastBlockAndScansMarkedBad) {
  data.ScansPerBlock = 10;
  // Blocks 0-9, 10-19 and the short 20-26; a spike in the last block, and in the second
  // block a wild value in a scan marked bad.
  std::vector<double> in = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 50, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 60, 2, 1};
  std::vector<double> flags(in.size(), 0.0);
  flags[13] = B;
  data.ExcludeMarkedBad = 1;
  ExpectValues(Trim(in, flags), WithBad(in, {24}));
  data.ExcludeMarkedBad = 0;
  ExpectValues(Trim(in, flags), WithBad(in, {13, 24}));
  EXPECT_NE(ReadWholeFile(data.OutputPath).find("# spiketrim_excl_bad_scans = no\r\n"), std::string::npos);

  // A last block of one value, and a block whose only other value is bad: nothing edited.
  data.ScansPerBlock = 8;
  in = {1, 2, 1, 2, 1, 2, 1, 50, 1, 2, 1, 2, 1, 2, 1, 2, 70};
  ExpectValues(Trim(in), WithBad(in, {7}));
  in = {1, B, B, B, 90, B, B, B};
  data.ScansPerBlock = 4;
  ExpectValues(Trim(in), in);
}

TEST_F(SpikeTrimTest, BlocksReadAgainFromTheFileGiveTheSameBytes) {
  // Spikes, bad values and scans marked bad; both variables edited.
  std::vector<double> in, flags;
  for (int n = 0; n < 95; ++n) {
    in.push_back(n % 23 == 7 ? B : n % 17 == 5 ? 30.0 + n : 5.0 + 0.01 * n + (n % 3) * 0.002);
    flags.push_back(n % 19 == 3 || n == 5 ? B : 0.0);
  }
  data.SelectArray = {1, 1};
  auto without_date = [](const std::string& text) {
    return std::regex_replace(text, std::regex("# spiketrim_date = [^\r]*\r\n"), "");
  };
  for (int block : {10, 40, 1000}) {
    SCOPED_TRACE(block);
    data.ScansPerBlock = block;
    WriteInput(Cast(in, flags));
    spiketrim::SetBlockValueLimit(spiketrim::kDefaultBlockValues);
    ASSERT_EQ(Run(), 1);
    const std::string held = ReadWholeFile(data.OutputPath);
    EXPECT_TRUE(IsBadValue(OutputColumn(1)[39]));  // a spike edited
    spiketrim::SetBlockValueLimit(static_cast<std::size_t>(block) * 4 - 1);
    page.messages.clear();
    page.params.clear();
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(without_date(ReadWholeFile(data.OutputPath)), without_date(held));
    // The bar still climbs to the end, never back.
    int last = -1;
    for (std::size_t i = 0; i < page.messages.size(); ++i) {
      if (page.messages[i] != WM_PROGRESS_POS) continue;
      EXPECT_GT(static_cast<int>(page.params[i].first), last);
      last = static_cast<int>(page.params[i].first);
    }
    EXPECT_EQ(last, 100);
  }
}

TEST_F(SpikeTrimTest, HeaderLinesNameTheSettingsAndEditedVariables) {
  data.ScansPerBlock = 50;
  data.MinDelta = 0.25;
  data.SelectArray = {1, 1};
  WriteInput(Cast({1, 2, 3}));
  ASSERT_EQ(Run(), 1);
  const std::string text = ReadWholeFile(data.OutputPath);
  EXPECT_NE(text.find("# spiketrim_in = " + data.InputPath +
                      "\r\n# spiketrim_pass1 = 2\r\n# spiketrim_pass2 = 3\r\n# spiketrim_scans_per_block = 50\r\n"
                      "# spiketrim_min_delta = 0.25\r\n# spiketrim_excl_bad_scans = yes\r\n"
                      "# spiketrim_variable = t090C\r\n# spiketrim_variable = c0S/m\r\n# file_type = ascii\r\n"),
            std::string::npos)
      << text.substr(0, text.find("*END*"));
}

TEST_F(SpikeTrimTest, RefusedRecordsLeaveNoOutput) {
  struct Case {
    std::function<void(SSpikeTrimData&)> change;
    std::string error;
  };
  const std::vector<Case> cases = {
      {[](SSpikeTrimData& d) { d.StdDevPassOne = 0; },
       "Error, standard deviations for pass one must be greater than 0, not 0"},
      {[](SSpikeTrimData& d) { d.StdDevPassTwo = NAN; },
       "Error, standard deviations for pass two must be greater than 0, not nan"},
      {[](SSpikeTrimData& d) { d.ScansPerBlock = 0; }, "Error, scans per block must be greater than 0, not 0"},
      {[](SSpikeTrimData& d) { d.MinDelta = -1; }, "Error, the distance from the mean must be 0 or more, not -1"},
      {[](SSpikeTrimData& d) { d.SelectArray.push_back(1); }, "Error, the data setup holds 3 select flags for 2 variables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    c.change(data);
    WriteInput(Cast({1, 2, 3}));
    page.errors.clear();
    ExpectRefused(Run(), c.error);
    data.StdDevPassOne = 2.0;
    data.StdDevPassTwo = 3.0;
    data.ScansPerBlock = 100;
    data.MinDelta = 0.0;
    data.SelectArray = {1, 0};
  }
}

}  // namespace
}  // namespace castflow::test
