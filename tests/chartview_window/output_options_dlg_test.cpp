// The output options dialogs: size sources and texts, refused entries, the format change
// question, full page greying the size, and view sizes taken into the unit shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include <functional>

#include "plot/output_dialogs/output_options_dlg.h"
#include "plot/output_dialogs/print_output_options_dlg.h"
#include "plot/setup/chart_view_psu.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Picks an entry the way a user would. setCurrentIndex() does not send activated(), which Qt keeps
// for choices made by the user, so the signal is sent by hand to reach handlers connected to it.
void Choose(ui::DialogWindow& dialog, int id, int index) {
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

// Runs the dialog modally with `steps` done on it once it is up; returns its result.
template <typename TDialog>
int RunDialog(TDialog& dialog, std::function<void(TDialog&)> steps) {
  // Has to be registered first, because DoModal returns only when the dialog has ended. For the
  // same reason the steps must finish with a click that closes it. Callers name the dialog type
  // explicitly, as it cannot be deduced from a lambda.
  WhenModal([&](QWidget*) { steps(dialog); });
  return dialog.DoModal();
}

class OutputOptionsTest : public testing::Test {
 protected:
  OutputOptionsTest() { area_.resize(400, 300); }
  CChartViewPsu setup_;
  QWidget area_;
};

TEST_F(OutputOptionsTest, JpegSizesEnteredBelowAreCheckedOnOk) {
  setup_.FileOptionsView.DataFormat.value = DATA_FORMAT_JPEG;
  struct Case {
    const char* width;
    bool accepted;
  };
  // The values sit on both sides of each limit: 32 and 2000 are accepted, 31 and 2001 refused. The
  // height stays at 100 so that only the width decides.
  for (const Case& c : {Case{"31", false}, Case{"2001", false}, Case{"32", true}, Case{"2000", true}}) {
    SCOPED_TRACE(c.width);
    // The flag chooses the settings worked on: true for the file options, false for the clipboard
    // options, as the window titles in these tests show.
    COutputOptionsDlg dialog(setup_, &area_, true, nullptr);
    MessageBoxScript boxes;
    if (!c.accepted) boxes.ExpectContaining("Invalid Entry", "", IDOK);
    const int result = RunDialog<COutputOptionsDlg>(dialog, [&](COutputOptionsDlg& d) {
      EXPECT_EQ(d.GetWindowText(), "File Output Options");
      EXPECT_EQ(d.GetDlgItemText(IDC_OUT_UNITS), "Units are in pixels");
      Choose(d, IDC_OUT_SIZE_FROM, SIZE_FROM_ENTRIES);
      EXPECT_TRUE(d.IsWindowVisible(IDC_OUT_WIDTH_EDIT));
      EXPECT_FALSE(d.IsWindowVisible(IDC_OUT_WIDTH_TEXT));
      d.SetDlgItemText(IDC_OUT_WIDTH_EDIT, c.width);
      d.SetDlgItemText(IDC_OUT_HEIGHT_EDIT, "100");
      d.ClickButton(IDOK);
      // A refused OK leaves the dialog open, so Cancel is needed to end it, and its code becomes
      // the result.
      if (!c.accepted) d.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
    if (c.accepted) { EXPECT_EQ(setup_.FileOptionsView.JpegView.OutputWidth, std::stoi(c.width)); }
  }
}

TEST_F(OutputOptionsTest, FormatChangeAsksToSaveTheChangedSettings) {
  setup_.ClipOptionsView.DataFormat.value = DATA_FORMAT_JPEG;
  setup_.ClipOptionsView.JpegSizeFrom.value = SIZE_FROM_ENTRIES;
  setup_.ClipOptionsView.JpegView.OutputWidth = 640;
  // No comes first because the setup is shared by both passes: it leaves 640 stored for the second
  // one. After Yes the stored width would already be 800, and typing 800 would change nothing.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    COutputOptionsDlg dialog(setup_, &area_, false, nullptr);
    MessageBoxScript boxes;
    boxes.Expect("Options Were Changed", "Do you what to save Jpeg settings?", answer);
    RunDialog<COutputOptionsDlg>(dialog, [](COutputOptionsDlg& d) {
      EXPECT_EQ(d.GetWindowText(), "Clipboard Output Options");
      d.SetDlgItemText(IDC_OUT_WIDTH_EDIT, "800");
      // The question comes up here, on leaving the Jpeg format with a changed width, before Cancel
      // is clicked.
      Choose(d, IDC_OUT_FORMAT, DATA_FORMAT_BITMAP);
      d.ClickButton(IDCANCEL);
    });
    // No restores the stored size; Yes keeps it even after Cancel.
    EXPECT_EQ(setup_.ClipOptionsView.JpegView.OutputWidth, answer == IDYES ? 800 : 640);
  }
}

TEST_F(OutputOptionsTest, SizeTextsOfEachSource) {
  setup_.MetafileSetup.OutputUnits.value = OUTPUT_UNITS_INCHES;
  setup_.MetafileSetup.OutputWidth = 4;
  setup_.MetafileSetup.OutputHeight = 3;
  // Stored in millimetres by an older setup: shown and kept in the File Setup's inches.
  setup_.FileOptionsView.MetafileView.OutputUnits.value = OUTPUT_UNITS_MILLIMETERS;
  // At 25.4 mm to the inch, 254 by 127 becomes 10 by 5, which the width field and the stored
  // height are checked for below.
  setup_.FileOptionsView.MetafileView.OutputWidth = 254;
  setup_.FileOptionsView.MetafileView.OutputHeight = 127;
  COutputOptionsDlg dialog(setup_, &area_, true, nullptr);
  RunDialog<COutputOptionsDlg>(dialog, [](COutputOptionsDlg& d) {
    EXPECT_EQ(d.GetDlgItemText(IDC_OUT_UNITS), "Units are in inches");
    Choose(d, IDC_OUT_SIZE_FROM, SIZE_FROM_FILE_SETUP);
    EXPECT_EQ(d.GetDlgItemText(IDC_OUT_WIDTH_TEXT), "Width = 4.000000");
    EXPECT_EQ(d.GetDlgItemText(IDC_OUT_HEIGHT_TEXT), "Height = 3.000000");
    Choose(d, IDC_OUT_SIZE_FROM, SIZE_FROM_ENTRIES);
    EXPECT_EQ(d.GetDlgItemText(IDC_OUT_WIDTH_EDIT), "10");
    d.SetDlgItemText(IDC_OUT_WIDTH_EDIT, "0");  // accepted here; output refuses it
    d.ClickButton(IDOK);
  });
  EXPECT_EQ(setup_.FileOptionsView.MetafileView.OutputUnits.value, OUTPUT_UNITS_INCHES);
  EXPECT_EQ(setup_.FileOptionsView.MetafileView.OutputWidth, 0.0);
  // The height was never typed in, yet OK stores it converted; the tolerance allows for rounding
  // in the conversion.
  EXPECT_NEAR(setup_.FileOptionsView.MetafileView.OutputHeight, 5.0, 1e-6);
}

TEST_F(OutputOptionsTest, PrintFullPageGreysTheSize) {
  // Starts switched off, so the single click below turns full page on and the size controls can be
  // seen both enabled and greyed.
  setup_.PrintOptionsView.PrintFullPage = 0;
  setup_.PrintSizeFrom.value = SIZE_FROM_ENTRIES;
  CPrintOutputOptionsDlg dialog(setup_, &area_, nullptr);
  RunDialog<CPrintOutputOptionsDlg>(dialog, [](CPrintOutputOptionsDlg& d) {
    EXPECT_EQ(d.GetDlgItemText(IDC_PRINT_UNITS), "Units are in millimeters");
    EXPECT_TRUE(d.IsWindowEnabled(IDC_PRINT_SIZE_FROM));
    EXPECT_TRUE(d.IsWindowEnabled(IDC_PRINT_WIDTH_EDIT));
    d.ClickButton(IDC_PRINT_FULL_PAGE);
    EXPECT_FALSE(d.IsWindowEnabled(IDC_PRINT_SIZE_FROM));
    EXPECT_FALSE(d.IsWindowEnabled(IDC_PRINT_WIDTH_EDIT));
    // The orientation is chosen with full page already on, and OK must store both.
    Choose(d, IDC_PRINT_ORIENTATION, ORIENTATION_PORTRAIT);
    d.ClickButton(IDOK);
  });
  EXPECT_EQ(setup_.PrintOptionsView.PrintFullPage, 1);
  EXPECT_EQ(setup_.PrintOptionsView.Orientation.value, ORIENTATION_PORTRAIT);
}

}  // namespace
}  // namespace castflow::test
