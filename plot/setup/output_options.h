// Output sizes of the plots: the printer (CPrintOptions), Windows metafiles
// (CMetafileOptions) and JPEG or bitmap pictures (CFileOptions). Sizes default to half the
// screen, in millimetres or in pixels (plot/setup/screen_metrics.h).
#pragma once

#include "framework/setup_values/ranged_int.h"
#include "platform/archive/archive.h"
#include "platform/xml/xml_nodes.h"

// Choices of Orientation and OutputUnits.
enum { ORIENTATION_DRIVER_DEFAULT = 0, ORIENTATION_LANDSCAPE = 1, ORIENTATION_PORTRAIT = 2 };
enum { OUTPUT_UNITS_MILLIMETERS = 0, OUTPUT_UNITS_INCHES = 1, OUTPUT_UNITS_POINTS = 2 };

class CPrintOptions : public TDWXML::IDocObj {
 public:
  CPrintOptions() { SetDefaults(); }
  void SetDefaults();
  bool operator==(const CPrintOptions& other) const;
  bool operator!=(const CPrintOptions& other) const { return !(*this == other); }
  // Nonzero when any element failed; Orientation and OutputUnits outside their range are
  // not taken. Damaged sizes take their defaults (reported under their element names).
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu form (loading only): an int, Orientation, PrintFullPage, OutputUnits, OutputWidth,
  // OutputHeight.
  void Serialize(CArchive& archive);
  // Sizes that are negative or not finite back to their defaults.
  void Repair();

  CRangedInt Orientation{ORIENTATION_LANDSCAPE, 0, 2, ORIENTATION_LANDSCAPE};
  int PrintFullPage = 1;
  CRangedInt OutputUnits{OUTPUT_UNITS_MILLIMETERS, 0, 2, OUTPUT_UNITS_MILLIMETERS};
  double OutputWidth = 0.0;   // in OutputUnits
  double OutputHeight = 0.0;
};

class CMetafileOptions : public TDWXML::IDocObj {
 public:
  CMetafileOptions() { SetDefaults(); }
  void SetDefaults();
  bool operator==(const CMetafileOptions& other) const;
  bool operator!=(const CMetafileOptions& other) const { return !(*this == other); }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu form (loading only): an int, OutputUnits, OutputWidth, OutputHeight.
  void Serialize(CArchive& archive);
  void Repair();

  CRangedInt OutputUnits{OUTPUT_UNITS_MILLIMETERS, 0, 2, OUTPUT_UNITS_MILLIMETERS};
  double OutputWidth = 0.0;
  double OutputHeight = 0.0;
};

class CFileOptions : public TDWXML::IDocObj {
 public:
  // The smallest and largest picture the pages accept, in pixels.
  static constexpr int kMinPixels = 32;
  static constexpr int kMaxPixels = 2000;

  CFileOptions() { SetDefaults(); }
  void SetDefaults();
  bool operator==(const CFileOptions& other) const;
  bool operator!=(const CFileOptions& other) const { return !(*this == other); }
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu form (loading only): an int, OutputWidth, OutputHeight.
  void Serialize(CArchive& archive);
  // Sizes outside 32..2000 pixels back to their defaults.
  void Repair();

  int OutputWidth = 0;  // pixels
  int OutputHeight = 0;
};
