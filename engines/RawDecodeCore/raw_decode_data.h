// The engine record of the raw data converter: the record head of the instrument-
// configuration build, then the module's settings. The module front end fills it per
// file; DoRawDecode reads it.
#pragma once

#include <string>

#include "framework/core/module_data.h"
#include "framework/setup_values/ranged_int.h"
#include "platform/quantity/calc_array.h"

#ifndef CASTFLOW_INSTRUMENT_CONFIG
#error "the raw data converter's record needs the instrument-configuration head (link cf_framework_core_con)"
#endif

// CreateFile values.
constexpr int RAWDECODE_CNV_ONLY = 0;
constexpr int RAWDECODE_ROS_ONLY = 1;
constexpr int RAWDECODE_CNV_AND_ROS = 2;

// ScanRangeSource values.
constexpr int RAWDECODE_RANGES_AFM = 0;
constexpr int RAWDECODE_RANGES_BL = 1;
constexpr int RAWDECODE_RANGES_BSR = 2;
constexpr int RAWDECODE_RANGES_CONFIRM_BIT = 3;

struct SRawDecodeData : SModuleData {
  ~SRawDecodeData() override { Empty(CalcArray); }

  int ProcessScansToEnd = 1;
  int ScansToSkip = 0;
  int ScansToProcess = 1;          // used when ProcessScansToEnd is 0
  int MergeHeaderFile = 0;         // header from the raw file's .HDR companion
  CRangedInt OutputFormat{0, 0, 1, 0};     // 0 ASCII, 1 binary rows
  CRangedInt FromCast{0, 0, 1, 0};         // 0 upcast and downcast, 1 downcast only
  CRangedInt CreateFile{0, 0, 2, 0};       // RAWDECODE_CNV_ONLY ...
  CRangedInt ScanRangeSource{3, 0, 3, 3};  // RAWDECODE_RANGES_AFM ...
  double ScanRangeOffset = 0.0;    // seconds
  double ScanRangeDuration = 2.0;  // seconds
  CCalcArray CalcArray;            // output variables in column order; the record owns them
  std::string CnvPath;             // empty: OutputPath + ".cnv"
  std::string RosPath;             // empty: the .cnv path with the extension ".ROS"
};
