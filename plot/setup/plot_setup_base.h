// The program setup base of the plotting module: the framework's input and output settings
// (CModulePsu) plus the automatic output (OutputType) and one size record per output kind.
// Its .psa elements come in its own order (OutputType after InputFileArray, the option
// records after LastProcessed), and so does its old binary form.
#pragma once

#include <string>

#include "framework/core/module_psu.h"
#include "framework/setup_values/ranged_int.h"
#include "plot/setup/output_options.h"

// Output of automatic and batch runs.
enum { OUTPUT_TYPE_PRINTER = 0, OUTPUT_TYPE_METAFILE = 1, OUTPUT_TYPE_JPEG = 2, OUTPUT_TYPE_BITMAP = 3 };

class CPlotSetupBase : public CModulePsu {
 public:
  CPlotSetupBase() = default;
  CPlotSetupBase(const CPlotSetupBase& other) = default;
  CPlotSetupBase& operator=(const CPlotSetupBase& other) = default;
  // The base part of the setup-changed test: input and output settings, the four size
  // records and OutputType; LastProcessed is not compared.
  bool operator==(const CPlotSetupBase& other) const;
  bool operator!=(const CPlotSetupBase& other) const { return !(*this == other); }

  // Input and output settings (in `dir` when it names a directory, else the current one),
  // the size records and OutputType to their defaults. Hides the framework's SetDefaults,
  // which knows nothing of the size records: the plotting pages call this one.
  void SetDefaults(const std::string* dir = nullptr);

  // .psa: the base reader first applies ClearDataSetup, then reads its elements, each
  // failure listed with severity 1; the result is the collector's.
  long Read(TDWXML::CInputNode* node) override;
  long Write(TDWXML::COutputNode* node) override;
  // .psu (loading only): an int, the module name, InputDir, InputFileArray, OutputType,
  // OutputDir, NameAppend, OutputFile, LastProcessed, the four size records.
  void Serialize(CArchive& archive) override;

  // OutputDir/ + (OutputFile, or input file i's name, without its extension) + NameAppend,
  // then "." and the output type's extension ("wmf", "jpg", "bmp") for a nonzero type. An
  // OutputFile extension is dropped only when it is one of those three (any case).
  std::string BuildOutputFileName(int i, int outputType) const;
  // The picture file of input file i: BuildOutputFileName(i, 0), then "." and extension.
  // The extension is appended, never put in place of a part of the name, so stn12.down.cnv
  // and stn12.up.cnv give two pictures.
  std::string BuildPictureFileName(int i, const std::string& extension) const;
  // "wmf", "jpg", "bmp" for output types 1 to 3; "" otherwise.
  static const char* OutputTypeExtension(int outputType);

  CPrintOptions PrintSetup;
  CMetafileOptions MetafileSetup;
  CFileOptions JpegSetup;
  CFileOptions BitmapSetup;
  CRangedInt OutputType{OUTPUT_TYPE_PRINTER, 0, 3, OUTPUT_TYPE_PRINTER};

 protected:
  // The size records' damaged values back to their defaults.
  void RepairBase();
};
