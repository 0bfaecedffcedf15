// The output variables against the instrument configuration: what the variable dialog
// offers, the check when a configuration becomes known, and the dialog itself.
#include <gtest/gtest.h>

#include <QComboBox>

#include <algorithm>

#include "modules/RawDecode/convert_calc_dlg.h"
#include "modules/RawDecode/convertible_variables.h"
#include "platform/ui/dialog_window.h"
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

TEST(RawDecodeVariableChoice, DialogAddsMovesAndRemovesAndCancelKeepsTheList) {
  EnsureTestApplication();
  const std::unique_ptr<CCTD> ctd = MakeSampleCTD(8);
  const auto offered = ConvertibleVariables(*ctd);
  auto entryOf = [&](int calcId, int ordinal, int unitId) {
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (offered[i].calcId == calcId && offered[i].ordinal == ordinal && offered[i].unitId == unitId)
        return static_cast<int>(i);
    ADD_FAILURE() << "not offered: " << calcId;
    return 0;
  };
  CCalcArray variables;
  AddVariable(variables, 65, 0, 3);
  int state = 0;

  // Add temperature after pressure, add the scan count, move it to the top, remove pressure.
  WhenModal([&](QWidget* dialog) {
    auto* list = dialog->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    auto choose = [&](int entry) {
      list->setCurrentIndex(entry);
      emit list->activated(entry);
    };
    auto click = [&](int id) {
      for (QWidget* w : dialog->findChildren<QWidget*>())
        if (castflow::ui::DialogWindow::ControlIdOf(w) == id) {
          QMetaObject::invokeMethod(w, "click");
          return;
        }
      ADD_FAILURE() << "no control " << id;
    };
    choose(entryOf(81, 0, 6));
    click(IDC_CONVERT_ADD);
    choose(entryOf(72, 0, -1));
    click(IDC_CONVERT_ADD);  // after the selected temperature
    click(IDC_CONVERT_UP);
    click(IDC_CONVERT_UP);
    click(IDC_CONVERT_DOWN);  // scan count now second
    click(IDC_CONVERT_ADD);   // the same variable twice is one column
    click(IDOK);
  });
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), TRUE), IDOK);
  std::vector<int> ids;
  for (const auto& calc : variables) ids.push_back(calc->GetCalcID());
  EXPECT_EQ(ids, (std::vector<int>{65, 72, 81}));
  EXPECT_EQ(state, entryOf(72, 0, -1)) << "the entry shown last is kept for the next opening";

  const CCalcArray before = variables;
  WhenModal([&](QWidget* dialog) {
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (castflow::ui::DialogWindow::ControlIdOf(w) == IDC_CONVERT_REMOVE) QMetaObject::invokeMethod(w, "click");
    for (QWidget* w : dialog->findChildren<QWidget*>())
      if (castflow::ui::DialogWindow::ControlIdOf(w) == IDCANCEL) QMetaObject::invokeMethod(w, "click");
  });
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), TRUE), IDCANCEL);
  EXPECT_TRUE(variables == before);
  EXPECT_EQ(DispConvertCalcDlg(variables, &state, "Select Output Variables", ctd.get(), FALSE), IDCANCEL)
      << "an automatic run opens no dialog";
}

}  // namespace
}  // namespace castflow::test
