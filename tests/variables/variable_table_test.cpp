// VARIABLE_TABLE and the lookups between short names and (calc id, ordinal, unit id).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/variables/variable_functions.h"
#include "framework/variables/variable_table.h"
#include "platform/quantity/calc.h"

namespace {

// Checks that the variable table and its two lookups agree: GetVariableIDFromName turns a name
// into ids and a unit, and GetVariableNameFromID goes the other way. The first tests pin the table
// itself, by row count and by walking to the row with an empty name, and the later ones feed its
// rows through both lookups. Named presets ids and unit to marker values, so a failed lookup that
// wrote something shows up. Tests that read messages swap in their own handler, which is shared
// state, and must put the previous one back.
VARIABLE Named(const char* name) {
  VARIABLE v{};
  std::snprintf(v.name, sizeof(v.name), "%s", name);
  v.calcId = -1;
  v.ordinal = -7;
  v.units = -7;
  return v;
}

TEST(VariableTableTest, HoldsEveryNameOnceWithAnEndRow) {
  int generic = 0;
  std::set<std::string> names;
  for (int i = 0; i < castflow::kVariableTableRows; ++i) {
    const VARIABLE_TABLE_ROW& row = VARIABLE_TABLE[i];
    // An empty name inside the table would end the walks of the later tests early, and they would
    // pass without seeing the remaining rows.
    ASSERT_NE(row.name[0], '\0') << "row " << i;
    EXPECT_TRUE(names.insert(row.name).second) << "duplicate " << row.name;
    EXPECT_LT(std::strlen(row.name), sizeof(row.name));
    // Units of -2 mark a generic name whose unit depends on the unit system, so both choices must
    // be present. Specific names fix their unit and keep the two columns at 0.
    if (row.units == -2) {
      ++generic;
      EXPECT_GT(row.metricUnits, 0) << row.name;
      EXPECT_GT(row.englishUnits, 0) << row.name;
    } else {
      EXPECT_EQ(row.metricUnits, 0) << row.name;
      EXPECT_EQ(row.englishUnits, 0) << row.name;
    }
  }
  // The pointer walks below have no count and stop only at this row.
  EXPECT_EQ(VARIABLE_TABLE[castflow::kVariableTableRows].name[0], '\0');
  EXPECT_EQ(generic, 46);
  EXPECT_STREQ(VARIABLE_TABLE[0].name, "acc");
  EXPECT_STREQ(VARIABLE_TABLE[castflow::kVariableTableRows - 1].name, "zaps");
  // The sigma-theta names carry the single byte 0xE9.
  EXPECT_EQ(names.count("sigma-\xE9" "00"), 1u);
  // Names compare byte by byte, so the two-byte UTF-8 spelling would be a different name. The
  // literal is split because a hex escape would otherwise take in the digits 00 that follow.
  EXPECT_EQ(names.count("sigma-\xC3\xA9" "00"), 0u);
}

// One expected table row. For a generic name, metric and english are the units of its specific
// forms: acc has 36 and 20, which are the units of accM and accF.
struct RowCase {
  const char* name;
  int calcId, ordinal, units, metric, english;
};

TEST(VariableTableTest, RowsUsedByFilesAndEnginesHaveTheirIds) {
  const RowCase cases[] = {
      {"acc", 0, 0, -2, 36, 20},   {"accM", 0, 0, 36, 0, 0},    {"accF", 0, 0, 20, 0, 0},
      {"alt", 1, 0, -2, 29, 13},   {"N", 10, 0, 2, 0, 0},       {"N^2", 10, 0, 51, 0, 0},
      {"E", 80, 0, 50, 0, 0},      {"p", 64, 0, -2, 3, 48},     {"t90", 81, 1, -2, 6, 8},
      {"f0", 36, 0, 23, 0, 0},     {"f36", 36, 36, 23, 0, 0},   {"timeS", 84, 0, 52, 0, 0},
      {"timeM", 84, 0, 39, 0, 0},  {"timeH", 84, 0, 22, 0, 0},  {"timeJ", 84, 0, 27, 0, 0},
      {"timeSCP", 98, 0, 27, 0, 0}, {"upoly0", 87, 0, -1, 0, 0}, {"upoly2", 87, 2, -1, 0, 0},
      {"user1", 86, 0, -1, 0, 0},  {"user5", 86, 4, -1, 0, 0},  {"v0", 89, 0, 63, 0, 0},
      {"v15", 89, 15, 63, 0, 0},   {"zaps", 90, 0, 44, 0, 0},   {"flag", 20, 0, -1, 0, 0},
      {"prDM", 65, 0, 3, 0, 0},    {"prSE", 67, 0, 48, 0, 0},   {"prdM", 95, 0, 3, 0, 0},
      {"nbf", 8, 0, -1, 0, 0},     {"bct", 9, 0, -1, 0, 0},     {"nbytes", 11, 0, -1, 0, 0},
      {"modError", 41, 0, -1, 0, 0}, {"mod", 42, 0, -1, 0, 0},  {"pumps", 69, 0, -1, 0, 0},
      {"scan", 72, 0, -1, 0, 0},   {"nbin", 73, 0, -1, 0, 0},   {"timeY", 85, 0, 64, 0, 0},
      {"depSM", 17, 0, 31, 0, 0},  {"depFF", 17, 0, 14, 0, 0},  {"c0mS/cm", 12, 0, 41, 0, 0},
      {"c1uS/cm", 12, 1, 62, 0, 0}, {"sigma-\xE9" "00", 15, 0, 53, 0, 0},
      {"sigma-t11", 15, 1, 54, 0, 0}, {"density00", 15, 0, 11, 0, 0}, {"sigma-400", 15, 0, 57, 0, 0},
      {"oxML/L", 51, 0, 40, 0, 0}, {"oxsMg/L", 51, 1, 37, 0, 0}, {"oxPS", 51, 0, 47, 0, 0},
      {"oxMm/Kg", 51, 0, 61, 0, 0}, {"oxdOC/dT", 51, 0, 12, 0, 0}, {"tdwox1ML/L", 55, 1, 40, 0, 0},
      {"oxC", 52, 0, 24, 0, 0},    {"oxsT", 56, 1, -2, 5, 8},   {"tdwox0V", 57, 0, 63, 0, 0},
      {"svCM", 74, 0, 33, 0, 0},   {"svWF1", 74, 1, 19, 0, 0},  {"avgsvDM", 2, 0, 34, 0, 0},
      {"t090C", 81, 0, 6, 0, 0},   {"t168F", 81, 1, 8, 0, 0},   {"potemp190C", 62, 1, 6, 0, 0},
      {"pta068F", 63, 0, 8, 0, 0}, {"tnc90C", 115, 0, 6, 0, 0}, {"t4968C", 116, 0, 5, 0, 0},
      {"tv290F", 97, 0, 9, 0, 0},  {"t3890C", 96, 0, 6, 0, 0},  {"T2-T190C", 82, 0, 6, 0, 0},
      {"sal00", 70, 0, 1, 0, 0},   {"sal11", 70, 1, 1, 0, 0},   {"S2-S1", 71, 0, 1, 0, 0},
  };
  for (const RowCase& c : cases) {
    // The search is case-sensitive, which matters here: prDM is calculation 65 and prdM is 95. A
    // missing name stops at the end row and fails the assertion before any field is compared.
    const VARIABLE_TABLE_ROW* row = VARIABLE_TABLE;
    while (row->name[0] != '\0' && std::strcmp(row->name, c.name) != 0) ++row;
    ASSERT_NE(row->name[0], '\0') << c.name;
    EXPECT_EQ(row->calcId, c.calcId) << c.name;
    EXPECT_EQ(row->ordinal, c.ordinal) << c.name;
    EXPECT_EQ(row->units, c.units) << c.name;
    EXPECT_EQ(row->metricUnits, c.metric) << c.name;
    EXPECT_EQ(row->englishUnits, c.english) << c.name;
  }
}

TEST(VariableTableTest, EveryRowHasAFormatAndAClass) {
  // Every variable a header can name must be writable: GetFormatStr knows its id.
  for (const VARIABLE_TABLE_ROW* row = VARIABLE_TABLE; row->name[0] != '\0'; ++row) {
    char text[castflow::kValueTextCapacity];
    // The marker -2 is not a unit to format with, so a generic row is tried with its metric unit,
    // for example 3 for p.
    const int units = row->units == -2 ? row->metricUnits : row->units;
    EXPECT_EQ(GetFormatStr(row->calcId, units, 1.5, text), 1) << row->name;
    EXPECT_EQ(CreateCalcObject(row->calcId)->GetCalcID(), row->calcId) << row->name;
  }
}

// System 0 takes the metric column and other values the English one, so t gives unit 5 or 8 while
// its calcId and ordinal stay 81 and 0.
TEST(GetVariableIDFromNameTest, UnitSystemDecidesTheUnitOfGenericNames) {
  VARIABLE v = Named("t");
  ASSERT_EQ(GetVariableIDFromName(&v, 0), 1);
  EXPECT_EQ(v.calcId, 81);
  EXPECT_EQ(v.ordinal, 0);
  EXPECT_EQ(v.units, 5);
  v = Named("t");
  ASSERT_EQ(GetVariableIDFromName(&v, 1), 1);
  EXPECT_EQ(v.units, 8);
  v = Named("p");
  ASSERT_EQ(GetVariableIDFromName(&v, -2), 1);  // anything but 0 is English
  EXPECT_EQ(v.units, 48);
  v = Named("prDM");  // a specific name ignores the unit system
  ASSERT_EQ(GetVariableIDFromName(&v, 1), 1);
  EXPECT_EQ(v.calcId, 65);
  EXPECT_EQ(v.units, 3);
}

TEST(GetVariableIDFromNameTest, UnknownNamesAreReportedAndLeaveTheVariableAlone) {
  // Static, because a lambda without captures cannot use an ordinary local. It outlives the test
  // body, so it is cleared in case the test is repeated in one process.
  static std::vector<std::string> messages;
  messages.clear();
  const auto previous = castflow::SetVariableMessageHandler(
      [](const char* text, const VARIABLE* v) { messages.push_back(std::string(text) + v->name); });
  // Near misses: wrong case, a trailing blank and the UTF-8 spelling. The empty name equals that
  // of the end row, which must not count as a match.
  for (const char* name : {"T", "prdm", "t ", "", "sigma-\xC3\xA9" "00"}) {
    VARIABLE v = Named(name);
    EXPECT_EQ(GetVariableIDFromName(&v, 0), 0) << name;
    EXPECT_EQ(v.calcId, -1);
    EXPECT_EQ(v.units, -7);
  }
  // A name with no terminator within its 20 bytes matches nothing and is not overread.
  VARIABLE full{};
  std::memset(full.name, 'a', sizeof(full.name));
  EXPECT_EQ(GetVariableIDFromName(&full, 0), 0);
  // Restored before the next ASSERT, which would leave the test on failure with the recording
  // handler still installed.
  castflow::SetVariableMessageHandler(previous);
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], "Warning, could not decode variable string = T");
  // The handler reads the name as a C string, so it must be handed a terminated one: 19 letters
  // and the terminator fill the 20 bytes.
  EXPECT_EQ(messages[5], "Warning, could not decode variable string = " + std::string(19, 'a'));
  EXPECT_EQ(GetVariableIDFromName(nullptr, 0), 0);
}

TEST(GetVariableNameFromIDTest, FindsTheFirstRowOfTheSameIdsAndUnits) {
  struct Case {
    int calcId, ordinal, units;
    const char* name;
  };
  // Units are compared as stored, -2 included: 81, 0, -2 finds the generic t, while 81, 0, 5 finds
  // t068C.
  const Case cases[] = {
      {81, 0, 5, "t068C"},     {81, 1, 6, "t190C"},      {81, 0, -2, "t"},     {64, 0, -2, "p"},
      {64, 0, 3, "prM"},       {15, 0, 11, "density00"}, {70, 0, 1, "sal00"},  {84, 0, 52, "timeS"},
      {20, 0, -1, "flag"},     {73, 0, -1, "nbin"},      {17, 0, 31, "depSM"}, {74, 1, 17, "svCF1"},
      {15, 0, 53, "sigma-\xE9" "00"},
  };
  for (const Case& c : cases) {
    VARIABLE v{};
    v.calcId = c.calcId;
    v.ordinal = c.ordinal;
    v.units = c.units;
    ASSERT_EQ(GetVariableNameFromID(&v), 1) << c.name;
    EXPECT_STREQ(v.name, c.name);
  }
  // Every specific row leads back to a row of the same ids: names written by the engines
  // read back as the same variable.
  for (const VARIABLE_TABLE_ROW* row = VARIABLE_TABLE; row->name[0] != '\0'; ++row) {
    VARIABLE v{};
    v.calcId = row->calcId;
    v.ordinal = row->ordinal;
    v.units = row->units;
    ASSERT_EQ(GetVariableNameFromID(&v), 1) << row->name;
    // Rows may share their ids, and then the name found can differ from row->name. That is why ids
    // are compared here and not names.
    VARIABLE back = Named(v.name);
    ASSERT_EQ(GetVariableIDFromName(&back, 0), 1);
    // A generic row cannot come back unchanged, since reading its name replaces -2 with the metric
    // unit.
    if (row->units != -2) {
      EXPECT_EQ(back.calcId, row->calcId) << row->name;
      EXPECT_EQ(back.ordinal, row->ordinal) << row->name;
      EXPECT_EQ(back.units, row->units) << row->name;
    }
  }
}

TEST(GetVariableNameFromIDTest, NoRowIsReportedWithTheThreeValues) {
  static std::vector<std::string> messages;
  messages.clear();
  const auto previous = castflow::SetVariableMessageHandler(
      [](const char* text, const VARIABLE* v) { messages.push_back(std::string(text) + v->name); });
  VARIABLE v{};
  std::strcpy(v.name, "keep");
  v.calcId = 81;
  v.ordinal = 0;
  // Unit 62 exists in the table, but with calculation 12 (c1uS/cm), so a match on calcId and
  // ordinal alone is not enough.
  v.units = 62;
  EXPECT_EQ(GetVariableNameFromID(&v), 0);
  EXPECT_STREQ(v.name, "keep");
  castflow::SetVariableMessageHandler(previous);
  // The handler appends the name it is given, yet "keep" must not appear, so the caller's name
  // does not reach the message.
  EXPECT_EQ(messages, std::vector<std::string>{"Warning, could not decode ID, ordinal, units = 81, 0, 62"});
  // Without a handler the hook says nothing.
  EXPECT_EQ(GetVariableNameFromID(&v), 0);
}

}  // namespace
