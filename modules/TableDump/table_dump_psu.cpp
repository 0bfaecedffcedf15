#include "modules/TableDump/table_dump_psu.h"

namespace {

// A choice loaded from a .psu keeps its value only with this module's own range.
void KeepOwnRange(CRangedInt& loaded, const CRangedInt& own) {
  if (loaded.low != own.low || loaded.high != own.high) loaded = own;
}

}  // namespace

void CTableDumpPsu::Serialize(CArchive& archive) {
  CSettingsCalcsPsu::Serialize(archive);
  if (archive.IsStoring()) return;
  const STableDumpSettings defaults;
  KeepOwnRange(LabelColumns, defaults.LabelColumns);
  KeepOwnRange(ColumnSeparator, defaults.ColumnSeparator);
  KeepOwnRange(JulianDaysConvFmt, defaults.JulianDaysConvFmt);
}

long CTableDumpPsu::Read(TDWXML::CInputNode* node) {
  ConvertTime = STableDumpSettings{}.ConvertTime;
  return CSettingsCalcsPsu::Read(node);
}
