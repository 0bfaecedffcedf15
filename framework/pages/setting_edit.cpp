/*
 * Turns a setting's range into the matching edit reader call, once for double and once for int
 * settings. The kind of range picks the test, and a range without bounds falls through to the
 * plain reader after the switch.
 */
#include "framework/pages/setting_edit.h"

BOOL EditToSetting(DialogWindow* window, int edit_id, double& value, const SettingRange& range, const char* name) {
  switch (range.kind) {
    case SettingRange::Kind::kAbove:
      return EditToDoubleTest(window, edit_id, value, name, TEST_GREATER, range.low);
    case SettingRange::Kind::kAtLeast:
      return EditToDoubleTest(window, edit_id, value, name, TEST_GREATER_OR_EQUAL, range.low);
    case SettingRange::Kind::kBetween:
      return EditToDoubleRange(window, edit_id, value, range.low, range.high, name);
    case SettingRange::Kind::kAny:
      break;
  }
  return EditToDouble(window, edit_id, value, name);
}

BOOL EditToSetting(DialogWindow* window, int edit_id, int& value, const SettingRange& range, const char* name) {
  // The cast drops any fraction, so the range of an integer setting needs whole bounds: a low of
  // 2.5 would be tested as 2.
  const int low = static_cast<int>(range.low);
  switch (range.kind) {
    case SettingRange::Kind::kAbove:
      return EditToIntTest(window, edit_id, value, name, TEST_GREATER, low);
    case SettingRange::Kind::kAtLeast:
      return EditToIntTest(window, edit_id, value, name, TEST_GREATER_OR_EQUAL, low);
    case SettingRange::Kind::kBetween:
      return EditToIntRange(window, edit_id, value, low, static_cast<int>(range.high), name);
    case SettingRange::Kind::kAny:
      break;
  }
  return EditToInt(window, edit_id, value, name);
}
