// Which program setup file the sheet works with when it opens: the one the suite .ini file
// names, else a default one, written at once.
#include <filesystem>
#include <system_error>

#include "framework/core_ui/setup_file_dialog.h"
#include "framework/pages/file_page_setup_file.h"
#include "framework/pages/module_prop_sheet.h"
#include "platform/toolbox/path_helpers.h"

void FilePageSetupFile::ResolveProgramSetup() {
  if (!m_Owner.ReadIniSettings(TRUE) || m_Module.m_SetupPath.empty()) MakeDefaultSetupPath(FALSE);
  bool announce = false;
  const std::string path = m_Module.m_SetupPath;
  if (IsFile(path)) {
    if (m_Module.OpenSetupFile(path.c_str(), FALSE)) return;
    // An unreadable file: written over only when the user says so (never one that is no .psa).
    if (AskOverwriteOrRename() == 0) MakeDefaultSetupPath(TRUE);
  } else {
    MakeDefaultSetupPath(FALSE);
    announce = true;
  }
  // 4: a default setup, written at once.
  m_Setup.SetModuleDefaults();
  if (!m_Module.WritePsaFile(m_Module.m_SetupPath.c_str())) {
    if (CModulePropSheet* sheet = ModuleSheet()) sheet->m_Error = TRUE;
    return;
  }
  m_Owner.WriteIniSettings();
  m_Owner.OnDefaultSetupCreated();
  if (announce) {
    const std::string text = "A default program setup file has been created:\n\n" + m_Module.m_SetupPath + ".";
    MessageBox(&m_Page, text.c_str(), "Default program settup file", MB_OK);
  }
}

BOOL FilePageSetupFile::MakeDefaultSetupPath(BOOL numbered) {
  std::string path = m_Module.m_SetupPath;
  std::string base;
  if (!path.empty() && IsFile(path)) {
    base = ExtractDirectory(AbsolutePath(path));
  } else if (!path.empty() && IsDirectory(path)) {
    base = AbsolutePath(path);
  } else if (!path.empty() && IsDirectory(ExtractDirectory(AbsolutePath(path)))) {
    // A file that does not exist (yet): its directory, when that is there.
    base = ExtractDirectory(AbsolutePath(path));
  } else {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return FALSE;
    base = current.string();
  }
  if (base.empty() || base.back() != '/') base += '/';
  const std::string name = m_Setup.GetDefaultFileName();
  m_Module.m_SetupPath = base + name;
  if (numbered && IsPathValid(m_Module.m_SetupPath)) {
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
    for (int n = 1;; ++n) {
      const std::string candidate = base + stem + "_" + std::to_string(n) + ".psa";
      if (!IsPathValid(candidate)) {
        m_Module.m_SetupPath = candidate;
        break;
      }
    }
  }
  return TRUE;
}

int FilePageSetupFile::AskOverwriteOrRename() {
  return castflow::AskOverwriteOrRename(m_Module.m_SetupPath, &m_Page);
}
