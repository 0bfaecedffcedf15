// The output variables against the instrument configuration: what the variable dialog
// offers, the check when a configuration becomes known, and the dialog itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "framework/pages/calc_dlg.h"
#include "modules/RawDecode/convert_calc_dlg.h"
#include "modules/RawDecode/convertible_variables.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/ctd.h"
#include "tests/rawdecode_module/raw_files.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

using castflow::rawdecode_module::CanConvert;
using castflow::rawdecode_module::ConvertibleVariables;

// The sample deck unit without its second temperature and conductivity sensors.
std::unique_ptr<CCTD> SingleSensorPair() {
  std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  for (CSensor& sensor : ctd->Sensors())
    if ((sensor.kind == SensorKind::Temperature || sensor.kind == SensorKind::Conductivity) && sensor.ordinal == 1)
      sensor = CSensor();
  return ctd;
}

TEST(RawDecodeVariableChoice, OffersFollowTheSensorsOfTheConfiguration) {
  const std::unique_ptr<CCTD> full = MakeSampleCTD(8);
  const std::unique_ptr<CCTD> single = SingleSensorPair();
  struct Case {
    int calcId, ordinal;
    bool full, single;
  } cases[] = {
      {65, 0, true, true},    // quartz pressure of the sample configuration
      {67, 0, false, false},  // strain gauge pressure: another sensor type
      {81, 0, true, true},   {81, 1, true, false},  // second temperature
      {70, 1, true, false},  {82, 0, true, false},  // salinity and difference of the second pair
      {72, 0, true, true},   {17, 0, true, true},   // scan count and depth need nothing more
      {20, 0, false, false},                       // the flag column is the converter's own
      {39, 0, false, false},                       // no navigation in these scans
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanConvert(*full, c.calcId, c.ordinal), c.full) << c.calcId << "/" << c.ordinal;
    EXPECT_EQ(CanConvert(*single, c.calcId, c.ordinal), c.single) << c.calcId << "/" << c.ordinal;
  }
  const auto offered = ConvertibleVariables(*full);
  auto has = [&](const std::string& text) {
    return std::any_of(offered.begin(), offered.end(), [&](const auto& v) { return v.text == text; });
  };
  std::unique_ptr<CCalc> pressure = CreateCalcObject(65);
  pressure->SetUnitID(3);
  EXPECT_TRUE(has(pressure->FullName())) << "each entry with its unit";
  EXPECT_LT(ConvertibleVariables(*single).size(), offered.size());
}

TEST(RawDecodeVariableChoice, CheckAgainstANewConfigurationAsksBeforeRemovingVariables) {
  const std::unique_ptr<CCTD> single = SingleSensorPair();
  MessageBoxScript boxes;
  auto ask = [](const std::string& text, const std::string& caption, UINT style) {
    return MessageBox(nullptr, text.c_str(), caption.c_str(), style);
  };
  CCalcArray variables;
  AddCoreVariables(variables);
  AddVariable(variables, 81, 1, 6);   // second temperature
  AddVariable(variables, 70, 1, 1);   // second salinity
  const CCalcArray before = variables;

  // Declined: the list stays and the configuration is refused.
  boxes.ExpectContaining("Output Variables Not Available", "cannot supply these output variables", IDNO);
  EXPECT_FALSE(FixCalcArray(variables, single.get(), TRUE, "/cruise/single.con", 3, ask));
  EXPECT_TRUE(variables == before);
  // Automatic runs cannot ask: refused with a message, nothing removed.
  boxes.ExpectContaining("Output Variables Not Available", "/cruise/single.con");
  EXPECT_FALSE(FixCalcArray(variables, single.get(), FALSE, "/cruise/single.con", 2, ask));
  EXPECT_TRUE(variables == before);
  // Accepted: exactly the two variables of the missing sensors go.
  boxes.ExpectContaining("Output Variables Not Available", "Temperature, 2", IDYES);
  EXPECT_TRUE(FixCalcArray(variables, single.get(), TRUE, "/cruise/single.con", 3, ask));
  CCalcArray expected;
  AddCoreVariables(expected);
  EXPECT_TRUE(variables == expected);
  // Nothing to remove: no question at all.
  EXPECT_TRUE(FixCalcArray(variables, single.get(), FALSE, "/cruise/single.con", 2, ask));
  EXPECT_FALSE(FixCalcArray(variables, nullptr, TRUE, "", 1, ask)) << "no configuration loaded";
}

// The dialog's tree offers one item per variable the configuration can supply; together
// with the grid's unit choice that is every variable in every unit it can be converted to,
// and nothing else.
TEST(RawDecodeVariableChoice, DialogOffersWhatTheConfigurationCanSupply) {
  EnsureTestApplication();
  const std::unique_ptr<CCTD> ctd = SingleSensorPair();
  std::vector<std::tuple<int, int, int>> expected;
  for (const auto& v : ConvertibleVariables(*ctd)) expected.emplace_back(v.calcId, v.ordinal, v.unitId);
  std::vector<std::tuple<int, int, int>> reachable;
  bool parametersHidden = false;
  std::string title;
  WhenModal([&](QWidget* dialog) {
    CCalcDlg* calc = CCalcDlg::Active();
    ASSERT_NE(calc, nullptr);
    title = dialog->windowTitle().toStdString();
    parametersHidden = !calc->IsWindowVisible(IDC_CALC_PARAMETERS);
    for (const auto& offer : calc->OfferedItems()) {
      EXPECT_EQ(offer.unitId, -1) << "units are chosen in the grid";
      const std::vector<int> units = CalcUnitChoices(offer.calcId, offer.ordinal);
      if (units.empty()) reachable.emplace_back(offer.calcId, offer.ordinal, -1);
      for (int unit : units) reachable.emplace_back(offer.calcId, offer.ordinal, unit);
    }
    calc->ClickButton(IDCANCEL);
  });
  CCalcArray variables;
  EXPECT_EQ(DispConvertCalcDlg(variables, nullptr, "Select Output Variables", ctd.get(), TRUE), IDCANCEL);
  EXPECT_EQ(title, "Select Output Variables");
  EXPECT_TRUE(parametersHidden) << "no output variable has parameters";
  // The tree keeps the table's order of variables; a variable whose units the table lists
  // apart comes once, with all of them.
  std::sort(reachable.begin(), reachable.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(reachable, expected);
}

TEST(RawDecodeVariableChoice, DialogAddsMovesAndRemovesAndCancelKeepsTheList) {
  EnsureTestApplication();
  const std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  CCalcArray variables;
  AddVariable(variables, 65, 0, 3);
  int state = 0;
  int scanCountOffer = -1;

  // Add temperature after pressure, add the scan count, move it to the top and back to
  // second place; the same variable twice is refused.
  WhenModal([&](QWidget*) {
    CCalcDlg* calc = CCalcDlg::Active();
    ASSERT_NE(calc, nullptr);
    ASSERT_TRUE(calc->SelectTreeItem(81, 0));
    calc->ClickButton(IDC_CALC_ADD);
    ASSERT_TRUE(calc->SelectTreeItem(72, 0));
    scanCountOffer = calc->SelectedOffer();
    calc->ClickButton(IDC_CALC_ADD);  // after the selected temperature
    calc->ClickButton(IDC_CALC_UP);
    calc->ClickButton(IDC_CALC_UP);
    calc->ClickButton(IDC_CALC_DOWN);  // scan count now second
    EXPECT_FALSE(calc->AddSelected()) << "the same variable twice is one column";
    calc->ClickButton(IDOK);
  });
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), TRUE), IDOK);
  std::vector<int> ids;
  for (const auto& calc : variables) ids.push_back(calc->GetCalcID());
  EXPECT_EQ(ids, (std::vector<int>{65, 72, 81}));
  EXPECT_EQ(variables.GetAt(0)->GetUnitID(), 3) << "a column keeps its unit";
  EXPECT_GE(scanCountOffer, 0);
  EXPECT_EQ(state, scanCountOffer) << "the offer chosen last is kept for the next opening";

  const CCalcArray before = variables;
  int selectedAtOpening = -1;
  WhenModal([&](QWidget*) {
    CCalcDlg* calc = CCalcDlg::Active();
    ASSERT_NE(calc, nullptr);
    selectedAtOpening = calc->SelectedOffer();
    calc->ClickButton(IDC_CALC_REMOVE);
    calc->ClickButton(IDCANCEL);
  });
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), TRUE), IDCANCEL);
  EXPECT_EQ(selectedAtOpening, scanCountOffer);
  EXPECT_TRUE(variables == before);
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), FALSE), IDCANCEL)
      << "an automatic run opens no dialog";
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", nullptr, TRUE), IDCANCEL)
      << "no configuration, no dialog";
}

// A list as long as everything the configuration offers, plus a column it cannot supply
// (kept from an older configuration), comes back whole from OK.
TEST(RawDecodeVariableChoice, DialogKeepsEveryColumnOfALongList) {
  EnsureTestApplication();
  const std::unique_ptr<CCTD> ctd = SingleSensorPair();
  CCalcArray variables;
  for (const auto& v : ConvertibleVariables(*ctd)) AddVariable(variables, v.calcId, v.ordinal, v.unitId);
  AddVariable(variables, 81, 1, 6);
  const CCalcArray before = variables;
  WhenModal([&](QWidget*) {
    CCalcDlg* calc = CCalcDlg::Active();
    ASSERT_NE(calc, nullptr);
    EXPECT_FALSE(calc->AddSelected()) << "every offer is already a column";
    calc->ClickButton(IDOK);
  });
  EXPECT_EQ(DispConvertCalcDlg(variables, nullptr, "Select Output Variables", ctd.get(), TRUE), IDOK);
  EXPECT_TRUE(variables == before);
}

}  // namespace
}  // namespace castflow::test
