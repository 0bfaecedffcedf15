// The engine record of the raw data converter: the record head of the instrument-
// configuration build, then the module's settings. The module front end fills it per
// file; DoRawDecode reads it.
#pragma once

#include <string>

#include "engines/RawDecodeCore/raw_decode_settings.h"
#include "framework/core/module_data.h"
#include "platform/quantity/calc_array.h"

#ifndef CASTFLOW_INSTRUMENT_CONFIG
#error "the raw data converter's record needs the instrument-configuration head (link cf_framework_core_con)"
#endif

struct SRawDecodeData : SModuleData, SRawDecodeSettings {
  ~SRawDecodeData() override { Empty(CalcArray); }

  CCalcArray CalcArray;            // output variables in column order; the record owns them
  std::string CnvPath;             // empty: OutputPath + ".cnv"
  std::string RosPath;             // empty: the .cnv path with the extension ".ROS"
};
