/*
 * Keeps the settings a run starts from, builds each file's input and output path from them, and
 * stores and reloads them. The path methods only join strings and never look at the disk. WriteXML
 * stops at its first failure, while ReadXML tries every element and gathers the failures in the
 * shared CXmlReadErrors instance. Serialize handles the binary form, a plain sequence of values,
 * so its storing and loading halves must keep the same order.
 */
#include "framework/core/module_psu.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/core/module_names.h"
#include "framework/core/suite_version.h"
#include "framework/core/xml_read_errors.h"

namespace {

// Paths here can be far longer than the 260 characters of the original platform; a
// shorter buffer would cut them and point the setup at another directory.
constexpr int kStringBuffer = 4096;

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// On a failed read the value stays untouched, so a field whose element cannot be read keeps what
// it held before. The result code goes back to the caller, which hands it to the error collection.
long ReadStringElement(TDWXML::CInputNode* node, const char* name, std::string& value) {
  char buffer[kStringBuffer] = {};
  long result = node->ReadElement(name, "value", buffer, kStringBuffer);
  if (result == 0) value = buffer;
  return result;
}

}  // namespace

CModulePsu::CModulePsu() : InputFileArray(0, 10) { SetDefaults(); }

CModulePsu::~CModulePsu() { CXmlReadErrors::DeleteInstance(); }

// All fields are copied by the assignment, so a new field has to be added there and not here as
// well.
CModulePsu::CModulePsu(const CModulePsu& other) : TDWXML::IDocObj(other), InputFileArray(0, 10) {
  *this = other;
}

CModulePsu& CModulePsu::operator=(const CModulePsu& other) {
  if (this == &other) return *this;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  InstrumentPath = other.InstrumentPath;
  InstrumentMatch = other.InstrumentMatch;
#endif
  InputDir = other.InputDir;
  InputFileArray = other.InputFileArray;
  OutputDir = other.OutputDir;
  NameAppend = other.NameAppend;
  OutputFile = other.OutputFile;
  LastProcessed = other.LastProcessed;
  return *this;
}

bool CModulePsu::operator==(const CModulePsu& other) const {
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (InstrumentPath != other.InstrumentPath || InstrumentMatch != other.InstrumentMatch) return false;
#endif
  return InputDir == other.InputDir && InputFileArray == other.InputFileArray &&
         OutputDir == other.OutputDir && NameAppend == other.NameAppend && OutputFile == other.OutputFile;
}

// Also run by the constructor, so a new record already points at a directory.
void CModulePsu::SetDefaults(const std::string* dir) {
  std::error_code error;
  std::string base;
  // With the error_code overload a path that cannot be examined counts as no directory instead of
  // throwing.
  if (dir != nullptr && !dir->empty() && std::filesystem::is_directory(*dir, error)) {
    base = *dir;
  } else {
    // This call clears an error left by the directory test, so the check below concerns the
    // current directory alone. If that cannot be had either, the directories are left empty.
    std::filesystem::path current = std::filesystem::current_path(error);
    if (!error) base = current.string();
  }
  InputDir = base;
  InputFileArray.RemoveAll();
  InputFileArray.SetGrowBy(10);
  OutputDir = base;
  NameAppend.clear();
  OutputFile.clear();
  LastProcessed = 0;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  InstrumentPath = base;
  InstrumentMatch = 0;
#endif
}

// Directories and name append stay. The output file and the stop index go, because both belong to
// the list being emptied.
void CModulePsu::ClearInputFiles() {
  InputFileArray.RemoveAll();
  InputFileArray.SetGrowBy(10);
  OutputFile.clear();
  LastProcessed = 0;
}

std::string CModulePsu::GetInputFilePath(int i) const {
  if (i < 0 || i >= static_cast<int>(InputFileArray.GetSize())) return std::string();
  return JoinPath(InputDir, InputFileArray.GetAt(i));
}

// With extension "cnv" and NameAppend "_a", an OutputFile "cast.CNV" gives "cast_a.cnv", but
// "cast.dat" gives "cast.dat_a.cnv". Without an OutputFile, input "cast.01.hex" loses only its
// last part and gives "cast.01_a.cnv". If i is out of range as well, the name is just the append
// and the extension.
std::string CModulePsu::GetOutputFilePath(int i, const std::string& extension) const {
  std::string stem;
  if (!OutputFile.empty()) {
    stem = OutputFile;
    std::string::size_type dot = OutputFile.rfind('.');
    if (dot != std::string::npos && OutputFile.find('/', dot) == std::string::npos &&
        LowerCase(OutputFile.substr(dot + 1)) == LowerCase(extension))
      stem = OutputFile.substr(0, dot);
  } else if (i >= 0 && i < static_cast<int>(InputFileArray.GetSize())) {
    stem = InputFileArray.GetAt(i);
    std::string::size_type dot = stem.rfind('.');
    if (dot != std::string::npos) stem.erase(dot);
  }
  return JoinPath(OutputDir, stem + NameAppend + "." + extension);
}

// Unlike GetOutputFilePath, this cuts whatever extension OutputFile has: "cast.dat" with OutputDir
// "/out" and NameAppend "_a" gives "/out/cast_a".
std::string CModulePsu::GetOutputStem(int i) const {
  auto withoutExtension = [](const std::string& name) {
    const std::string::size_type dot = name.rfind('.');
    // A dot followed by a slash belongs to a directory: "v1.2/cast" stays whole instead of
    // becoming "v1".
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return name;
    return name.substr(0, dot);
  };
  std::string stem;
  if (!OutputFile.empty()) {
    stem = withoutExtension(OutputFile);
  } else if (i >= 0 && i < static_cast<int>(InputFileArray.GetSize())) {
    stem = withoutExtension(InputFileArray.GetAt(i));
  }
  // An empty directory leaves the stem relative, where JoinPath would put a slash in front and
  // make it start at the root.
  return (OutputDir.empty() ? stem : JoinPath(OutputDir, stem)) + NameAppend;
}

std::string CModulePsu::GetRootName() const { return GetRootElementName(GetModuleID()); }

// Zero means success. After the first failure the remaining elements are skipped and that
// failure's code is returned.
long CModulePsu::WriteXML(TDWXML::COutputNode* node) {
  if (node == nullptr) return E_FAIL;
  long result = node->WriteElement("Version", "value", castflow::kSuiteVersion);
  if (result == 0) result = node->WriteElement("ServerName", "value", castflow::GetModuleDisplayName(GetModuleID()));
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  if (result == 0) result = node->WriteElement("InstrumentPath", "value", InstrumentPath);
  if (result == 0) result = node->WriteElement("InstrumentMatch", "value", InstrumentMatch);
#endif
  if (result == 0) result = node->WriteElement("InputDir", "value", InputDir);
  if (result == 0) result = node->WriteObject("InputFileArray", &InputFileArray, -1, "index");
  if (result == 0) result = node->WriteElement("OutputDir", "value", OutputDir);
  if (result == 0) result = node->WriteElement("NameAppend", "value", NameAppend);
  if (result == 0) result = node->WriteElement("OutputFile", "value", OutputFile);
  if (result == 0) result = node->WriteElement("LastProcessed", "value", LastProcessed);
  return result;
}

// One bad element does not end the reading, so the caller learns of all problems at once through
// the collected result.
long CModulePsu::ReadXML(TDWXML::CInputNode* node) {
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  if (node == nullptr) return errors->Add(E_FAIL, 3, nullptr);
  std::string serverName;  // read, but the module is known by the root element
  errors->Add(ReadStringElement(node, "ServerName", serverName), 1, "ServerName");
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  errors->Add(ReadStringElement(node, "InstrumentPath", InstrumentPath), 1, "InstrumentPath");
  errors->Add(node->ReadElement("InstrumentMatch", "value", InstrumentMatch), 1, "InstrumentMatch");
#endif
  errors->Add(ReadStringElement(node, "InputDir", InputDir), 1, "InputDir");
  errors->Add(node->ReadObject("InputFileArray", &InputFileArray, -1, "index"), 1, "InputFileArray");
  errors->Add(ReadStringElement(node, "OutputDir", OutputDir), 1, "OutputDir");
  errors->Add(ReadStringElement(node, "NameAppend", NameAppend), 1, "NameAppend");
  errors->Add(ReadStringElement(node, "OutputFile", OutputFile), 1, "OutputFile");
  errors->Add(node->ReadElement("LastProcessed", "value", LastProcessed), 1, "LastProcessed");
  return errors->GetResult();
}

// Values are found by position alone, so a field added, dropped or moved in one branch needs the
// same change in the other, and files already stored would no longer match.
void CModulePsu::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << std::int32_t{1} << std::string(castflow::GetModuleDisplayName(GetModuleID()));
#ifdef CASTFLOW_INSTRUMENT_CONFIG
    archive << InstrumentPath << std::int32_t{InstrumentMatch};
#endif
    archive << InputDir;
    InputFileArray.Serialize(archive);
    archive << OutputDir << NameAppend << OutputFile << std::int32_t{LastProcessed};
    return;
  }
  // Both are read to move the archive on to the settings behind them.
  std::int32_t version = 0;
  std::string displayName;  // the module was recognised by it before reading
  archive >> version >> displayName;
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  std::int32_t match = 0;
  archive >> InstrumentPath >> match;
  InstrumentMatch = match;
#endif
  // The file holds 32-bit integers, so the value is read through a local of that width and not
  // straight into an int.
  std::int32_t lastProcessed = 0;
  archive >> InputDir;
  InputFileArray.Serialize(archive);
  archive >> OutputDir >> NameAppend >> OutputFile >> lastProcessed;
  LastProcessed = lastProcessed;
}
