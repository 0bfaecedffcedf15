// The module's pages driven headless: the interval of the first input file and its
// messages, the interval rule over a selection, the filter dialog with its parameter
// dialogs, and the refusal to start without a filter.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "modules/KernelSmooth/filter_dlg.h"
#include "modules/KernelSmooth/filter_parameter_dlgs.h"
#include "modules/KernelSmooth/kernel_smooth_data_page.h"
#include "modules/KernelSmooth/kernel_smooth_file_page.h"
#include "modules/KernelSmooth/kernel_smooth_module.h"
#include "platform/ui/dialog_window.h"
#include "tests/support/cnv_fixture.h"
#include "tests/support_ui/modal_driver.h"
#include "tests/support_ui/module_pages_fixture.h"
#include "tests/support_ui/title_room.h"

namespace castflow::test {
namespace {

using KernelSmoothPages = ModulePagesTest<CKernelSmooth, CKernelSmoothFilePage, CKernelSmoothDataPage,
                                          &kernelsmooth_module::PagesBuilt::Set>;

// Opens the module's sheet and dialogs without a user and plays the user's part from callbacks.
// Casts are written to a temporary folder, a setup names them, and RunSheet runs its callback on
// the open sheet, which the callback must close with Cancel. Since a modal dialog holds its caller
// until it closes, message boxes, file choices and dialog handlers are all scripted before the
// action that brings them up. The filter dialog is also tested without the sheet, on variables and
// settings held by its own fixture.
constexpr const char kSelectTitle[] = "Select One or More Input Files";

// The text must match exactly, mnemonic ampersand included, so the clearing button is asked for as
// "&Clear All". A missing button is a non-fatal failure, and the caller goes on.
void Click(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text;
}

// Types into the edit of control id `id` of a dialog of this layer.
void Type(QWidget* dialog, int id, const char* text) {
  // setText replaces the whole content, so a second call does not append to the first entry.
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
    if (castflow::ui::DialogWindow::ControlIdOf(edit) == id) return edit->setText(text);
  ADD_FAILURE() << "no edit " << id;
}

class KernelSmoothPagesTest : public KernelSmoothPages {
 protected:
  // The interval is passed as text and not as a number, so that a test controls its very digits:
  // "0.5" and "0.50" must stay different in the file.
  std::string WriteCast(const std::string& relative, const std::vector<std::string>& names,
                        const std::string& interval = "seconds: 0.5") {
    CnvContent content = NamedColumns(names);
    content.interval = interval;
    return home_.WriteFile(relative, CnvText(content)).string();
  }
};

TEST_F(KernelSmoothPagesTest, FirstFileGivesVariablesAndTheIntervalLine) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"scan", "timeS", "prDM", "depSM", "t090C", "flag"}, "seconds: 0.0416667");
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  RunSheet([&] {
    Sheet().SetActivePage(1);
    EXPECT_EQ(Data().GetDlgItemText(IDC_SMOOTH_INTERVAL), "Interval between scans, seconds = 0.0416667");
    EXPECT_TRUE(Data().IsWindowVisible(IDC_SMOOTH_INTERVAL));
    EXPECT_TRUE(Data().IsWindowEnabled(IDC_SPECIFY_SMOOTHS));
    Sheet().PressButton(IDCANCEL);
  });
  // Pressure and depth can be smoothed; counters and times cannot.
  std::vector<std::string> names;
  for (const auto& calc : ModuleSetup().CalcArray) names.push_back(calc->FullName());
  EXPECT_EQ(names, (std::vector<std::string>{"Pressure, Digiquartz [db]", "Depth [salt water, m]",
                                             "Temperature [ITS-90, deg C]"}));
  // One default setting for each of the three variables kept; the scan, time and flag columns get
  // none.
  EXPECT_EQ(ModuleSetup().FilterParams, std::vector<CKernelSmoothParam>(3));
}

TEST_F(KernelSmoothPagesTest, UnreadableIntervalRefusesTheFile) {
  const std::string in = Dir("in");
  WriteCast("in/good.cnv", {"t090C", "flag"});
  CnvContent content = NamedColumns({"t090C", "flag"});
  std::string text = CnvText(content);
  // "start_time" before "interval".
  const std::string interval = "# interval = seconds: 0.5\r\n";
  const std::string start = "# start_time = Dec 16 2026 10:00:00\r\n";
  // Swaps two header lines in one replacement, which counts on the fixture writing them next to
  // each other, interval first. The interval is then still in late.cnv, but after start_time,
  // where the reader is expected to report it as missing.
  text.replace(text.find(interval), interval.size() + start.size(), start + interval);
  home_.WriteFile("in/late.cnv", text);
  WriteSetup("s.psa", in, {"good.cnv"}, Dir("out"));
  boxes_.Expect("Input File Error", "Interval is missing in late.cnv.");
  RunSheet([&] {
    // The sheet opened on good.cnv, so the refusal comes from the new selection alone.
    EXPECT_FALSE(File().OnInputFilesChanged(in + "/late.cnv"));
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(KernelSmoothPagesTest, ElevenFilesWithAnotherIntervalTextNameTen) {
  const std::string dir = Dir("in");
  // a.cnv leads the selection because the first file sets the interval the others are compared
  // with.
  std::vector<std::string> chosen = {dir + "/a.cnv"};
  WriteCast("in/a.cnv", {"t090C", "flag"}, "seconds: 0.5");
  std::string named;
  for (int i = 0; i < 11; ++i) {
    const std::string name = "b" + std::to_string(10 + i) + ".cnv";
    // The same number written with another count of digits is another interval.
    WriteCast("in/" + name, {"t090C", "flag"}, "seconds: 0.50");
    chosen.push_back(dir + "/" + name);
    // The question lists b10.cnv to b19.cnv; the eleventh, b20.cnv, is covered by "and other files
    // not shown".
    if (i < 10) named += (i ? ",\n" : "") + name;
  }
  WriteSetup("s.psa", dir, {}, dir);
  // Two identical selections, one for each click below: the first is answered No, the second Yes.
  dialogs_.Choose(kSelectTitle, chosen).Choose(kSelectTitle, chosen);
  const std::string question =
      "The following input file selections do not have the same interval setting\nas the first input file, "
      "a.cnv, and will not be included on the list:\n\n" +
      named + ",\nand other files not shown\n\nDo you want to accept the edited list?";
  boxes_.Expect("Kernel Smooth: Different Interval Setting", question, IDNO)
      .Expect("Kernel Smooth: Different Interval Setting", question, IDYES);
  RunSheet([&] {
    File().ClickButton(IDC_INPUT_SELECT);
    // No drops the whole selection, a.cnv included, and the list stays as empty as the setup had
    // it.
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 0);
    File().ClickButton(IDC_INPUT_SELECT);
    // Yes keeps the edited list: of twelve files chosen, the eleven with another interval text go
    // and a.cnv stays.
    EXPECT_EQ(ModuleSetup().InputFileArray.GetSize(), 1);
    Sheet().PressButton(IDCANCEL);
  });
}

TEST_F(KernelSmoothPagesTest, NoFilterRefusesToStartAndOpensTheFilterDialog) {
  const std::string in = Dir("in");
  WriteCast("in/a.cnv", {"prDM", "t090C", "flag"});
  WriteSetup("s.psa", in, {"a.cnv"}, Dir("out"));
  boxes_.Expect("Nothing To Do", "Kernel smooths have not been specified.");
  std::string title;
  RunSheet([&] {
    WhenModal([&](QWidget* dialog) {
      title = dialog->windowTitle().toStdString();
      Click(dialog, "Cancel");
    });
    Sheet().ClickButton(IDC_START_PROCESS);
    // The title doubles as the sign that the dialog has opened; waiting for it keeps the sheet
    // from being cancelled before the handler has run.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !title.empty(); }));
    // The refusal also brings the data page to the front, where the filters are specified.
    EXPECT_EQ(Sheet().GetActiveIndex(), 1);
    Sheet().PressButton(IDCANCEL);
  });
  EXPECT_EQ(title, "Specify Kernel Smooths");
}

// Row r of the dialog shows variables[r] with params[r], so both lists need the same length and
// order. Only row 2 starts with a filter, and its window of 11 differs from the default of 5, so a
// kept setting can be told from a reset one.
class FilterDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestApplication();
    // Three variables of the same kind, told apart by their ordinals alone.
    for (int ordinal : {0, 1, 2}) {
      auto calc = CreateCalcObject(81);
      calc->SetOrdinal(ordinal);
      variables.Add(std::move(calc));
    }
    params.assign(3, CKernelSmoothParam());
    params[2].FilterType = FILTER_MEDIAN;
    params[2].WindowSize = 11;
  }

  // Chooses type `type` in row `row` of the open filter dialog.
  static void Choose(QWidget* dialog, int row, int type) {
    auto* table = dialog->findChild<QTableWidget*>();
    auto* combo = qobject_cast<QComboBox*>(table->cellWidget(row, 0));
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_NE(combo, nullptr);
    // The type is used as the index, so the list must hold its entries in the order of the filter
    // type values.
    combo->setCurrentIndex(type);
    // Qt sends activated only for a user's choice and not for setCurrentIndex, so it is emitted by
    // hand; a dialog listening for it would otherwise not react.
    emit combo->activated(type);
  }
  // Column 0 holds the type's name, next to the combo box set in the same cell, and column 1 the
  // parameters as text.
  static std::string Cell(QWidget* dialog, int row, int col) {
    return dialog->findChild<QTableWidget*>()->item(row, col)->text().toStdString();
  }

  MessageBoxScript boxes;
  CCalcArray variables;
  std::vector<CKernelSmoothParam> params;
};

TEST_F(FilterDialogTest, ChosenTypesOpenTheirParameterDialogs) {
  std::vector<std::string> titles, texts;
  // This handler runs inside the DoFilterDlg call further down. Each parameter dialog is in turn
  // handled by a nested callback, set up before the Choose that opens it.
  WhenModal([&](QWidget* dialog) {
    texts.push_back(Cell(dialog, 2, 0) + " | " + Cell(dialog, 2, 1));
    // Boxcar: the window dialog; 0 and 513 are refused, 9 taken.
    WhenModal([&](QWidget* window) {
      titles.push_back(window->windowTitle().toStdString());
      Type(window, IDC_WINDOW_EDIT, "0");
      // A refused entry leaves the window dialog open, so the next value goes into the same
      // dialog. 0 and 513 lie just outside the range at either end.
      boxes.ExpectContaining("Invalid Entry", "1 to 512");
      Click(window, "OK");
      Type(window, IDC_WINDOW_EDIT, "513");
      boxes.ExpectContaining("Invalid Entry", "1 to 512");
      Click(window, "OK");
      Type(window, IDC_WINDOW_EDIT, "9");
      Click(window, "OK");
    });
    Choose(dialog, 0, FILTER_BOXCAR);
    // Only when the cell shows the new window has the first parameter dialog done its work; the
    // next row is chosen after that.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Cell(dialog, 0, 1) == "9"; }));
    // Gaussian: its own dialog.
    WhenModal([&](QWidget* gaussian) {
      titles.push_back(gaussian->windowTitle().toStdString());
      Type(gaussian, IDC_GAUSSIAN_WINDOW_EDIT, "7");
      Type(gaussian, IDC_HALF_WIDTH_EDIT, "0");
      Type(gaussian, IDC_OFFSET_EDIT, "0.25");
      Click(gaussian, "OK");
    });
    Choose(dialog, 1, FILTER_GAUSSIAN);
    // The cell gives window, half width and offset, the last two with three decimals. A half width
    // of 0 is accepted.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Cell(dialog, 1, 1) == "7, 0.000, 0.250"; }));
    // Triangle cancelled: the type is taken, the window kept.
    WhenModal([&](QWidget* window) {
      titles.push_back(window->windowTitle().toStdString());
      Type(window, IDC_WINDOW_EDIT, "3");
      Click(window, "Cancel");
    });
    Choose(dialog, 2, FILTER_TRIANGLE);
    // The third title is waited for as well, as proof that the parameter dialog came up and its
    // handler ran.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Cell(dialog, 2, 0) == "Triangle" && titles.size() == 3; }));
    texts.push_back(Cell(dialog, 2, 0) + " | " + Cell(dialog, 2, 1));
    Click(dialog, "OK");
  });
  EXPECT_EQ(DoFilterDlg(variables, params, "Specify Kernel Smooths"), IDOK);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Boxcar Filter Parameter", "Gaussian Filter Parameters", "Triangle Filter Parameter"}));
  // The first text was read before any choice, the second after the cancelled dialog: the type
  // changed, while the window is still the median's 11 and not the typed 3.
  EXPECT_EQ(texts, (std::vector<std::string>{"Median | 11", "Triangle | 11"}));
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0].FilterType, FILTER_BOXCAR);
  EXPECT_EQ(params[0].WindowSize, 9);
  EXPECT_EQ(params[1].FilterType, FILTER_GAUSSIAN);
  EXPECT_EQ(params[1].WindowSize, 7);
  EXPECT_EQ(params[1].HalfWidth, 0.0);
  EXPECT_EQ(params[1].Offset, 0.25);
  EXPECT_EQ(params[2].FilterType, FILTER_TRIANGLE);
  EXPECT_EQ(params[2].WindowSize, 11);
}

TEST_F(FilterDialogTest, NoneOpensNothingAndClearAllThenCancelKeepsTheSettings) {
  std::vector<std::string> shown;
  WhenModal([&](QWidget* dialog) {
    // "None" opens no dialog and empties the parameters.
    Choose(dialog, 2, FILTER_NONE);
    // No nested handler is set up here, as choosing "None" must not open a dialog.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Cell(dialog, 2, 1).empty(); }));
    Click(dialog, "&Clear All");
    for (int r = 0; r < 3; ++r) shown.push_back(Cell(dialog, r, 0) + "|" + Cell(dialog, r, 1));
    Click(dialog, "Cancel");
  });
  EXPECT_EQ(DoFilterDlg(variables, params, "Specify Kernel Smooths"), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::string>{"None|", "None|", "None|"}));
  // The dialog showed "None" in every row, yet params still holds the median: changes reach the
  // caller's settings only through OK.
  EXPECT_EQ(params[2].FilterType, FILTER_MEDIAN);
  EXPECT_EQ(params[2].WindowSize, 11);

  // Clear All then OK: every setting back to its defaults.
  WhenModal([&](QWidget* dialog) {
    Click(dialog, "&Clear All");
    Click(dialog, "OK");
  });
  EXPECT_EQ(DoFilterDlg(variables, params, "Specify Kernel Smooths"), IDOK);
  // The comparison covers all fields, so row 2 must lose its window of 11 as well as its type.
  EXPECT_EQ(params, std::vector<CKernelSmoothParam>(3));
}

// The parameter dialogs are wide enough for their whole caption in the title bar: bold,
// beside the window icon and the title bar's buttons.
TEST(FilterParameterDialogTest, CaptionsFitTheirDialogs) {
  EnsureTestApplication();
  std::vector<std::string> cut;
  // Closing the dialog lets the blocking call that opened it return. Captions that do not fit are
  // collected, so the comparison at the end names every one of them and not just the first.
  auto check = [&](QWidget* dialog) {
    if (dialog->width() < TitleRoom(*dialog)) cut.push_back(dialog->windowTitle().toStdString());
    dialog->close();
  };
  int size = 5;
  for (const char* title : {"Median Filter Parameter", "Boxcar Filter Parameter", "Triangle Filter Parameter"}) {
    WhenModal(check);
    DoWindowDlg(size, title);
  }
  CKernelSmoothParam param;
  WhenModal(check);
  DoGaussianDlg(param);
  EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
}  // namespace castflow::test
