// Calc objects and calc arrays: classes, names, copies, equality and the find functions.
#include <gtest/gtest.h>

#include <string>

#include "platform/quantity/calc_array.h"
#include "platform/quantity/value_format_choice.h"

namespace {

// The temporary result lives until the end of the full expression, so tests may call it or
// dereference it in place but must not keep a raw pointer from it.
std::unique_ptr<CCalc> Make(int calcId, int ordinal, int unitId) {
  std::unique_ptr<CCalc> calc = CreateCalcObject(calcId);
  calc->SetOrdinal(ordinal);
  calc->SetUnitID(unitId);
  return calc;
}

TEST(CalcObjectTest, ParameterKindsGetTheirClassAndDefaults) {
  struct Case {
    int calcId;
    int parameters;
  };
  // Ids without parameters, even one as high as 500, still get an object, never null.
  for (const Case& c : {Case{0, 1}, Case{2, 5}, Case{14, 1}, Case{17, 1}, Case{18, 1}, Case{51, 1},
                        Case{55, 1}, Case{61, 4}, Case{63, 3}, Case{64, 0}, Case{81, 0}, Case{500, 0}}) {
    std::unique_ptr<CCalc> calc = CreateCalcObject(c.calcId);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->GetCalcID(), c.calcId);
    EXPECT_EQ(calc->GetParameterCount(), c.parameters) << c.calcId;
    EXPECT_EQ(calc->GetOrdinal(), 0);
    EXPECT_EQ(calc->GetUnitID(), -1);
  }
  // The temporary object dies at the end of the statement, so the cast result is only compared
  // with null.
  EXPECT_NE(dynamic_cast<CDepthCalc*>(CreateCalcObject(17).get()), nullptr);
  EXPECT_NE(dynamic_cast<CPotentialTempAnomalyCalc*>(CreateCalcObject(63).get()), nullptr);
  EXPECT_NE(dynamic_cast<COxTDW_Calc*>(CreateCalcObject(55).get()), nullptr);
  EXPECT_EQ(CDescentRateCalc().GetWindowSize(), 2.0);
}

TEST(CalcObjectTest, DepthParametersApplyToSaltWaterOnly) {
  CDepthCalc depth;
  depth.SetUnitID(31);
  EXPECT_TRUE(depth.IsSaltWater());
  // The unit id alone decides this: 31 and 15 count as salt water, 30 does not.
  depth.SetUnitID(15);
  EXPECT_TRUE(depth.IsSaltWater());
  depth.SetUnitID(30);
  EXPECT_FALSE(depth.IsSaltWater());
  // The latitude is kept even while the unit is not a salt water one, and it is parameter 0.
  depth.SetLatitude(-33.5);
  EXPECT_EQ(depth.GetParameter(0), -33.5);
}

TEST(CalcObjectTest, PairedKindsShareTheirParameters) {
  CAccelerationCalc acceleration;
  CDescentRateCalc descent;
  acceleration.SetWindowSize(4.5);
  // Copies from this object into the argument; AssignDataFrom below goes the other way. The return
  // value tells whether the two kinds share a shape.
  EXPECT_TRUE(acceleration.AssignDataTo(descent));
  EXPECT_EQ(descent.GetWindowSize(), 4.5);
  COxBeckmanCalc current;
  COxTDW_Calc tdw;
  tdw.SetWindowSize(7.0);
  EXPECT_TRUE(current.AssignDataFrom(tdw));
  EXPECT_EQ(current.GetWindowSize(), 7.0);
  // Kinds of other shapes refuse and keep their own values.
  CPotentialTempAnomalyCalc anomaly;
  anomaly.SetA0(1.5);
  EXPECT_FALSE(anomaly.AssignDataFrom(descent));
  EXPECT_EQ(anomaly.GetA0(), 1.5);
  // The setter does not keep whatever it is given: 5 reads back as 1.
  anomaly.SetDensityChoice(5);
  EXPECT_EQ(anomaly.GetDensityChoice(), 1);
  EXPECT_EQ(anomaly.GetParameter(9), 0.0);  // out of range reads 0 and writes nothing
  anomaly.SetParameter(-1, 3.0);
}

TEST(CalcObjectTest, FullNameShowsKindSensorAndUnit) {
  EXPECT_EQ(Make(65, 0, 3)->FullName(), "Pressure, Digiquartz [db]");
  // Ordinal 1 appears as 2 because sensors are counted from one here, and ordinal 0 adds no
  // number. Voltage channels and user variables show the ordinal itself, so ordinal 3 stays
  // "Voltage 3".
  EXPECT_EQ(Make(81, 1, 6)->FullName(), "Temperature, 2 [ITS-90, deg C]");
  EXPECT_EQ(Make(89, 3, 63)->FullName(), "Voltage 3 [V]");
  EXPECT_EQ(Make(72, 0, -1)->FullName(), "Scan Count");
  EXPECT_EQ(Make(15, 0, 53)->FullName(), "Density [sigma-theta, kg/m^3]");
  std::unique_ptr<CCalc> user = Make(86, 0, -1);
  EXPECT_EQ(user->FullName(), "User Defined 0");
  // A name that has been set replaces the whole text, including the ordinal.
  user->SetName("Chlorophyll, my units");
  EXPECT_EQ(user->FullName(), "Chlorophyll, my units");
  EXPECT_EQ(Make(99, 0, -1)->FullName(), "Variable 99");
}

TEST(CalcObjectTest, NumberFormatFollowsTheColumnFormat) {
  // The format depends on the variable: fixed decimals, an exponent, or %g. With "%.3f", 10.12345
  // prints as 10.123.
  EXPECT_EQ(Make(64, 0, 3)->GetNumberFormat(), "%.3f");
  EXPECT_EQ(Make(12, 0, 4)->GetNumberFormat(), "%.6f");
  EXPECT_EQ(Make(10, 0, 51)->GetNumberFormat(), "%.3e");
  EXPECT_EQ(Make(84, 0, 27)->GetNumberFormat(), "%.6f");
  EXPECT_EQ(Make(87, 0, -1)->GetNumberFormat(), "%g");
}

TEST(CalcArrayTest, AssignMakesADeepCopyOfEachClass) {
  CCalcArray source;
  source.Add(Make(64, 0, 3));
  auto depth = std::make_unique<CDepthCalc>();
  depth->SetUnitID(31);
  depth->SetLatitude(12.0);
  source.Add(std::move(depth));
  CCalcArray copy;
  // Must be gone after the assignment; if it stayed, the size would be 3.
  copy.Add(Make(70, 0, 1));
  Assign(copy, source);
  ASSERT_EQ(copy.GetSize(), 2);
  EXPECT_NE(copy[1], source[1]);
  auto* copiedDepth = dynamic_cast<CDepthCalc*>(copy[1]);
  ASSERT_NE(copiedDepth, nullptr);
  EXPECT_EQ(copiedDepth->GetLatitude(), 12.0);
  // Changing the source afterwards shows that the copy shares no object with it: its latitude
  // stays 12.
  static_cast<CDepthCalc*>(source[1])->SetLatitude(40.0);
  EXPECT_EQ(copiedDepth->GetLatitude(), 12.0);
  // An assignment that emptied its target first would have nothing left to copy.
  Assign(copy, copy);  // self-assignment keeps the objects
  EXPECT_EQ(copy.GetSize(), 2);
  // The array owns its objects, so copiedDepth must not be used after this call.
  Empty(copy);
  EXPECT_TRUE(copy.IsEmpty());
}

TEST(CalcArrayTest, EqualityNoticesEveryChangeOfASetup) {
  CCalcArray a;
  a.Add(Make(64, 0, 3));
  a.Add(CreateCalcObject(63));
  // Copying must clone the objects, or the change to b[1] below would also change a and the arrays
  // would stay equal.
  CCalcArray b = a;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  static_cast<CPotentialTempAnomalyCalc*>(b[1])->SetA1(0.5);  // a parameter
  EXPECT_TRUE(a != b);
  // Undoes the previous change, so that each check sees a single difference.
  b = a;
  b[0]->SetUnitID(48);  // a unit
  EXPECT_TRUE(a != b);
  b = a;
  b[1]->SetName("label");  // a name
  EXPECT_TRUE(a != b);
  b = a;
  b.Add(Make(81, 0, 6));  // the length
  EXPECT_TRUE(a != b);
  CCalcArray reversed;
  reversed.Add(a[1]->Clone());
  reversed.Add(a[0]->Clone());
  EXPECT_TRUE(a != reversed);  // the order
}

TEST(CalcArrayTest, MatchingVariablesOfFiles) {
  EXPECT_TRUE(CalcObjectsEqual(*Make(81, 0, 6), *Make(81, 0, 6)));
  EXPECT_FALSE(CalcObjectsEqual(*Make(81, 0, 6), *Make(81, 0, 9)));
  // The same type means equal id and ordinal; the unit is ignored, while CalcObjectsEqual also
  // compares it.
  EXPECT_TRUE(CalcObjectsAreSameType(*Make(81, 0, 6), *Make(81, 0, 9)));
  EXPECT_FALSE(CalcObjectsAreSameType(*Make(81, 0, 6), *Make(81, 1, 6)));
  EXPECT_FALSE(CalcObjectsAreSameType(*Make(81, 0, 6), *Make(62, 0, 6)));
}

TEST(CalcArrayTest, FindFunctionsTakeTheFirstOfTheirIdsInOrder) {
  CCalcArray array;
  array.Add(Make(81, 1, 6));   // 0: secondary temperature
  array.Add(Make(95, 0, 3));   // 1
  array.Add(Make(65, 0, 3));   // 2: Digiquartz pressure wins over 95
  array.Add(Make(97, 0, 6));   // 3
  array.Add(Make(81, 0, 6));   // 4: primary temperature wins over 97
  array.Add(Make(12, 1, 4));   // 5
  EXPECT_EQ(FindPressureCalc(array), array[2]);
  // The ids are tried in order of preference, each over the whole array. A single pass that
  // accepted either id would stop at 97, index 3.
  EXPECT_EQ(FindTempCalc(array, 0), array[4]);
  EXPECT_EQ(FindTempCalc(array, 1), array[0]);
  EXPECT_EQ(FindCalc(array, 12, 1), array[5]);
  EXPECT_EQ(FindCalc(array, 12, 0), nullptr);
  // Ordinal -1 matches any ordinal, so the first item with id 81 wins although its ordinal is 1.
  EXPECT_EQ(FindCalc(array, 81, -1), array[0]);
  CCalcArray empty;
  EXPECT_EQ(FindPressureCalc(empty), nullptr);
  EXPECT_EQ(FindTempCalc(empty, 0), nullptr);
}

TEST(CalcArrayTest, ContainerOperationsIgnoreBadIndexes) {
  CCalcArray array;
  // A null object is refused with -1 and not stored, as the size of 3 below confirms.
  EXPECT_EQ(array.Add(nullptr), -1);
  array.Add(Make(64, 0, 3));
  // An index past the end appends and a negative one inserts at the front: 64 becomes 64, 81 and
  // then 70, 64, 81.
  array.InsertAt(99, Make(81, 0, 6));
  array.InsertAt(-5, Make(70, 0, 1));
  ASSERT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array[0]->GetCalcID(), 70);
  EXPECT_EQ(array[2]->GetCalcID(), 81);
  EXPECT_EQ(array.GetAt(3), nullptr);
  EXPECT_EQ(array.GetAt(-1), nullptr);
  array.RemoveAt(7);
  // Ownership passes to the caller and the item leaves the array, so 64, 81 remain and Truncate(1)
  // keeps just 64.
  std::unique_ptr<CCalc> taken = array.Detach(0);
  EXPECT_EQ(taken->GetCalcID(), 70);
  array.Truncate(1);
  ASSERT_EQ(array.GetSize(), 1);
  std::unique_ptr<CCalc> copy;
  // The parameter object is a temporary, so the copy must be an independent object, and it must
  // keep the derived class.
  CopyCalcObject(copy, CPotentialTempAnomalyCalc());
  EXPECT_NE(dynamic_cast<CPotentialTempAnomalyCalc*>(copy.get()), nullptr);
}

}  // namespace
