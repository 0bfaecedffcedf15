/*
 * Checks command line input names and prepares the record for each conversion. CheckInputFile
 * makes sure a configuration is loaded, since the instrument type decides which extensions are
 * allowed. FillData copies the settings and variables into the record once its type is known, and
 * ProcessFile then sets the paths for one file and passes the record to DoRawDecode.
 */
#include "modules/RawDecode/raw_decode_module.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/msgbox/message_box.h"

namespace {

// Returns the extension without its dot, so "cast.hex" gives "HEX". The empty test is needed
// because substr(1) throws on an empty string.
std::string UpperExtension(const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  std::string upper = extension.empty() ? std::string() : extension.substr(1);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

BOOL CRawDecode::CheckInputFile(const char* name) {
  const std::string head = "Must terminate the " + GetDisplayName() + " program.";
  if (m_ConfigCTD.GetCTD() == nullptr) {
    // No /C file: the setup's configuration must load, so that the instrument type is known.
    std::error_code error;
    const std::string& path = m_pSetup->InstrumentPath;
    // The tests run from left to right, so loading is tried only for an existing file; on success
    // the configuration stays loaded for the type query below.
    if (path.empty() || !std::filesystem::is_regular_file(path, error) || !m_ConfigCTD.SelectConFile(path)) {
      const std::string text = head + "\nAn instrument configuration file must be specified.";
      MessageBox(nullptr, text.c_str(), "Cannot Validate Input File Extension", MB_OK | MB_ICONERROR);
      return FALSE;
    }
  }
  const bool binaryToo = m_ConfigCTD.GetInstrumentType() == 8;
  const std::string extension = UpperExtension(name != nullptr ? name : "");
  if (extension == "HEX" || (binaryToo && extension == "DAT")) return TRUE;
  const std::string text = head + "\nInput files must use a '" + (binaryToo ? ".dat' or '.hex' extension." : ".hex' extension.");
  MessageBox(nullptr, text.c_str(), "Command Line Error, '/I' Option", MB_OK | MB_ICONERROR);
  return FALSE;
}

void CRawDecode::FillData(SModuleData* data) {
  SRawDecodeData* record = FillSettings<SRawDecodeSettings>(data);
  const CRawDecodePsu& setup = Setup();
  Assign(record->CalcArray, setup.CalcArray);
  record->CnvPath.clear();
  record->RosPath.clear();
}

// Returns 1 when the user declines an overwrite, otherwise the converter's own result. Both
// questions come before DoRawDecode, so a refusal leaves no half-finished pair.
int CRawDecode::ProcessFile(SModuleData* data, int index) {
  auto* record = static_cast<SRawDecodeData*>(data);
  record->OutputPath = m_pSetup->GetOutputStem(index);
  const int createFile = record->CreateFile.value;
  // The record is reused from file to file, so paths left by the previous one must go; an empty
  // path stands for an output that is not made.
  record->CnvPath.clear();
  record->RosPath.clear();
  // The two tests each exclude the opposite single choice, so the "both" setting passes through
  // both.
  if (createFile != RAWDECODE_ROS_ONLY) {
    std::string cnv = record->OutputPath + ".cnv";
    if (!ConfirmOverwrite(cnv)) return 1;  // skipped (or the run was cancelled)
    record->CnvPath = cnv;
  }
  if (createFile != RAWDECODE_CNV_ONLY) {
    std::string ros = record->OutputPath + ".ros";
    if (!ConfirmOverwrite(ros)) {
      // The whole file is skipped: a .cnv without its bottle file is not what was asked for.
      record->CnvPath.clear();
      return 1;
    }
    record->RosPath = ros;
  }
  record->InputPath = m_pSetup->GetInputFilePath(index);
  return DoRawDecode(record);
}
