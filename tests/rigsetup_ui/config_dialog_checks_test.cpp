// The configuration dialog refuses what it cannot keep: a field that is no acceptable
// number (the edit readers' message), and a configuration that is not whole; Cancel
// keeps the configuration it was given.
#include <gtest/gtest.h>

#include "tests/rigsetup_ui/config_dialog_fixture.h"
#include "tests/support_ui/drop_down_list.h"

namespace castflow::test {
namespace {

// One faulty input: where it is typed, what is typed, and the exact message expected in reply.
struct BadEntry {
  const char* setting;  // .con key of an instrument setting, or null for the coefficient g
  const char* text;
  const char* message;
};

// Every case puts one bad text into an otherwise valid dialog, presses OK and expects one message.
// The good text goes back afterwards, so the next case meets only its own fault.
TEST_F(ConfigDialogTest, BadFieldsKeepTheDialogOpenWithTheReadersMessage) {
  const BadEntry cases[] = {
      {"scan_rate", "0", "Please enter a number for Scan rate greater than 0."},
      {"latitude", "91", "Please enter a number for Latitude from -90 to 90."},
      {"frequency_channels", "2.5", "Please enter a whole number for Frequency channels."},
      {"voltage_channels", "-1", "Please enter a whole number for Voltage channels greater than or equal to 0."},
      {"bytes_per_scan", "5000", "Please enter a whole number for Bytes per scan from 0 to 4096."},
      {"interval", "", "Please enter a number for Sample interval."},
      {nullptr, "1,5", "Please enter a number for coefficient g."},
      {nullptr, "nan", "Please enter a number for coefficient g."},
  };
  std::unique_ptr<CCTD> ctd = SampleConfiguration();
  const std::unique_ptr<CCTD> original = ctd->Clone();
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    for (const BadEntry& c : cases) {
      // A null setting selects the coefficient editor of the slot shown. That is slot 0, a
      // temperature sensor, which has a coefficient g.
      const int id = c.setting ? dlg.SettingEditId(c.setting) : dlg.CoefficientEditId("g");
      ASSERT_NE(id, 0) << (c.setting ? c.setting : "g");
      const std::string good = dlg.GetDlgItemText(id);
      dlg.SetDlgItemText(id, c.text);
      // The answer has to be registered before the click, because the message box comes up while
      // the click is being handled.
      boxes_.Expect("Invalid Entry", c.message);
      dlg.ClickButton(IDOK);
      EXPECT_TRUE(boxes_.AllAnswered()) << c.text;
      EXPECT_TRUE(dlg.Widget()->isVisible()) << "the dialog stays after '" << c.text << "'";
      dlg.SetDlgItemText(id, good);
    }
    // Edits that were valid are still not kept when the dialog is cancelled.
    dlg.SetDlgItemText(dlg.SettingEditId("scan_rate"), "24");
    dlg.ClickButton(IDCANCEL);
  });
  EXPECT_FALSE(accepted);
  // The dialog was given this object by reference, so equality shows that neither the refused
  // entries nor the last valid edit was written through to it.
  EXPECT_TRUE(*ctd == *original);
}

// Three faults are met in turn, each mended before the next is made: a duplicate sensor, a channel
// without a slot, and too many suppressed frequencies. The same dialog stays open throughout and
// finally accepts the mended configuration.
TEST_F(ConfigDialogTest, ConfigurationThatIsNotWholeIsRefusedAtTheSlotConcerned) {
  std::unique_ptr<CCTD> ctd = SampleConfiguration();
  const std::unique_ptr<CCTD> original = ctd->Clone();
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    // Slot 4 becomes a second primary temperature sensor.
    ChooseEntry(dlg, IDC_CON_SLOT, 4);
    ChooseFromList(dlg, IDC_CON_SENSOR_KIND, std::string("Temperature"));
    // Slot 0 already holds temperature 0, so the first free ordinal is 1.
    EXPECT_EQ(dlg.ComboGetCurSel(IDC_CON_ORDINAL), 1) << "a new sensor takes the first free ordinal";
    // Going back to ordinal 0 creates the duplicate. Moving to another slot does not complain
    // about it, as the configuration as a whole is only checked on OK.
    ChooseEntry(dlg, IDC_CON_ORDINAL, 0);
    // Leaving slot 4 matters: the check after OK would otherwise pass without the dialog moving to
    // the slot at fault.
    ChooseEntry(dlg, IDC_CON_SLOT, 0);
    boxes_.Expect("Invalid Instrument Configuration",
                  "This configuration cannot be used:\nsensor 4 (temperature): the same sensor and ordinal as sensor 0.");
    dlg.ClickButton(IDOK);
    EXPECT_EQ(dlg.GetSelectedSlot(), 4) << "the slot at fault is shown";
    // Ordinal 1 removes the duplicate, so the next refusal concerns the slot count alone.
    ChooseEntry(dlg, IDC_CON_ORDINAL, 1);

    // Seven channels need seven slots.
    dlg.ClickButton(IDC_CON_REMOVE_SLOT);
    boxes_.Expect("Invalid Instrument Configuration",
                  "This configuration cannot be used:\nevery channel needs a sensor (7 channels, 6 sensors); mark "
                  "unused channels spare.");
    dlg.ClickButton(IDOK);
    // With three voltage channels the channel count fits the six slots left. The four suppressed
    // frequencies set next are then the only remaining fault.
    dlg.SetDlgItemText(dlg.SettingEditId("voltage_channels"), "3");
    dlg.SetDlgItemText(dlg.SettingEditId("frequencies_suppressed"), "4");
    boxes_.Expect("Invalid Instrument Configuration",
                  "This configuration cannot be used:\nsuppressed frequencies must lie between 0 and the frequency "
                  "channels.");
    dlg.ClickButton(IDOK);
    dlg.SetDlgItemText(dlg.SettingEditId("frequencies_suppressed"), "0");
    dlg.ClickButton(IDOK);
  });
  ASSERT_TRUE(accepted);
  EXPECT_EQ(ctd->GetSensorCount(), 6);
  EXPECT_EQ(ctd->Data().voltageChannels, 3);
  // WETstar was in slot 5 of the sample, so finding it in slot 4 shows that the right slot was
  // taken out.
  EXPECT_EQ(ctd->GetSensor(4).kind, SensorKind::WetStar) << "slot 4 was removed, the later ones moved up";
}

// Tries three ways of leaving a slot while a coefficient is unreadable: choosing another slot,
// choosing another kind, and adding a slot. Each must be refused and undone, since going on would
// lose the entry or store a bad value.
TEST_F(ConfigDialogTest, BadCoefficientHoldsTheSlotAndItsSensor) {
  std::unique_ptr<CCTD> ctd = SampleConfiguration();
  const std::unique_ptr<CCTD> original = ctd->Clone();
  const BOOL accepted = RunDialog(*ctd, [&](CInstrumentConfigDlg& dlg) {
    dlg.SetDlgItemText(dlg.CoefficientEditId("h"), "x");
    boxes_.Expect("Invalid Entry", "Please enter a number for coefficient h.");
    ChooseEntry(dlg, IDC_CON_SLOT, 1);
    EXPECT_EQ(dlg.GetSelectedSlot(), 0);
    EXPECT_EQ(dlg.ComboGetCurSel(IDC_CON_SLOT), 0) << "the list goes back to the slot shown";

    // The bad text is still in the field, so every further attempt brings up the message again and
    // needs its own expected answer.
    boxes_.Expect("Invalid Entry", "Please enter a number for coefficient h.");
    ChooseFromList(dlg, IDC_CON_SENSOR_KIND, std::string("Altimeter"));
    // The kind list has to return to the old entry, or it would show an altimeter above
    // temperature coefficients.
    EXPECT_EQ(dlg.ComboGetLBText(IDC_CON_SENSOR_KIND, dlg.ComboGetCurSel(IDC_CON_SENSOR_KIND)), "Temperature");
    EXPECT_NE(dlg.CoefficientEditId("h"), 0);

    boxes_.Expect("Invalid Entry", "Please enter a number for coefficient h.");
    dlg.ClickButton(IDC_CON_ADD_SLOT);
    // The sample has seven slots, so a count of seven means that nothing was added.
    EXPECT_EQ(dlg.ComboGetCount(IDC_CON_SLOT), 7);
    // Cancel does not read the fields, so it closes the dialog without a message even though h
    // still holds "x".
    dlg.ClickButton(IDCANCEL);
  });
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(*ctd == *original);
}

}  // namespace
}  // namespace castflow::test
