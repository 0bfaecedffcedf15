// The variable selection dialog and the module grid's sorting.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "framework/pages/module_grid.h"
#include "framework/pages/var_select_dlg.h"
#include "platform/quantity/calc.h"
#include "tests/support_ui/modal_driver.h"

namespace castflow::test {
namespace {

// Builds distinct variables with ordinals 0 to count - 1. Each object is moved into the array,
// which owns it from then on.
CCalcArray Variables(int count) {
  CCalcArray array;
  for (int i = 0; i < count; ++i) {
    auto calc = CreateCalcObject(64);
    calc->SetOrdinal(i);
    array.Add(std::move(calc));
  }
  return array;
}

// The text must match exactly, including the & of a mnemonic. The return stops at the first match,
// so the failure below is reached only when no button has that text.
void Click(QWidget* dialog, const char* text) {
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == text) return button->click();
  ADD_FAILURE() << "no button " << text;
}

TEST(VariableSelectionTest, FifteenRowsShowWithoutScrollBarAndSixteenWithOne) {
  EnsureTestApplication();
  // These counts lie on both sides of the limit: 15 > 15 is false and 16 > 15 is true.
  for (int count : {15, 16}) {
    CCalcArray variables = Variables(count);
    std::vector<int> flags(static_cast<std::size_t>(count), 1);
    // The findings are copied out of the dialog, because its widgets are to be inspected only
    // while it is up.
    bool scrollBar = false;
    int rows = 0;
    std::string corner, heading, title;
    // The handler must be set before the dialog call, which does not return until the handler has
    // closed the dialog.
    WhenModal([&](QWidget* dialog) {
      auto* table = dialog->findChild<QTableWidget*>();
      ASSERT_NE(table, nullptr);
      rows = table->rowCount();
      scrollBar = table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
      heading = table->horizontalHeaderItem(0)->text().toStdString();
      title = dialog->windowTitle().toStdString();
      Click(dialog, "Cancel");
    });
    DoSelectVariablesDlg(variables, flags.data(), "Select Variables", "Average");
    EXPECT_EQ(rows, count);
    EXPECT_EQ(scrollBar, count > 15) << count;
    EXPECT_EQ(heading, "Average");
    EXPECT_EQ(title, "Select Variables");
  }
}

TEST(VariableSelectionTest, CancelAfterClearAllKeepsTheFlagsAndOkTakesThem) {
  EnsureTestApplication();
  CCalcArray variables = Variables(3);
  struct Case {
    const char* close;
    std::vector<int> expected;
  };
  // Both cases clear the same starting flags, so the closing button alone makes the difference:
  // the dialog's changes reach the caller's array on OK and are dropped on Cancel.
  for (const Case& c : {Case{"Cancel", {1, 0, 1}}, Case{"OK", {0, 0, 0}}}) {
    std::vector<int> flags = {1, 0, 1};
    WhenModal([&](QWidget* dialog) {
      Click(dialog, "&Clear All");
      Click(dialog, c.close);
    });
    DoSelectVariablesDlg(variables, flags.data(), "Select Variables", "Report");
    EXPECT_EQ(flags, c.expected) << c.close;
  }
  std::vector<int> flags = {0, 1, 0};
  WhenModal([&](QWidget* dialog) {
    Click(dialog, "&Select All");
    Click(dialog, "OK");
  });
  DoSelectVariablesDlg(variables, flags.data(), "Select Variables", "Report");
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 1}));
}

TEST(ModuleGridTest, SortingPutsMissingTextsLastAndFlagTwoReversesTheRest) {
  CModuleGrid grid;
  CUGCell a, b, empty;
  a.SetText("alpha");
  b.SetText("beta");
  EXPECT_LT(grid.OnSortEvaluate(&a, &b, UG_SORT_ASCENDING), 0);
  EXPECT_GT(grid.OnSortEvaluate(&a, &b, UG_SORT_DESCENDING), 0);
  // A missing text sorts last in both directions, so its sign must not flip with the flag. A null
  // cell counts as missing too.
  for (int flags : {UG_SORT_ASCENDING, UG_SORT_DESCENDING}) {
    EXPECT_GT(grid.OnSortEvaluate(&empty, &a, flags), 0) << flags;
    EXPECT_LT(grid.OnSortEvaluate(&a, &empty, flags), 0) << flags;
    EXPECT_GT(grid.OnSortEvaluate(nullptr, &a, flags), 0) << flags;
  }
  CUGCell two, ten;
  // As texts, \"10\" comes before \"2\" because 1 sorts before 2. A negative result for 2 against
  // 10 therefore proves a comparison by value.
  two.SetNumber(2);
  two.SetDataType(UGCELLDATA_NUMBER);
  ten.SetNumber(10);
  ten.SetDataType(UGCELLDATA_NUMBER);
  EXPECT_LT(grid.OnSortEvaluate(&two, &ten, UG_SORT_ASCENDING), 0) << "numbers, not texts";
  // The same cells now compare the other way round, as the type alone switches the comparison to
  // texts.
  two.SetDataType(UGCELLDATA_TIME);
  ten.SetDataType(UGCELLDATA_TIME);
  EXPECT_GT(grid.OnSortEvaluate(&two, &ten, UG_SORT_ASCENDING), 0) << "time cells compare their texts";
}

}  // namespace
}  // namespace castflow::test
