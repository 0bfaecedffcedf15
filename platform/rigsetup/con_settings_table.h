// The instrument settings of the [instrument] section of a .con file: key, kind of
// value and field, in file order. Shared by the reader and the writer.
#pragma once

#include "platform/rigsetup/ctd.h"

namespace castflow {

struct ConSettingKey {
  enum Kind { Int, Flag, Double };
  const char* key;
  Kind kind;
  int SCTD_Data::*intField;
  double SCTD_Data::*doubleField;
};

// Settings between "type" and "moored"/"sensors", in file order.
const ConSettingKey* ConSettingKeys(int* count);

constexpr const char* kConFormatName = "castflow-con 1";

}  // namespace castflow
