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

struct SRawDecodeData : SModuleData {
  ~SRawDecodeData() override { Empty(CalcArray); }

  int ProcessScansToEnd = castflow::rawdecode_settings::kDefaultProcessScansToEnd;
  int ScansToSkip = castflow::rawdecode_settings::kDefaultScansToSkip;
  // Used when ProcessScansToEnd is 0.
  int ScansToProcess = castflow::rawdecode_settings::kDefaultScansToProcess;
  // Header from the raw file's .HDR companion.
  int MergeHeaderFile = castflow::rawdecode_settings::kDefaultMergeHeaderFile;
  CRangedInt OutputFormat = castflow::rawdecode_settings::kDefaultOutputFormat;
  CRangedInt FromCast = castflow::rawdecode_settings::kDefaultFromCast;
  CRangedInt CreateFile = castflow::rawdecode_settings::kDefaultCreateFile;            // RAWDECODE_CNV_ONLY ...
  CRangedInt ScanRangeSource = castflow::rawdecode_settings::kDefaultScanRangeSource;  // RAWDECODE_RANGES_AFM ...
  double ScanRangeOffset = castflow::rawdecode_settings::kDefaultScanRangeOffset;      // seconds
  double ScanRangeDuration = castflow::rawdecode_settings::kDefaultScanRangeDuration;  // seconds
  CCalcArray CalcArray;            // output variables in column order; the record owns them
  std::string CnvPath;             // empty: OutputPath + ".cnv"
  std::string RosPath;             // empty: the .cnv path with the extension ".ROS"
};
