// The checks of a new first input file: the columns a summary needs, the configuration,
// the averaged list carried over to new columns and the derived list against the file.
#include "tests/bottletally_module/pages_fixture.h"

namespace castflow::test {
namespace {

// The scripted file choices are keyed by this dialog title, so it has to equal the title the page
// uses.
constexpr const char kSelectTitle[] = "Select One or More Input Files";

// The stored file is checked while the sheet opens, so the three boxes are scripted before
// RunSheet and the list is already empty when the body begins.
TEST_F(BottleTallyPagesTest, FileWithoutPressureInTheStoredSetupIsRefusedAndTheSelectionCleared) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros", {"t090C", "c0S/m", "nbf", "flag"});
  WriteSetup("a.psa", dir, {"a.ros"});
  boxes_.Expect("Cannot Select Input File", "Pressure data is missing in a.ros.")
      .Expect("Notice", "To preserve your data setup, input file selections will be cleared.")
      .ExpectContaining("Input File List Is Invalid", "Input file selections will be cleared.");
  RunSheet([&] {
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    Sheet().PressButton(IDCANCEL);
  });
}

// Each file lacks one thing: t.ros has conductivity but no temperature, s.ros has temperature but
// neither conductivity nor salinity, and a.ros has the columns but is checked without a
// configuration.
TEST_F(BottleTallyPagesTest, SelectionsNeedTemperatureSalinityAndAConfiguration) {
  const std::string dir = Dir("cast");
  const std::string a = WriteRos("cast/a.ros");
  WriteRos("cast/t.ros", {"prDM", "c0S/m", "nbf", "flag"});
  WriteRos("cast/s.ros", {"prDM", "t090C", "nbf", "flag"});
  WriteSetup("a.psa", dir, {});
  // The choices are used up in order, one for each click in the loop below. A refused file must
  // leave the input list empty.
  dialogs_.Choose(kSelectTitle, {dir + "/t.ros"}).Choose(kSelectTitle, {dir + "/s.ros"});
  boxes_.Expect("Cannot Select Input File", "Temperature data is missing in t.ros.")
      .Expect("Cannot Select Input File", "Either conductivity or salinity data must be present in s.ros.")
      .Expect("Cannot Select Input File", "Config CTD is missing in a.ros.");
  RunSheet([&] {
    for (int i = 0; i < 2; ++i) File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    // The pages keep input selection closed without a configuration; the check refuses too.
    module_->m_ConfigCTD.SetCTD(nullptr);
    // Calls the check directly, since the select button cannot be relied on without a
    // configuration.
    EXPECT_FALSE(File().OnInputFilesChanged(a));
    Sheet().PressButton(IDCANCEL);
  });
}

// Carrying over goes by variable, not by index. Conductivity, ID 12, is dropped after the Yes,
// salinity, ID 70, moves from index 3 to 2 with its flag, and the new oxygen column, ID 52, is
// added at the end unselected.
TEST_F(BottleTallyPagesTest, AveragedListIsTakenFromTheFileThenCarriedOverToNewColumns) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros");
  WriteRos("cast/b.ros", {"prDM", "t090C", "sal00", "oxC", "nbf", "flag"});
  WriteSetup("a.psa", dir, {"a.ros"});
  dialogs_.Choose(kSelectTitle, {dir + "/b.ros"});
  boxes_.Expect("Data Setup Has Become Inconsistent",
                "The following variables are included in the data setup,\nbut are missing from the input files:\n\n"
                "Conductivity [S/m]\n\nIs it OK to remove these variables from the data setup?",
                IDYES);
  RunSheet([&] {
    // The first file's variables without bottles fired and flag, none averaged yet.
    EXPECT_EQ(CalcIds(ModuleSetup().AverageCalcArray), (std::vector<int>{65, 81, 12, 70}));
    EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{0, 0, 0, 0}));
    // Pressure stays unselected while the other three are selected, so the result shows that a
    // flag of 0 is carried over as faithfully as a flag of 1.
    ModuleSetup().SelectArray = {0, 1, 1, 1};
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(CalcIds(ModuleSetup().AverageCalcArray), (std::vector<int>{65, 81, 70, 52}));
    EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{0, 1, 1, 0}));
    Sheet().PressButton(IDCANCEL);
  });
}

// The change of input is accepted or refused as a whole. A No to the second question also undoes
// the Yes to the first, so the file, the averaged list, its flags and the derived list all stay as
// they were.
TEST_F(BottleTallyPagesTest, DerivedVariablesTheNewFileCannotGiveAreRemovedOrBothListsKept) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros", {"prDM", "t090C", "c0S/m", "t190C", "c1S/m", "nbf", "flag"});
  WriteRos("cast/b.ros");
  // Primary salinity can still be derived from the new file; the two entries with ordinal 1 need
  // the second sensor pair that b.ros lacks.
  WriteSetup("a.psa", dir, {"a.ros"}, [](CBottleTallyPsu& s) {
    AddVariable(s.DeriveCalcArray, 70, 0, 1);
    AddVariable(s.DeriveCalcArray, 70, 1, 1);
    AddVariable(s.DeriveCalcArray, 15, 1, 54);
  });
  // The same file is chosen twice because the first attempt ends in a No and the second in two Yes
  // answers.
  dialogs_.Choose(kSelectTitle, {dir + "/b.ros"}).Choose(kSelectTitle, {dir + "/b.ros"});
  // The second temperature and conductivity go: the averaged list loses them (accepted),
  // then the derived list would lose secondary salinity and density.
  boxes_.ExpectContaining("Data Setup Has Become Inconsistent", "but are missing from the input files", IDYES)
      .ExpectContaining("Data Setup Has Become Inconsistent", "but cannot be derived from the input files", IDNO)
      .ExpectContaining("Data Setup Has Become Inconsistent", "but are missing from the input files", IDYES)
      .ExpectContaining("Data Setup Has Become Inconsistent", "but cannot be derived from the input files", IDYES);
  RunSheet([&] {
    // Five of the seven columns: bottles fired and flag are not averaged.
    ASSERT_EQ(ModuleSetup().AverageCalcArray.GetSize(), 5);
    ModuleSetup().SelectArray = {1, 1, 1, 1, 1};
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetAt(0), "a.ros");
    EXPECT_EQ(ModuleSetup().AverageCalcArray.GetSize(), 5) << "the averaged list is kept with the derived one";
    EXPECT_EQ(ModuleSetup().SelectArray, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(ModuleSetup().DeriveCalcArray.GetSize(), 3);
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().InputFileArray.GetAt(0), "b.ros");
    // Just one entry is left, the primary salinity; the secondary salinity has the same ID, so a
    // wrong removal would show as a second 70 or as the 15.
    EXPECT_EQ(CalcIds(ModuleSetup().DeriveCalcArray), (std::vector<int>{70}));
    Sheet().PressButton(IDCANCEL);
  });
}

// The column tdwox1V and the derived entry both have ordinal 1, the second sensor, counted from
// zero. The voltage in the file is not enough: without the sensor's entry in the configuration the
// variable is removed from the stored setup.
TEST_F(BottleTallyPagesTest, OxygenWithoutItsSensorIsNotOfferedAndSaysSo) {
  const std::string dir = Dir("cast");
  WriteRos("cast/a.ros", {"prDM", "t090C", "c0S/m", "tdwox1V", "nbf", "flag"});
  WriteSetup("a.psa", dir, {"a.ros"}, [](CBottleTallyPsu& s) { AddVariable(s.DeriveCalcArray, 55, 1, 40); });
  // The deck unit's configuration has no second TDW 143 oxygen sensor: the configuration
  // check removes the variable, and the first file's checks (the framework's, then the
  // page's own once the configuration is known) say why no oxygen is offered.
  const std::string missingSensor =
      "a.ros contains data from which oxygen could be derived,\nbut a required oxygen sensor is missing from the "
      "instrument configuration\nfile. Other variables may still be derived.";
  boxes_.ExpectContaining("Data Setup Has Become Inconsistent", "be derived using the deck.con configuration file")
      .Expect("Check Instrument Configuration", missingSensor)
      .Expect("Check Instrument Configuration", missingSensor);
  RunSheet([&] {
    EXPECT_TRUE(ModuleSetup().DeriveCalcArray.IsEmpty());
    // Index 1 is again the second sensor; the facts kept for the file must agree with what the
    // messages said.
    EXPECT_FALSE(File().Facts().derived.oxVoltage[1]);
    Sheet().PressButton(IDCANCEL);
  });
}

// With one input the output name is the input's with its extension changed, cast1.ros to
// cast1.btl. The setup and the edit field are both checked, since they have to show the same name.
TEST_F(BottleTallyPagesTest, ASingleInputProposesABtlOutput) {
  const std::string dir = Dir("cast");
  WriteRos("cast/cast1.ros");
  WriteSetup("a.psa", dir, {});
  dialogs_.Choose(kSelectTitle, {dir + "/cast1.ros"});
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    EXPECT_EQ(ModuleSetup().OutputFile, "cast1.btl");
    EXPECT_EQ(File().GetDlgItemText(IDC_OUTPUT_FILE), "cast1.btl");
    Sheet().PressButton(IDCANCEL);
  });
}

}  // namespace
}  // namespace castflow::test
