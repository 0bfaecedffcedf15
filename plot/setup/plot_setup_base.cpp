/*
 * Keeps the plotting module's input, output and size settings, and builds output file names from
 * them. Read collects failures and carries on, Write stops at the first one, and Serialize takes
 * the binary values strictly in sequence. The loaders leave range checks on the size records to
 * RepairBase, which derived classes can call. File names are put together from OutputDir,
 * OutputFile or an input file's name, and NameAppend, with the output type choosing the extension.
 */
#include "plot/setup/plot_setup_base.h"

#include <cctype>
#include <cstdint>

#include "framework/core/module_names.h"
#include "framework/core/suite_version.h"
#include "framework/core/xml_read_errors.h"
#include "plot/setup/setting_io.h"

namespace {

// Paths may be far longer than a Windows path.
constexpr int kPathBuffer = 4096;

// Reads into a local buffer and copies it only on success, so a failed element leaves the field as
// it was.
long ReadPath(TDWXML::CInputNode* node, const char* name, std::string& field) {
  char buffer[kPathBuffer] = {};
  const long result = node->ReadElement(name, "value", buffer, kPathBuffer);
  if (result == 0) field = buffer;
  return result;
}

std::string LowerCase(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can give.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The name without its extension (the part from the last "." of the file name on).
std::string WithoutExtension(const std::string& name) {
  // A dot followed by a slash belongs to a directory: "run.1/cast" comes back whole, while
  // "stn12.down.cnv" gives "stn12.down".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return name;
  return name.substr(0, dot);
}

}  // namespace

bool CPlotSetupBase::operator==(const CPlotSetupBase& other) const {
  return CModulePsu::operator==(other) && PrintSetup == other.PrintSetup && MetafileSetup == other.MetafileSetup &&
         JpegSetup == other.JpegSetup && BitmapSetup == other.BitmapSetup &&
         OutputType.value == other.OutputType.value;
}

void CPlotSetupBase::SetDefaults(const std::string* dir) {
  CModulePsu::SetDefaults(dir);
  PrintSetup.SetDefaults();
  MetafileSetup.SetDefaults();
  JpegSetup.SetDefaults();
  BitmapSetup.SetDefaults();
  // Only the value is reset; the limits stay as they are.
  OutputType.value = OutputType.initialValue;
}

long CPlotSetupBase::Read(TDWXML::CInputNode* node) {
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  // Runs before the null check, so even an unusable node leaves the data setup cleared.
  ClearDataSetup();
  if (node == nullptr) return errors->Add(TDWXML::TDW_E_UNUSABLE, 3, nullptr);
  using castflow::Report;
  // Each result is reported on its own, and a failure does not keep the later elements from being
  // read.
  Report(ReadPath(node, "InputDir", InputDir), "InputDir");
  Report(node->ReadObject("InputFileArray", &InputFileArray, -1, "index"), "InputFileArray");
  Report(castflow::ReadRangedSetting(node, "OutputType", OutputType), "OutputType");
  Report(ReadPath(node, "OutputDir", OutputDir), "OutputDir");
  Report(ReadPath(node, "NameAppend", NameAppend), "NameAppend");
  Report(ReadPath(node, "OutputFile", OutputFile), "OutputFile");
  Report(node->ReadElement("LastProcessed", "value", LastProcessed), "LastProcessed");
  Report(node->ReadObject("PrintSetup", &PrintSetup, -1, "index"), "PrintSetup");
  Report(node->ReadObject("MetafileSetup", &MetafileSetup, -1, "index"), "MetafileSetup");
  Report(node->ReadObject("JpegSetup", &JpegSetup, -1, "index"), "JpegSetup");
  Report(node->ReadObject("BitmapSetup", &BitmapSetup, -1, "index"), "BitmapSetup");
  return errors->GetResult();
}

long CPlotSetupBase::Write(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  // Version and ServerName are written only; Read does not look them up.
  long result = node->WriteElement("Version", "value", castflow::kSuiteVersion);
  if (result == 0) result = node->WriteElement("ServerName", "value", castflow::GetModuleDisplayName(GetModuleID()));
  if (result == 0) result = node->WriteElement("InputDir", "value", InputDir);
  if (result == 0) result = node->WriteObject("InputFileArray", &InputFileArray, -1, "index");
  if (result == 0) result = WriteRangedIntXML(node, "OutputType", OutputType);
  if (result == 0) result = node->WriteElement("OutputDir", "value", OutputDir);
  if (result == 0) result = node->WriteElement("NameAppend", "value", NameAppend);
  if (result == 0) result = node->WriteElement("OutputFile", "value", OutputFile);
  if (result == 0) result = node->WriteElement("LastProcessed", "value", LastProcessed);
  if (result == 0) result = node->WriteObject("PrintSetup", &PrintSetup, -1, "index");
  if (result == 0) result = node->WriteObject("MetafileSetup", &MetafileSetup, -1, "index");
  if (result == 0) result = node->WriteObject("JpegSetup", &JpegSetup, -1, "index");
  if (result == 0) result = node->WriteObject("BitmapSetup", &BitmapSetup, -1, "index");
  return result;
}

void CPlotSetupBase::Serialize(CArchive& archive) {
  if (archive.IsStoring()) return;  // the binary form is only read
  // The first int and the display name are read just to move the archive on to InputDir.
  std::int32_t ignored = 0, lastProcessed = 0;
  std::string displayName;
  archive >> ignored >> displayName >> InputDir;
  InputFileArray.Serialize(archive);
  OutputType.Serialize(archive);
  archive >> OutputDir >> NameAppend >> OutputFile >> lastProcessed;
  // The archive holds a 32-bit value, so it is read into a local of that width before it goes to
  // the member.
  LastProcessed = lastProcessed;
  PrintSetup.Serialize(archive);
  MetafileSetup.Serialize(archive);
  JpegSetup.Serialize(archive);
  BitmapSetup.Serialize(archive);
}

void CPlotSetupBase::RepairBase() {
  castflow::CheckRanged(OutputType, CRangedInt(OUTPUT_TYPE_PRINTER, 0, 3, OUTPUT_TYPE_PRINTER), "OutputType");
  PrintSetup.Repair();
  MetafileSetup.Repair();
  JpegSetup.Repair();
  BitmapSetup.Repair();
}

const char* CPlotSetupBase::OutputTypeExtension(int outputType) {
  switch (outputType) {
    case OUTPUT_TYPE_METAFILE: return "wmf";
    case OUTPUT_TYPE_JPEG: return "jpg";
    case OUTPUT_TYPE_BITMAP: return "bmp";
    default: return "";
  }
}

std::string CPlotSetupBase::BuildOutputFileName(int i, int outputType) const {
  // An empty OutputDir adds no slash, which would turn the name into a path from the root; "out"
  // and "out/" both give "out/".
  std::string path = OutputDir.empty() || OutputDir.back() == '/' ? OutputDir : OutputDir + "/";
  if (!OutputFile.empty()) {
    // A picture extension of the output file gives way to the output's own.
    const std::string stem = WithoutExtension(OutputFile);
    // The +1 skips the dot. "cast.JPG" gives "jpg", so with NameAppend "_a" and the bitmap type
    // the name ends as "cast_a.bmp"; "cast.v2" keeps its ending and becomes "cast.v2_a.bmp".
    const std::string extension = stem.size() < OutputFile.size() ? LowerCase(OutputFile.substr(stem.size() + 1)) : "";
    const bool pictureExtension = extension == "wmf" || extension == "jpg" || extension == "bmp";
    path += pictureExtension ? stem : OutputFile;
  } else if (i >= 0 && i < InputFileArray.GetSize()) {
    // An input file loses its last extension whatever it is. When OutputFile is empty and i is out
    // of range, the name consists of the directory and NameAppend alone.
    path += WithoutExtension(InputFileArray.GetAt(i));
  }
  path += NameAppend;
  // The printer type and unknown types get neither dot nor extension.
  if (outputType >= OUTPUT_TYPE_METAFILE && outputType <= OUTPUT_TYPE_BITMAP) {
    path += ".";
    path += OutputTypeExtension(outputType);
  }
  return path;
}

std::string CPlotSetupBase::BuildPictureFileName(int i, const std::string& extension) const {
  // Passing the printer type yields the name without an extension, so exactly one is added here.
  return BuildOutputFileName(i, OUTPUT_TYPE_PRINTER) + "." + extension;
}
