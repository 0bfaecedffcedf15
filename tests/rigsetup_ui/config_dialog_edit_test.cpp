// The configuration dialog shows a configuration exactly and takes the user's edits:
// settings, sensor slots, the coefficient editor following the slot's sensor and the
// pressure sensor type.
#include <gtest/gtest.h>

#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/sensor_kinds.h"
#include "tests/rigsetup_ui/config_dialog_fixture.h"
#include "tests/support_ui/drop_down_list.h"

namespace castflow::test {
namespace {

// Showing a slot turns its numbers into text, and leaving it reads them back. Any digit lost on
// the way would make the configurations unequal at the end.
TEST_F(ConfigDialogTest, OkWithoutEditsKeepsEveryValueExactly) {
  // One model per configuration class and pressure form: Tarrow family with strain gauge,
  // quartz deck unit, thermosalinograph without pressure sensor.
  for (int type : {2500, 8, 140}) {
    std::unique_ptr<CCTD> ctd = SampleConfiguration(type);
    const std::unique_ptr<CCTD> original = ctd->Clone();
    const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
      EXPECT_EQ(dlg.GetDlgItemText(IDC_CON_PATH), "/data/cast.con");
      EXPECT_EQ(dlg.GetDlgItemText(IDC_CON_MODEL),
                std::string(original->GetModelName()) + " (type " + std::to_string(type) + ")");
      EXPECT_EQ(dlg.GetSelectedSlot(), 0);
      // SampleConfiguration gives g fourteen significant digits for this check, more than a short
      // number format would keep.
      EXPECT_EQ(dlg.GetDlgItemText(dlg.CoefficientEditId("g")), "0.0043832746219837")
          << "a coefficient is shown with every digit it has";
      // Only the Tarrow family has a moored setting, so for types 8 and 140 the control must not
      // exist at all.
      EXPECT_EQ(dlg.HasControl(IDC_CON_MOORED), original->IsTarrowFamily());
      // Every slot is shown once, which stores it back from the controls.
      for (int slot = 1; slot < original->GetSensorCount(); ++slot) ChooseEntry(dlg, IDC_CON_SLOT, slot);
      dlg.ClickButton(IDOK);
    });
    EXPECT_TRUE(accepted) << type;
    EXPECT_TRUE(*ctd == *original) << "type " << type << ": nothing was edited, nothing may change";
  }
}

// Edits are typed into two slots and the settings, then checked after OK both for what changed and
// for what must not have changed.
TEST_F(ConfigDialogTest, EditsOfSettingsAndSlotsReachTheConfigurationOnOk) {
  std::unique_ptr<CCTD> ctd = SampleConfiguration();
  const std::unique_ptr<CCTD> original = ctd->Clone();
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    dlg.SetDlgItemText(dlg.SettingEditId("scan_rate"), "8");
    // Blanks around a number are accepted, and the value arrives as -33.5.
    dlg.SetDlgItemText(dlg.SettingEditId("latitude"), " -33.5 ");
    dlg.SetDlgItemText(dlg.SettingEditId("bytes_per_scan"), "22");
    dlg.CheckDlgButton(dlg.FlagCheckId("nmea_position"), BST_CHECKED);
    // This check box is available because the default sample is type 2500, a member of the Tarrow
    // family.
    dlg.CheckDlgButton(dlg.FlagCheckId("moored"), BST_CHECKED);

    // Surrounding blanks are dropped from the serial number too, so "4711" is expected below.
    dlg.SetDlgItemText(IDC_CON_SERIAL, " 4711 ");
    dlg.SetDlgItemText(IDC_CON_CAL_DATE, "2025-01-15");
    dlg.SetDlgItemText(dlg.CoefficientEditId("g"), "4.5e-3");

    // Slot 3 (TDW 143 oxygen) becomes a Seapoint fluorometer: a linear calibration,
    // starting from its defaults, at the first free ordinal.
    ChooseEntry(dlg, IDC_CON_SLOT, 3);
    EXPECT_EQ(dlg.GetSelectedSlot(), 3);
    ChooseFromList(dlg, IDC_CON_SENSOR_KIND, std::string("Fluorometer, Seapoint"));
    EXPECT_EQ(dlg.CoefficientEditId("soc"), 0) << "the oxygen coefficients are gone";
    ASSERT_NE(dlg.CoefficientEditId("slope"), 0);
    // The coefficient edits have ids in sequence, so this expression counts on the row two after
    // slope being one that a linear calibration leaves unused.
    EXPECT_FALSE(dlg.IsWindowVisible(dlg.CoefficientEditId("slope") + 2)) << "unused coefficient rows are hidden";
    // Four entries stand for ordinals 0 to 3, so the list index chosen below is the ordinal
    // itself.
    EXPECT_EQ(dlg.ComboGetCount(IDC_CON_ORDINAL), 4);
    dlg.SetDlgItemText(dlg.CoefficientEditId("slope"), "12.5");
    ChooseEntry(dlg, IDC_CON_ORDINAL, 2);
    // The slot list follows the ordinal at once, without waiting for OK or a change of slot.
    EXPECT_EQ(dlg.ComboGetLBText(IDC_CON_SLOT, 3), "3: Fluorometer, Seapoint (ordinal 2)");
    dlg.ClickButton(IDOK);
  });
  ASSERT_TRUE(accepted);

  const SCTD_Data& d = ctd->Data();
  EXPECT_EQ(d.scanRate, 8.0);
  EXPECT_EQ(d.latitude, -33.5);
  EXPECT_EQ(d.bytesPerScan, 22);
  EXPECT_EQ(d.nmeaPosition, 1);
  EXPECT_EQ(static_cast<const CTarrowFamilyCTD&>(*ctd).GetMoored(), 1);
  // A setting that was not edited keeps its value, as does coefficient h next to the edited g
  // below.
  EXPECT_EQ(d.longitude, original->Data().longitude);

  const CSensor& t = ctd->GetSensor(0);
  EXPECT_EQ(t.serialNumber, "4711");
  EXPECT_EQ(t.calibrationDate, "2025-01-15");
  EXPECT_EQ(t.GetCoefficients<TEMP_COEFF>()->g, 4.5e-3);
  EXPECT_EQ(t.GetCoefficients<TEMP_COEFF>()->h, original->GetSensor(0).GetCoefficients<TEMP_COEFF>()->h);

  const CSensor& f = ctd->GetSensor(3);
  EXPECT_EQ(f.kind, SensorKind::FluorometerSeapoint);
  EXPECT_EQ(f.ordinal, 2);
  // The pointer is null when the slot holds another form, so this stops the test before the value
  // is read.
  ASSERT_NE(f.GetCoefficients<LINEAR_COEFF>(), nullptr);
  EXPECT_EQ(f.GetCoefficients<LINEAR_COEFF>()->slope, 12.5);
  EXPECT_EQ(f.serialNumber, original->GetSensor(3).serialNumber) << "the slot keeps its serial number";
  for (int slot : {1, 2, 4, 5, 6}) EXPECT_TRUE(ctd->GetSensor(slot) == original->GetSensor(slot)) << slot;
}

// The pressure type is an instrument setting, but it decides which coefficients the pressure slot
// holds. The test changes it while that slot is shown, so the editor has to be rebuilt on the
// spot.
TEST_F(ConfigDialogTest, PressureSensorTypeGivesThePressureSlotItsCoefficientForm) {
  std::unique_ptr<CCTD> ctd = SampleConfiguration();  // strain gauge in slot 2
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    ChooseEntry(dlg, IDC_CON_SLOT, 2);
    EXPECT_NE(dlg.CoefficientEditId("pa0"), 0);
    ChooseFromList(dlg, IDC_CON_PRESSURE_TYPE, std::string("Quartz (241)"));
    // The edit ids are looked up again after each change of form, because 0 now means that the
    // strain-gauge field is gone and c1 has taken its place.
    EXPECT_EQ(dlg.CoefficientEditId("pa0"), 0);
    ASSERT_NE(dlg.CoefficientEditId("c1"), 0);
    dlg.SetDlgItemText(dlg.CoefficientEditId("c1"), "-45000.25");
    // Both quartz types share the form, so the calibration typed in stays.
    ChooseFromList(dlg, IDC_CON_PRESSURE_TYPE, std::string("Quartz, temperature compensated (242)"));
    EXPECT_EQ(dlg.GetDlgItemText(dlg.CoefficientEditId("c1")), "-45000.25");

    ChooseFromList(dlg, IDC_CON_PRESSURE_TYPE, std::string("None, fixed pressure (267)"));
    // A fixed pressure has no calibration, so a notice takes the place of the coefficient rows.
    EXPECT_TRUE(dlg.IsWindowVisible(IDC_CON_NO_COEFFICIENTS));
    EXPECT_FALSE(dlg.IsWindowVisible(IDC_CON_FIRST_COEFF));
    ChooseFromList(dlg, IDC_CON_PRESSURE_TYPE, std::string("Quartz, temperature compensated (242)"));
    EXPECT_FALSE(dlg.IsWindowVisible(IDC_CON_NO_COEFFICIENTS));
    // A value different from the earlier -45000.25 is typed, so the final check proves that the
    // editor works again after the form without coefficients.
    dlg.SetDlgItemText(dlg.CoefficientEditId("c1"), "-46000");
    dlg.ClickButton(IDOK);
  });
  ASSERT_TRUE(accepted);
  EXPECT_EQ(ctd->Data().pressureSensorType, 242);
  const auto* set = ctd->GetSensor(2).GetCoefficients<QUARTZ_PRESSURE_SET>();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->pressure.c1, -46000.0);
}

// The slot count goes from 7 to 8, up to the limit of 20, down to 19 and then, after eleven more
// removals, back to 8. The slot given a sensor on the way must survive with its data.
TEST_F(ConfigDialogTest, SlotsAreAddedUpToTwentyAndRemoved) {
  std::unique_ptr<CCTD> ctd = SampleConfiguration();  // 7 slots
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    dlg.ClickButton(IDC_CON_ADD_SLOT);
    // A new slot goes to the end and is selected at once. Slots count from 0, so the eighth one is
    // number 7.
    EXPECT_EQ(dlg.GetSelectedSlot(), 7);
    EXPECT_EQ(dlg.ComboGetLBText(IDC_CON_SLOT, 7), "7: spare");
    EXPECT_TRUE(dlg.IsWindowVisible(IDC_CON_NO_COEFFICIENTS));
    // A kind and a serial number mark slot 7, so it can be recognised after the slots behind it
    // are gone.
    ChooseFromList(dlg, IDC_CON_SENSOR_KIND, std::string("Reference thermometer"));
    dlg.SetDlgItemText(IDC_CON_SERIAL, "RT-17");
    while (dlg.IsWindowEnabled(IDC_CON_ADD_SLOT)) dlg.ClickButton(IDC_CON_ADD_SLOT);
    EXPECT_EQ(dlg.ComboGetCount(IDC_CON_SLOT), CCTD::kMaxSensors);
    // Removing the selected slot (the last) leaves 19, and Add is possible again.
    dlg.ClickButton(IDC_CON_REMOVE_SLOT);
    // With slot 19 gone the selection falls back to the new last slot, 18.
    EXPECT_EQ(dlg.GetSelectedSlot(), 18);
    EXPECT_TRUE(dlg.IsWindowEnabled(IDC_CON_ADD_SLOT));
    // Because the selection keeps moving to the new last slot, repeated removal works backwards
    // from 18 to 8 and stops just short of the marked slot.
    for (int i = 0; i < 11; ++i) dlg.ClickButton(IDC_CON_REMOVE_SLOT);
    EXPECT_EQ(dlg.ComboGetCount(IDC_CON_SLOT), 8);
    // Eight sensors for the sample's seven channels are accepted: a slot beyond the channels is
    // allowed, whereas a channel without a slot is not.
    dlg.ClickButton(IDOK);
  });
  ASSERT_TRUE(accepted);
  ASSERT_EQ(ctd->GetSensorCount(), 8);
  EXPECT_EQ(ctd->GetSensor(7).kind, SensorKind::ReferenceThermometer);
  EXPECT_EQ(ctd->GetSensor(7).serialNumber, "RT-17");
}

}  // namespace
}  // namespace castflow::test
