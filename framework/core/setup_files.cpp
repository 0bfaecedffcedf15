// Program setup files of the module object: opening (.psa, or an old .psu that is
// converted to .psa), reading and writing .psa files, and the name of a converted file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>

#include "framework/core/module_object.h"
#include "framework/core/module_psu.h"
#include "framework/core/xml_read_errors.h"
#include "platform/archive/archive.h"
#include "platform/msgbox/message_box.h"
#include "platform/xml/xml_document.h"

namespace {

constexpr const char kSetupFileError[] = "Program Setup File Error";
constexpr const char kSerializationError[] = "Program Setup File Serialization Error";
constexpr const char kWrongSetupFile[] = "Wrong Type of Program Setup File";
// Longest path a converted setup file may get.
constexpr std::size_t kMaxPathLength = 4096;

// Compares the last n characters one by one in upper case: for "run.PsA" and ".PSA", n is 4 and
// the comparison starts at index 3. The casts to unsigned char are needed because toupper is
// undefined for negative char values.
bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(text[text.size() - n + i])) !=
        std::toupper(static_cast<unsigned char>(suffix[i])))
      return false;
  return true;
}

// The error_code overload does not throw: a path that cannot be examined gives false, as if
// nothing were there.
bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

void Warn(const std::string& text, const char* caption, UINT icon = MB_ICONWARNING) {
  MessageBox(nullptr, text.c_str(), caption, MB_OK | icon);
}

// Shows the wait cursor on the page (when there is one) for the life of the object.
class WaitCursor {
 public:
  // The page may be null, and then nothing is done. Otherwise it must outlive this object, since
  // the destructor calls it again on every way out of the function.
  explicit WaitCursor(castflow::IFilePageLink* page) : page_(page) {
    if (page_ != nullptr) page_->SetWaitCursor(true);
  }
  ~WaitCursor() {
    if (page_ != nullptr) page_->SetWaitCursor(false);
  }

 private:
  castflow::IFilePageLink* page_;
};

}  // namespace

// A .psa goes straight to ReadPsaFile; anything else is taken for an old .psu, recognised, loaded
// into m_pSetup and then written as a .psa. Once the old file is loaded the result is TRUE even if
// no .psa could be named or written.
BOOL CCastflow::OpenSetupFile(const char* path, BOOL showErrors) {
  const std::string file = path != nullptr ? path : "";
  if (EndsWithNoCase(file, ".PSA")) return ReadPsaFile(file.c_str(), showErrors);

  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (showErrors) Warn(file + " cannot be opened for reading, contact Tidewell.", kSetupFileError);
    return FALSE;
  }
  // The module is recognised by its display name near the start of the file.
  char head[100] = {};
  in.read(head, sizeof head);
  // gcount keeps a file shorter than the buffer to the bytes really read, so the zeros that fill
  // the rest of head are not searched.
  const std::string bytes(head, static_cast<std::size_t>(in.gcount()));
  in.close();
  const SModuleName* found = nullptr;
  for (const SModuleName& row : MODULE_NAMES) {
    const std::string name = row.name;
    // The name may begin at most 10 bytes into the file: a name of 8 characters is looked for in
    // the first 18 bytes. The first matching row wins, so the table's order decides if two names
    // fit.
    const std::string window = bytes.substr(0, name.size() + 10);
    if (window.find(name) != std::string::npos) {
      found = &row;
      break;
    }
  }
  if (found == nullptr) {
    Warn(file + " is not a program setup file.", "Wrong Type of File");
    return FALSE;
  }
  // Checked before Serialize, so that another module's record is not loaded into this module's
  // setup.
  if (found->id != GetModuleID()) {
    Warn(file + " is a program setup file for the " + castflow::GetModuleDisplayName(found->id) + " program.",
         kWrongSetupFile);
    return FALSE;
  }

  // Path and ok flag are set only after this block, so a failed load leaves both as they were. The
  // handler for an older version stands first because handlers are tried in order and it has its
  // own message.
  try {
    CArchive archive(file, CArchive::load);
    m_pSetup->Serialize(archive);
  } catch (const castflow::OlderSetupVersion&) {
    Warn(file + " is an older version\nof the program setup file. ", kSetupFileError);
    return FALSE;
  } catch (const std::exception&) {
    // A truncated or damaged file, or one whose counts cannot be right.
    Warn("Cannot read " + file + ".", kSerializationError);
    return FALSE;
  }

  // The old path is stored before the conversion is tried. WritePsaFile replaces it with the .psa
  // path only when it succeeds; otherwise the module stays on the .psu.
  m_SetupPath = file;
  m_InputDirReset = 0;
  m_SetupFileOk = TRUE;
  std::string psaPath;
  if (!MakePsaFileName(psaPath, file)) return TRUE;  // goes on with the .psu path
  if (WritePsaFile(psaPath.c_str()) && showErrors) {
    const std::string text = file + "\n\thas been converted to\n" + psaPath + ".";
    MessageBox(nullptr, text.c_str(), "Program Setup File New Format", MB_OK);
  }
  return TRUE;
}

// Reads the .psa into m_pSetup and returns TRUE for a clean read or one with defaults filled in.
// Only in these two cases does m_SetupPath move to the new file.
BOOL CCastflow::ReadPsaFile(const char* path, BOOL showErrors) {
  const std::string file = path != nullptr ? path : "";
  CXmlReadErrors* errors = CXmlReadErrors::GetInstance();
  // The collector is shared by the whole process; without the reset, errors of an earlier read
  // would count towards this one's result and list.
  errors->Reset();
  WaitCursor wait(GetPageLink());

  std::unique_ptr<TDWXML::CReadDoc> doc(TDWXML::CDocFactory::CreateReadDoc(1));
  if (!doc) return FALSE;
  if (doc->Open(file.c_str()) != 0) {
    const TDWXML::CDocError error = doc->GetError();
    if (error.code == REGDB_E_CLASSNOTREG) {
      Warn("The MSXML objects are not properly installed on your machine, contact Tidewell.", kSetupFileError);
    } else if (error.line != 0) {
      // A line number means the file was opened but is not well-formed XML. This message and the
      // one above appear whatever showErrors says; the flag silences only the plain failure to
      // open below.
      Warn("Error on line " + std::to_string(error.line) + " position " + std::to_string(error.position) +
               " of file " + file + ".\n\n" + error.text,
           kSetupFileError);
    } else if (showErrors) {
      Warn("Error opening file " + file + ".\n\n" + error.text, kSetupFileError);
    }
    return FALSE;
  }

  // The flag is FALSE while the record is being filled. A clean read sets it and a wrong root
  // element restores the old value; after a read with defaults or an unusable file it stays FALSE.
  const BOOL wasOk = m_SetupFileOk;
  m_SetupFileOk = FALSE;
  const std::string expectedRoot = m_pSetup->GetRootName();
  const long result = doc->Read(expectedRoot.c_str(), m_pSetup.get());
  if (result == 0) {
    m_SetupFileOk = TRUE;
  } else if (result == 1) {
    // Some elements took their defaults; the next Exit saves the file again.
    Warn(std::to_string(errors->GetCount()) + " errors occurred when reading the file\n\n" + file +
             ".\n\nMissing or bad elements:\n\n" + errors->GetErrorList() +
             ".\n\nThese have been replaced by default values.",
         kSerializationError);
  } else if (result == TDWXML::TDW_E_ROOTNAME) {
    m_SetupFileOk = wasOk;
    char root[TDWXML::TDW_STRING_BUFFER] = {};
    doc->GetRootName(root, sizeof root);
    std::set<int> shown;
    for (const SModuleName& row : MODULE_NAMES) {
      // Several rows may carry the same module id, and each id is named once. The insert runs only
      // after the root name has matched, so an empty set afterwards means that no module uses this
      // root.
      if (GetRootElementName(row.id) != root || !shown.insert(row.id).second) continue;
      Warn(file + " is a program setup file for the " + castflow::GetModuleDisplayName(row.id) + " program.",
           kWrongSetupFile);
    }
    if (shown.empty())
      Warn("File " + file + " has root element " + root + ". Expected " + expectedRoot + ".", kSetupFileError,
           MB_ICONERROR);
  } else {
    // E_FAIL or worse: the setup cannot be used as it stands.
    Warn("An error occurred while reading file " + file + ".\nBad elements:\n\n" + errors->GetErrorList() +
             ".\n\nYou will be asked to create a default file.",
         kSerializationError);
    // Clears what the failed read may already have put into the record.
    m_pSetup->ClearDataSetup();
  }
  doc.reset();
  if (result != 0 && result != 1) return FALSE;
  m_SetupPath = file;
  return TRUE;
}

// On failure m_SetupPath and m_SetupFileOk keep their values, which OpenSetupFile relies on when a
// conversion cannot be written.
BOOL CCastflow::WritePsaFile(const char* path) {
  const std::string file = path != nullptr ? path : "";
  WaitCursor wait(GetPageLink());
  // The document goes to a temporary file that replaces the old one only when complete,
  // so a failed write leaves a good .psa as it was.
  std::unique_ptr<TDWXML::CWriteDoc> doc(TDWXML::CDocFactory::CreateWriteDoc(0));
  // A document that could not be created, opened or written ends in the same warning below.
  long result = doc ? doc->Open(file.c_str()) : E_FAIL;
  if (result == 0) result = doc->Write(m_pSetup->GetRootName().c_str(), m_pSetup.get());
  doc.reset();
  if (result != 0) {
    Warn(file + " cannot be opened for writing, contact Tidewell.", kSetupFileError);
    return FALSE;
  }
  m_SetupPath = file;
  m_SetupFileOk = TRUE;
  return TRUE;
}

// Swaps the last four characters, whatever they are, for .psa: "job.psu" gives "job.psa" or, if
// that exists, the first free name from "job_0.psa" to "job_999.psa". A path under five characters
// has no stem and is refused. `out` may have been changed even when the result is FALSE.
BOOL CCastflow::MakePsaFileName(std::string& out, const std::string& path) {
  if (path.size() < 5) return FALSE;
  const std::string stem = path.substr(0, path.size() - 4);
  out = stem + ".psa";
  if (FileExists(out)) {
    bool found = false;
    for (int i = 0; i <= 999 && !found; ++i) {
      out = stem + "_" + std::to_string(i) + ".psa";
      found = !FileExists(out);
    }
    if (!found) return FALSE;
  }
  return out.size() < kMaxPathLength ? TRUE : FALSE;
}

BOOL CCastflow::HasPsaPath() { return m_pSetup != nullptr && EndsWithNoCase(m_SetupPath, ".PSA"); }
