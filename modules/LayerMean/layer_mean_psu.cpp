/*
 * Holds the bin averaging settings and carries them through a binary archive and through XML, each
 * time after the base record. The archive holds values without names, so the storing and loading
 * halves of Serialize must list the same fields in the same order and widths, while XML names each
 * setting. Comparison, defaults, Serialize, Read and Write each spell out every setting, so a new
 * one touches all five.
 */
#include "modules/LayerMean/layer_mean_psu.h"

#include <cstdint>

#include "framework/core/psa_settings.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"

namespace {

// Version of the module part of a .psu; written as 1, not checked on reading.
constexpr std::int32_t kPsuVersion = 1;

}  // namespace

using namespace castflow::layermean_settings;

CLayerMeanPsu::CLayerMeanPsu() { SetModuleDefaults(); }

// Doubles are compared by value, so 0.0 equals -0.0, and a record holding a NaN differs even from
// itself.
bool CLayerMeanPsu::operator==(const CLayerMeanPsu& other) const {
  return CModulePsu::operator==(other) && BinType == other.BinType && BinSize == other.BinSize &&
         IncludeNumberScans == other.IncludeNumberScans && ExcludeMarkedBad == other.ExcludeMarkedBad &&
         ScansToSkip == other.ScansToSkip && CastToProcess == other.CastToProcess &&
         IncludeSurfaceBin == other.IncludeSurfaceBin && SurfaceBinMinVal == other.SurfaceBinMinVal &&
         SurfaceBinMaxVal == other.SurfaceBinMaxVal && SurfaceBinVal == other.SurfaceBinVal;
}

// Resets the base record as well; ClearDataSetup alone assigns just the bin averaging settings.
void CLayerMeanPsu::SetModuleDefaults() {
  SetDefaults();
  ClearDataSetup();
}

void CLayerMeanPsu::ClearDataSetup() {
  BinType = kDefaultBinType;
  BinSize = kDefaultBinSize;
  IncludeNumberScans = kDefaultIncludeNumberScans;
  ExcludeMarkedBad = kDefaultExcludeMarkedBad;
  ScansToSkip = kDefaultScansToSkip;
  CastToProcess = kDefaultCastToProcess;
  IncludeSurfaceBin = kDefaultIncludeSurfaceBin;
  SurfaceBinMinVal = kDefaultSurfaceBinMinVal;
  SurfaceBinMaxVal = kDefaultSurfaceBinMaxVal;
  SurfaceBinVal = kDefaultSurfaceBinVal;
}

void CLayerMeanPsu::Serialize(CArchive& archive) {
  CModulePsu::Serialize(archive);
  if (archive.IsStoring()) {
    // The braces refuse a narrowing conversion at compile time, so a field made wider than 32 bits
    // cannot be cut short unnoticed.
    archive << kPsuVersion << std::int32_t{BinType} << BinSize << std::int32_t{IncludeNumberScans}
            << std::int32_t{ExcludeMarkedBad} << std::int32_t{ScansToSkip};
    // CRangedInt::Serialize works in both directions, so storing goes through a copy and the
    // member is not handed to it.
    CRangedInt cast = CastToProcess;
    cast.Serialize(archive);
    archive << std::int32_t{IncludeSurfaceBin} << SurfaceBinMinVal << SurfaceBinMaxVal << SurfaceBinVal;
    return;
  }
  // Read into locals first: a file that ends early (the archive throws) changes no setting.
  std::int32_t version = 0, binType = 0, numberScans = 0, excludeBad = 0, skip = 0, surface = 0;
  double binSize = 0.0, surfaceMin = 0.0, surfaceMax = 0.0, surfaceValue = 0.0;
  CRangedInt cast = CastToProcess;
  // The version is read only to step over it. The cast comes between the skip count and the
  // surface fields, as in the storing half.
  archive >> version >> binType >> binSize >> numberScans >> excludeBad >> skip;
  cast.Serialize(archive);
  archive >> surface >> surfaceMin >> surfaceMax >> surfaceValue;
  // Reached only when every read has succeeded, so the ten settings change together or not at all.
  BinType = binType;
  BinSize = binSize;
  IncludeNumberScans = numberScans;
  ExcludeMarkedBad = excludeBad;
  ScansToSkip = skip;
  CastToProcess = cast;
  IncludeSurfaceBin = surface;
  SurfaceBinMinVal = surfaceMin;
  SurfaceBinMaxVal = surfaceMax;
  SurfaceBinVal = surfaceValue;
}

long CLayerMeanPsu::Read(TDWXML::CInputNode* node) {
  CModulePsu::ReadXML(node);
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->GetResult();
  using castflow::ReadPsaSetting;
  // No result is tested between these calls, so a failure reported by one does not keep the next
  // from being tried; the outcome is taken from the shared error collector at the end.
  ReadPsaSetting(node, "BinType", BinType, kDefaultBinType);
  ReadPsaSetting(node, "BinSize", BinSize, kDefaultBinSize);
  ReadPsaSetting(node, "IncludeNumberScans", IncludeNumberScans, kDefaultIncludeNumberScans);
  ReadPsaSetting(node, "ExcludeMarkedBad", ExcludeMarkedBad, kDefaultExcludeMarkedBad);
  ReadPsaSetting(node, "ScansToSkip", ScansToSkip, kDefaultScansToSkip);
  castflow::ReadPsaRangedInt(node, "CastToProcess", CastToProcess, kDefaultCastToProcess);
  ReadPsaSetting(node, "IncludeSurfaceBin", IncludeSurfaceBin, kDefaultIncludeSurfaceBin);
  ReadPsaSetting(node, "SurfaceBinMinVal", SurfaceBinMinVal, kDefaultSurfaceBinMinVal);
  ReadPsaSetting(node, "SurfaceBinMaxVal", SurfaceBinMaxVal, kDefaultSurfaceBinMaxVal);
  ReadPsaSetting(node, "SurfaceBinVal", SurfaceBinVal, kDefaultSurfaceBinVal);
  return errors->GetResult();
}

long CLayerMeanPsu::Write(TDWXML::COutputNode* node) {
  long result = CModulePsu::WriteXML(node);
  // The first failure turns off every later write and is the result returned.
  if (result == 0) result = node->WriteElement("BinType", "value", BinType);
  if (result == 0) result = node->WriteElement("BinSize", "value", BinSize);
  if (result == 0) result = node->WriteElement("IncludeNumberScans", "value", IncludeNumberScans);
  if (result == 0) result = node->WriteElement("ExcludeMarkedBad", "value", ExcludeMarkedBad);
  if (result == 0) result = node->WriteElement("ScansToSkip", "value", ScansToSkip);
  if (result == 0) result = WriteRangedIntXML(node, "CastToProcess", CastToProcess);
  if (result == 0) result = node->WriteElement("IncludeSurfaceBin", "value", IncludeSurfaceBin);
  if (result == 0) result = node->WriteElement("SurfaceBinMinVal", "value", SurfaceBinMinVal);
  if (result == 0) result = node->WriteElement("SurfaceBinMaxVal", "value", SurfaceBinMaxVal);
  if (result == 0) result = node->WriteElement("SurfaceBinVal", "value", SurfaceBinVal);
  return result;
}
