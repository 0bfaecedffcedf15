// The program setup record of the text output module: the base record, the settings (which
// files are written, how the table looks) and which columns the table holds. Stored as
// "TableDump.psa"; old .psu files are still read.
#pragma once

#include <string>

#include "engines/TableDumpCore/table_dump_data.h"
#include "framework/core/settings_psu.h"

class CTableDumpPsu : public CSettingsCalcsPsu<STableDumpSettings> {
 public:
  CTableDumpPsu() { SetModuleDefaults(); }
  // A choice of another range than this module's takes its default.
  void Serialize(CArchive& archive) override;
  // A setup written before ConvertTime existed reads as one without the time dates.
  long Read(TDWXML::CInputNode* node) override;
  int GetModuleID() const override { return 2; }
  std::string GetDefaultFileName() const override { return "TableDump.psa"; }
};
