// How the configuration dialog shows and checks each instrument setting of a .con file:
// the label people read, the name its messages use, and the rule its edit reader applies.
// The settings themselves (keys, kinds, fields) come from the .con settings table, so a
// setting added there without a row here is still shown, under its key.
#pragma once

#include "platform/rigsetup/con_settings_table.h"

namespace castflow {

struct InstrumentSettingField {
  enum Rule {
    kAnyNumber,     // any whole number / any number
    kAtLeastZero,   // 0 or more
    kAboveZero,     // greater than 0
    kRange,         // low..high
  };
  const char* key;    // the .con key
  const char* label;  // text beside the edit or check box
  const char* name;   // the setting in the edit readers' messages
  Rule rule;
  double low, high;   // kRange only
};

// The row of a setting key; a row that shows the key itself when there is none.
InstrumentSettingField FindInstrumentSettingField(const char* key);

// The pressure sensor types people can choose, with their texts, in list order.
struct PressureSensorChoice {
  int type;
  const char* text;
};
const PressureSensorChoice* PressureSensorChoices(int* count);

}  // namespace castflow
