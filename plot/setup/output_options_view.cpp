/*
 * Loads, stores, compares and repairs a record of four ranged choices and three nested size
 * records. Read and Write handle the XML form, Serialize loads the binary form, and all of them
 * visit the members in the same order. Neither loader calls Repair, which is a separate step on
 * the loaded values.
 */
#include "plot/setup/output_options_view.h"

#include <cstdint>

#include "plot/setup/setting_io.h"

// Assigning a fresh record brings back the member initialisers and the nested records' own
// defaults, so the defaults stand in one place.
void COutputOptionsView::SetDefaults() { *this = COutputOptionsView(); }

// Ranged choices are compared by value alone; their limits and initial values play no part.
bool COutputOptionsView::operator==(const COutputOptionsView& other) const {
  return DataFormat.value == other.DataFormat.value && MetafileSizeFrom.value == other.MetafileSizeFrom.value &&
         JpegSizeFrom.value == other.JpegSizeFrom.value && bitmapSizeFrom.value == other.bitmapSizeFrom.value &&
         MetafileView == other.MetafileView && JpegView == other.JpegView && BitmapView == other.BitmapView;
}

long COutputOptionsView::Read(TDWXML::CInputNode* node) {
  if (node == nullptr) return TDWXML::TDW_E_UNUSABLE;
  long any = 0;
  auto note = [&any](long result) {
    // Keeps the first failure code while the remaining elements are still read: if DataFormat and
    // JpegView both fail, DataFormat's code is returned.
    if (result != 0 && any == 0) any = result;
  };
  note(castflow::ReadRangedSetting(node, "DataFormat", DataFormat));
  note(castflow::ReadRangedSetting(node, "MetafileSizeFrom", MetafileSizeFrom));
  note(castflow::ReadRangedSetting(node, "JpegSizeFrom", JpegSizeFrom));
  note(castflow::ReadRangedSetting(node, "bitmapSizeFrom", bitmapSizeFrom));
  note(node->ReadObject("MetafileView", &MetafileView, -1, "index"));
  note(node->ReadObject("JpegView", &JpegView, -1, "index"));
  note(node->ReadObject("BitmapView", &BitmapView, -1, "index"));
  return any;
}

long COutputOptionsView::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = WriteRangedIntXML(node, "DataFormat", DataFormat);
  // Unlike Read, writing stops at the first failure and returns its code, leaving the later
  // elements unwritten.
  if (result == 0) result = WriteRangedIntXML(node, "MetafileSizeFrom", MetafileSizeFrom);
  if (result == 0) result = WriteRangedIntXML(node, "JpegSizeFrom", JpegSizeFrom);
  if (result == 0) result = WriteRangedIntXML(node, "bitmapSizeFrom", bitmapSizeFrom);
  if (result == 0) result = node->WriteObject("MetafileView", &MetafileView, -1, "index");
  if (result == 0) result = node->WriteObject("JpegView", &JpegView, -1, "index");
  if (result == 0) result = node->WriteObject("BitmapView", &BitmapView, -1, "index");
  return result;
}

void COutputOptionsView::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;
  std::int32_t ignored = 0;
  // The leading int has no member, but it must be consumed or every later value would be read four
  // bytes too early.
  archive >> ignored;
  DataFormat.Serialize(archive);
  MetafileSizeFrom.Serialize(archive);
  JpegSizeFrom.Serialize(archive);
  bitmapSizeFrom.Serialize(archive);
  MetafileView.Serialize(archive);
  JpegView.Serialize(archive);
  BitmapView.Serialize(archive);
}

void COutputOptionsView::Repair() {
  // A default-built record supplies the reference for each ranged choice.
  const COutputOptionsView record;
  castflow::CheckRanged(DataFormat, record.DataFormat, "DataFormat");
  castflow::CheckRanged(MetafileSizeFrom, record.MetafileSizeFrom, "MetafileSizeFrom");
  castflow::CheckRanged(JpegSizeFrom, record.JpegSizeFrom, "JpegSizeFrom");
  castflow::CheckRanged(bitmapSizeFrom, record.bitmapSizeFrom, "bitmapSizeFrom");
  MetafileView.Repair();
  JpegView.Repair();
  BitmapView.Repair();
}
