// Edit readers: numbers read whatever the locale, the comparison codes and ranges, and a
// refusal that shows its message, leaves the value and throws.
#include "platform/ui/edit_readers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>

#include "platform/ui/dyn_dlg.h"
#include "platform/ui/number_text.h"
#include "tests/support/answer_script.h"
#include "tests/support_ui/modal_driver.h"

namespace {

// Offers a single edit, 301, for the readers. The dialog is modeless, so a test can set the text
// and call a reader directly, without a running modal loop.
class EditReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    castflow::test::EnsureTestApplication();
    CBuildDlg t;
    t.SetDlg(STYLE_PAGE, "Data Setup");
    t.SetControl(STYLE_EDIT, CLASS_EDIT, 301, "", 48, 12);
    t.SetMargins(8, 6);
    dialog = std::make_unique<CModelessDynDlg>(t);
    ASSERT_TRUE(dialog->Create());
  }
  void TearDown() override { dialog->DestroyWindow(); }

  std::unique_ptr<CModelessDynDlg> dialog;
};

// One row for both the double and the int test. For code -1 the bound is not used, since the range
// 1 to 512 is written into the call.
struct ReadCase {
  const char* text;
  int code;         // 0: plain reader, 1 to 3: Test reader, -1: range 1..512
  double bound;
  bool accepted;
  double expected;  // the value read when accepted
};

TEST_F(EditReadersTest, DoubleReadersFollowTheComparisonCodes) {
  // Equality decides between the codes: "0" fails TEST_GREATER 0 but passes TEST_GREATER_OR_EQUAL
  // 0, and "100" fails TEST_LESS 100. "1,5" and "inf" are refused without any bound.
  const ReadCase cases[] = {
      {"2.5", 0, 0, true, 2.5},   {" -1e3 ", 0, 0, true, -1000},  {"abc", 0, 0, false, 0},
      {"1,5", 0, 0, false, 0},    {"", 0, 0, false, 0},           {"0", TEST_GREATER, 0, false, 0},
      {"0.001", TEST_GREATER, 0, true, 0.001},                    {"0", TEST_GREATER_OR_EQUAL, 0, true, 0},
      {"-0.1", TEST_GREATER_OR_EQUAL, 0, false, 0},               {"99", TEST_LESS, 100, true, 99},
      {"100", TEST_LESS, 100, false, 0},                          {"inf", 0, 0, false, 0},
  };
  for (const ReadCase& c : cases) {
    dialog->SetDlgItemText(301, c.text);
    // A new script for each row; a message box is expected only where the row is refused.
    castflow::test::MessageBoxScript boxes;
    if (!c.accepted) boxes.ExpectContaining("Invalid Entry", "Please enter a number");
    // 42 is not the result of any row, so finding it afterwards proves that a refusal wrote
    // nothing.
    double value = 42;
    bool threw = false;
    try {
      if (c.code == 0) {
        EditToDouble(dialog.get(), 301, value);
      } else {
        EditToDoubleTest(dialog.get(), 301, value, nullptr, c.code, c.bound);
      }
    } catch (const castflow::ui::UserException&) {
      threw = true;
    }
    EXPECT_EQ(!threw, c.accepted) << "'" << c.text << "' code " << c.code;
    EXPECT_DOUBLE_EQ(value, c.accepted ? c.expected : 42) << "a refusal leaves the value";
  }
}

TEST_F(EditReadersTest, IntReadersWantWholeNumbersWithinTheirRange) {
  // Both ends of the range count as inside: 1 and 512 pass, 0 and 513 do not. "5.0" is refused for
  // its decimal point although its value is whole, and 99999999999 does not fit a 32-bit int.
  const ReadCase cases[] = {
      {"5", -1, 0, true, 5},     {"1", -1, 0, true, 1},      {"512", -1, 0, true, 512},
      {"0", -1, 0, false, 0},    {"513", -1, 0, false, 0},   {"5.0", -1, 0, false, 0},
      {"12", TEST_GREATER, 0, true, 12},                     {"0", TEST_GREATER, 0, false, 0},
      {"+7", 0, 0, true, 7},     {"99999999999", 0, 0, false, 0},
  };
  for (const ReadCase& c : cases) {
    dialog->SetDlgItemText(301, c.text);
    castflow::test::MessageBoxScript boxes;
    if (!c.accepted) boxes.ExpectContaining("Invalid Entry", "Please enter a whole number");
    int value = 42;
    bool threw = false;
    try {
      if (c.code == -1) {
        EditToIntRange(dialog.get(), 301, value, 1, 512);
      } else if (c.code == 0) {
        EditToInt(dialog.get(), 301, value);
      } else {
        EditToIntTest(dialog.get(), 301, value, nullptr, c.code, static_cast<int>(c.bound));
      }
    } catch (const castflow::ui::UserException&) {
      threw = true;
    }
    EXPECT_EQ(!threw, c.accepted) << "'" << c.text << "'";
    EXPECT_EQ(value, c.accepted ? static_cast<int>(c.expected) : 42);
  }
}

TEST_F(EditReadersTest, RefusalNamesTheFieldAndTheBound) {
  dialog->SetDlgItemText(301, "90.5");
  castflow::test::MessageBoxScript boxes;
  // The whole message is compared here, so the field name passed to the reader and both bounds
  // must appear, the bounds without decimals.
  boxes.Expect("Invalid Entry", "Please enter a number for Latitude from -90 to 90.");
  double latitude = 0;
  EXPECT_THROW(EditToDoubleRange(dialog.get(), 301, latitude, -90, 90, "Latitude"), castflow::ui::UserException);
}

TEST_F(EditReadersTest, NumbersAreReadAndWrittenTheSameInAnyLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the text that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // A locale with a decimal comma, when the system has one; the result must not change.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // If the system lacks the locale, setlocale changes nothing and the checks still hold. Writing
  // comes first and reading second, so the same edit text tests both directions.
  DoubleToEdit(0.25, dialog.get(), 301, "%g");
  EXPECT_EQ(dialog->GetDlgItemText(301), "0.25");
  double value = 0;
  EXPECT_TRUE(EditToDouble(dialog.get(), 301, value));
  EXPECT_DOUBLE_EQ(value, 0.25);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberTextTest, FormatsLikePrintfInTheCLocale) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  // "%g" keeps six significant digits, hence 1.23457e+08. The value 2.25 is exact in binary and
  // lies halfway, so "%05.1f" rounds to the even digit, 2.2, and fills up to five characters:
  // "002.2". Text around the conversion is kept.
  const Case cases[] = {
      {"%g", 0.1, "0.1"},         {"%g", 1e-5, "1e-05"},      {"%g", 123456789.0, "1.23457e+08"},
      {"%g", 5, "5"},             {"%1.3f", 2, "2.000"},      {"%lf", 1.5, "1.500000"},
      {"%8.2f", -3.14159, "   -3.14"}, {"%-6g|", 1.5, "1.5   |"}, {"%e", 12345.678, "1.234568e+04"},
      {"%g%%", 50, "50%"},        {"Width = %lf", 10, "Width = 10.000000"}, {"%05.1f", 2.25, "002.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(castflow::ui::FormatDouble(c.format, c.value), c.text) << c.format;
}

TEST(ComboHelpersTest, FindItemIsExact) {
  const char* names[] = {"None", "Boxcar", "Cosine", "Gaussian"};
  EXPECT_EQ(FindItem("Gaussian", names, 4), 3);
  EXPECT_EQ(FindItem("gaussian", names, 4), -1);
  EXPECT_EQ(FindItem(std::string("Boxcar"), std::vector<std::string>{"None", "Boxcar"}), 1);
  double value = 0;
  // Blanks around the number are accepted, but any other text after it, such as a unit, makes the
  // reading fail.
  EXPECT_TRUE(StringToDouble(" 9.81 ", value));
  EXPECT_DOUBLE_EQ(value, 9.81);
  EXPECT_FALSE(StringToDouble("9.81 m", value));
}

}  // namespace
