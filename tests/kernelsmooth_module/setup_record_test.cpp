// The module's program setup record: defaults, copy and comparison, the .psa form with
// the filter type's name written and read back, damaged or refused settings (never
// garbage, and a setup that cannot be used), and the .psu form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>

#include "framework/core/xml_read_errors.h"
#include "modules/KernelSmooth/kernel_smooth_module.h"
#include "platform/archive/archive.h"
#include "tests/support/answer_script.h"
#include "tests/support/calc_arrays.h"
#include "tests/support/psa_text.h"
#include "tests/support/setup_record_fixture.h"
#include "tests/support/temp_home.h"

namespace castflow::test {
namespace {

// Takes the module's stored settings through both file forms and checks what comes back. Param and
// ThreeVariables build one known setup; the tests write it, spoil its text or its fields on the
// way, and read it into a fresh object. FilterParams holds one setting for each entry of
// CalcArray, in the same order. In both forms a refused value must still leave settings the engine
// accepts, and the .psa reader must report it too.
CKernelSmoothParam Param(int type, int window, double halfWidth = 1.0, double offset = 0.0) {
  CKernelSmoothParam p;
  p.FilterType = type;
  p.WindowSize = window;
  p.HalfWidth = halfWidth;
  p.Offset = offset;
  return p;
}

// Temperature (Gaussian), conductivity (median) and salinity (none).
void ThreeVariables(CKernelSmoothPsu& setup) {
  AddTemperatureConductivitySalinity(setup.CalcArray);
  // The fractions are exact in binary, so a round trip through text can be compared with plain
  // equality.
  setup.FilterParams = {Param(FILTER_GAUSSIAN, 9, 0.25, 0.125), Param(FILTER_MEDIAN, 7), Param(FILTER_NONE, 5)};
  // The default is 1, so a reader that loses this field is noticed.
  setup.ExcludeMarkedBad = 0;
}

class KernelSmoothSetupRecordTest : public SetupRecordTest<CKernelSmooth> {
 protected:
  // The .psa of ThreeVariables with `edit` applied to its text.
  std::string DamagedPsa(const std::function<std::string(std::string)>& edit) {
    // The file is written whole again on each call, so the damage of one case does not carry over
    // into the next.
    const std::filesystem::path path = WriteChanged("smooth.psa", ThreeVariables);
    EditFileText(path, edit);
    return path.string();
  }
};

TEST_F(KernelSmoothSetupRecordTest, IdentityDefaultsCopyAndComparison) {
  CKernelSmoothPsu setup;
  EXPECT_EQ(setup.GetModuleID(), 8);
  EXPECT_EQ(setup.GetDefaultFileName(), "KernelSmooth.psa");
  EXPECT_EQ(setup.GetRootName(), "Kernel_Smooth");
  EXPECT_EQ(setup.ExcludeMarkedBad, 1);
  EXPECT_FALSE(setup.HasFilter());
  const CKernelSmoothParam fresh;
  EXPECT_EQ(fresh.FilterType, FILTER_NONE);
  EXPECT_EQ(fresh.WindowSize, 5);
  EXPECT_EQ(fresh.HalfWidth, 1.0);
  EXPECT_EQ(fresh.Offset, 0.0);

  ThreeVariables(setup);
  EXPECT_TRUE(setup.HasFilter());
  CKernelSmoothPsu copy;
  copy = setup;
  EXPECT_EQ(copy, setup);
  // A change from 0.125 to 0.126 must count: the comparison may not treat close values as equal.
  copy.FilterParams[0].Offset = 0.126;
  EXPECT_NE(copy, setup);
  setup.ClearDataSetup();
  EXPECT_EQ(setup, CKernelSmoothPsu());
}

TEST_F(KernelSmoothSetupRecordTest, PsaWrittenWithTypeNamesAndReadBack) {
  CKernelSmooth writer;
  ThreeVariables(writer.Setup());
  const std::filesystem::path path = home_.root() / "smooth.psa";
  ASSERT_TRUE(writer.WritePsaFile(path.c_str()));
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("<FilterParamArray size=\"3\">"), std::string::npos) << text;
  EXPECT_NE(text.find("<FilterType value=\"3\" name=\"GAUSSIAN\""), std::string::npos) << text;
  EXPECT_NE(text.find("<FilterType value=\"4\" name=\"MEDIAN\""), std::string::npos);
  EXPECT_NE(text.find("<FilterType value=\"0\" name=\"NO_FILTER\""), std::string::npos);
  // These two checks also catch a missing element on their left side, since find then returns
  // npos, the largest value.
  EXPECT_LT(text.find("<ExcludeMarkedBad"), text.find("<CalcArray"));
  EXPECT_LT(text.find("<CalcArray"), text.find("<FilterParamArray"));
  CKernelSmooth reader;
  ASSERT_TRUE(reader.ReadPsaFile(path.c_str(), TRUE));
  EXPECT_EQ(reader.Setup(), writer.Setup());

  // The "name" attribute is not read: the value decides.
  const std::string renamed = DamagedPsa([](std::string t) {
    return std::regex_replace(t, std::regex("name=\"MEDIAN\""), "name=\"BOXCAR\"");
  });
  ASSERT_TRUE(reader.ReadPsaFile(renamed.c_str(), TRUE));
  // Item 1 now reads value 4 with the name BOXCAR, and must still load as the median.
  EXPECT_EQ(reader.Setup().FilterParams[1].FilterType, FILTER_MEDIAN);
}

TEST_F(KernelSmoothSetupRecordTest, DamagedOrRefusedSettingsMakeTheSetupUnusable) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> edit;
  };
  auto replace = [](const char* from, const char* to) {
    return [from, to](std::string t) { return std::regex_replace(t, std::regex(from), to); };
  };
  // Windows 0 and 513 lie one step outside the accepted range of 1 to 512. The patterns that
  // remove elements use [\s\S] because a dot does not match line ends, and the lazy *? stops at
  // the first closing tag, so the items after it stay.
  const std::vector<Case> cases = {
      {"type out of range", replace("<FilterType value=\"4\"", "<FilterType value=\"9\"")},
      {"window 0", replace("<WindowSize value=\"7\"", "<WindowSize value=\"0\"")},
      {"window 513", replace("<WindowSize value=\"7\"", "<WindowSize value=\"513\"")},
      {"negative half width", replace("<HalfWidth value=\"0.25\"", "<HalfWidth value=\"-0.25\"")},
      {"offset not finite", replace("<Offset value=\"0.125\"", "<Offset value=\"inf\"")},
      {"item missing", replace("<ArrayItem index=\"1\">[\\s\\S]*?</ArrayItem>", "")},
      {"array missing", replace("<FilterParamArray[\\s\\S]*</FilterParamArray>", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = DamagedPsa(c.edit);
    boxes_.ExpectContaining("Program Setup File Serialization Error", "FilterParamArray");
    CKernelSmooth reader;
    // The return value is left unchecked: the recorded severity and the usable settings decide the
    // case.
    reader.ReadPsaFile(path.c_str(), TRUE);
    EXPECT_GE(CXmlReadErrors::GetInstance()->GetSeverity(), 2);
    // Whatever was read, every setting is one the engine accepts.
    for (const CKernelSmoothParam& p : reader.Setup().FilterParams) EXPECT_TRUE(p.IsUsable());
  }
}

TEST_F(KernelSmoothSetupRecordTest, PsuFormReadBackWithRefusedFieldsAtTheirDefaults) {
  CKernelSmoothPsu stored;
  ThreeVariables(stored);
  // One field is spoiled in each item, so the checks below show that refusal works field by field
  // and not item by item.
  stored.FilterParams[1].WindowSize = 0;
  stored.FilterParams[2].FilterType = 17;
  stored.FilterParams[0].HalfWidth = NAN;
  CArchive out;
  stored.Serialize(out);
  // The first archive collects bytes and this one is built on them, so the same Serialize writes
  // in one case and reads in the other.
  CArchive in(out.TakeBytes(), "old.psu");
  CKernelSmoothPsu loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded.CalcArray, stored.CalcArray);
  EXPECT_EQ(loaded.ExcludeMarkedBad, 0);
  ASSERT_EQ(loaded.FilterParams.size(), 3u);
  // The NaN half width falls back to 1.0, while window 9 and offset 0.125 of the same item
  // survive. In the other two items window 0 becomes 5 and type 17 becomes no filter.
  EXPECT_EQ(loaded.FilterParams[0], Param(FILTER_GAUSSIAN, 9, 1.0, 0.125));
  EXPECT_EQ(loaded.FilterParams[1], Param(FILTER_MEDIAN, 5));
  EXPECT_EQ(loaded.FilterParams[2], Param(FILTER_NONE, 5));
}

}  // namespace
}  // namespace castflow::test
