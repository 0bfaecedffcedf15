// Size and format of the view's picture-file or clipboard output.
#pragma once

#include "framework/setup_values/ranged_int.h"
#include "plot/setup/output_options.h"

// Where an output size comes from (PrintSizeFrom and the *SizeFrom choices).
enum { SIZE_FROM_VIEW = 0, SIZE_FROM_FILE_SETUP = 1, SIZE_FROM_ENTRIES = 2 };
// Clipboard formats (DataFormat).
enum { DATA_FORMAT_METAFILE = 0, DATA_FORMAT_JPEG = 1, DATA_FORMAT_BITMAP = 2 };

class COutputOptionsView : public TDWXML::IDocObj {
 public:
  COutputOptionsView() = default;
  void SetDefaults();
  bool operator==(const COutputOptionsView& other) const;
  bool operator!=(const COutputOptionsView& other) const { return !(*this == other); }
  long Read(TDWXML::CInputNode* node) override;  // nonzero when any element failed
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only): an int, the four choices, MetafileView, JpegView, BitmapView.
  void Serialize(CArchive& archive);
  void Repair();

  CRangedInt DataFormat{DATA_FORMAT_METAFILE, 0, 2, DATA_FORMAT_METAFILE};
  CRangedInt MetafileSizeFrom{SIZE_FROM_VIEW, 0, 2, SIZE_FROM_VIEW};
  CRangedInt JpegSizeFrom{SIZE_FROM_VIEW, 0, 2, SIZE_FROM_VIEW};
  CRangedInt bitmapSizeFrom{SIZE_FROM_VIEW, 0, 2, SIZE_FROM_VIEW};
  CMetafileOptions MetafileView;
  CFileOptions JpegView;
  CFileOptions BitmapView;
};
