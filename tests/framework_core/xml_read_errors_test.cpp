/*
 * Checks how the shared read-error collector sums up failures into one result and which element
 * names it lists. The collector is a singleton, so each test resets it before adding anything.
 */
#include <gtest/gtest.h>

#include "framework/core/xml_read_errors.h"

TEST(XmlReadErrors, ResultFollowsTheHighestSeverity) {
  struct Case {
    int severities[3];
    long result;
  };
  // The highest severity decides, whatever the order: in {3, 1, 0} the lower ones that follow do
  // not weaken the result.
  const Case cases[] = {
      {{0, 0, 0}, 0},
      {{1, 0, 1}, 1},
      {{1, 2, 1}, E_FAIL},
      {{3, 1, 0}, TDWXML::TDW_E_UNUSABLE},
  };
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  for (const Case& c : cases) {
    errors->Reset();
    for (int severity : c.severities) errors->Add(E_FAIL, severity, "X");
    EXPECT_EQ(errors->GetResult(), c.result);
  }
}

TEST(XmlReadErrors, ListsFailedElementsAndIgnoresSuccess) {
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  errors->Reset();
  EXPECT_EQ(errors->Add(0, 3, "Fine"), 0);
  EXPECT_EQ(errors->Add(E_FAIL, 1, "InputDir"), E_FAIL);
  errors->Add(E_FAIL, 1, "LastProcessed");
  // A failure of severity 0 is neither listed nor counted, so the count stays at 2.
  errors->Add(E_FAIL, 0, "NotListed");
  EXPECT_EQ(errors->GetErrorList(), "InputDir, LastProcessed");
  EXPECT_EQ(errors->GetCount(), 2);
  EXPECT_EQ(errors->GetResult(), 1);
  // After deletion the next GetInstance call returns a collector without the old failures.
  // Pointers taken earlier, such as errors, must not be used any more.
  CXmlReadErrors::DeleteInstance();
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetErrorList(), "");
  EXPECT_EQ(CXmlReadErrors::GetInstance()->GetResult(), 0);
}
