/*
 * Keeps one loaded configuration, its path and the last error in step while the user opens, edits
 * and saves .con files. The menu entries and DispSelectedConFile end in EditAndSave, which works
 * on a separate copy and replaces the loaded configuration only once the file has been written.
 * Questions to the user go through one process-wide ConfigDialogs pointer, so SetConfigDialogs has
 * to be called before the dialog methods can do more than return 0.
 */
#include "platform/rigsetup/config_ctd.h"

#include <atomic>

#include "platform/msgbox/message_box.h"
#include "platform/rigsetup/con_file.h"
#include "platform/rigsetup/con_samples.h"
#include "platform/rigsetup/config_dialogs.h"

namespace castflow {
namespace {
// Not owned: the installed object has to outlive its use here. The atomic covers swapping and
// reading the pointer, not calls still running on the previous object.
std::atomic<ConfigDialogs*> g_dialogs{nullptr};
}  // namespace

ConfigDialogs* SetConfigDialogs(ConfigDialogs* dialogs) { return g_dialogs.exchange(dialogs); }

ConfigDialogs* GetConfigDialogs() { return g_dialogs.load(); }

}  // namespace castflow

BOOL CConfigCTD::SelectConFile(const std::string& path) {
  std::string error;
  // Held in a local until the read has succeeded, so a refused file leaves m_Path and m_CTD as
  // they were.
  std::unique_ptr<CCTD> ctd = castflow::ReadConFile(path, &error);
  if (!ctd) {
    m_LastError = error;
    return 0;
  }
  m_LastError.clear();
  m_Path = path;
  m_CTD = std::move(ctd);
  return 1;
}

BOOL CConfigCTD::SelectConFile() {
  castflow::ConfigDialogs* dialogs = castflow::GetConfigDialogs();
  if (dialogs == nullptr) return 0;
  const std::string chosen = dialogs->ChooseConFile(m_Path);
  if (chosen.empty()) return 0;
  if (SelectConFile(chosen)) return 1;
  MessageBox(nullptr, m_LastError.c_str(), "Cannot Open Instrument Configuration File", MB_OK | MB_ICONERROR);
  return 0;
}

BOOL CConfigCTD::DispSelectedConFile() {
  if (!m_CTD) return 0;
  // Editing a clone leaves m_CTD intact on cancel and gives EditAndSave an original to compare
  // with.
  std::unique_ptr<CCTD> edited = m_CTD->Clone();
  return EditAndSave(*edited, m_CTD.get(), m_Path);
}

BOOL CConfigCTD::DispInstrumentConDlg(int instrumentType) {
  // With type 137 loaded, asking for 136 starts from a fresh default; the 137 configuration stays
  // loaded unless the new one is written.
  if (m_CTD && m_CTD->GetInstrumentType() == instrumentType) return DispSelectedConFile();
  std::unique_ptr<CCTD> fresh = castflow::MakeDefaultCTD(instrumentType);
  if (!fresh) return 0;
  return EditAndSave(*fresh, nullptr, std::string());
}

// Runs the dialog on edited; writes and takes it when it was accepted and differs from
// original (a new configuration, original null, is always saved under a chosen name).
BOOL CConfigCTD::EditAndSave(CCTD& edited, const CCTD* original, std::string path) {
  castflow::ConfigDialogs* dialogs = castflow::GetConfigDialogs();
  if (dialogs == nullptr) return 0;
  if (!dialogs->EditConfiguration(edited, path)) return 0;
  if (original != nullptr && edited == *original) return 0;
  // Also reached for a loaded configuration that has no path yet; choosing a name then takes the
  // place of the confirmation question.
  if (path.empty()) {
    path = dialogs->ChooseSavePath(m_Path);
    if (path.empty()) return 0;
  } else if (m_Confirm) {
    const std::string question = "Do you want to save your changes to " + path + "?";
    if (MessageBox(nullptr, question.c_str(), "Confirm Instrument Configuration Change",
                   MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return 0;
    }
  }
  if (!WriteConFile(path, edited, 1)) return 0;
  m_Path = path;
  // When the loaded configuration was edited, this frees the object original points to, so
  // original must not be used afterwards.
  m_CTD = edited.Clone();
  return 1;
}

BOOL CConfigCTD::Disp76TarrowConDlg() { return DispInstrumentConDlg(136); }
BOOL CConfigCTD::Disp76TarrowPlusConDlg() { return DispInstrumentConDlg(2500); }
BOOL CConfigCTD::Disp79TarrowConDlg() { return DispInstrumentConDlg(137); }
BOOL CConfigCTD::Disp79TarrowPlusConDlg() { return DispInstrumentConDlg(2501); }
BOOL CConfigCTD::Disp81ThermosalConDlg() { return DispInstrumentConDlg(140); }
BOOL CConfigCTD::Disp85DriftonConDlg() { return DispInstrumentConDlg(139); }
BOOL CConfigCTD::Disp185ThermosalConDlg() { return DispInstrumentConDlg(2502); }
BOOL CConfigCTD::Disp149QuickfinConDlg() { return DispInstrumentConDlg(2503); }
BOOL CConfigCTD::Disp6971PlusConDlg() { return DispInstrumentConDlg(8); }

std::unique_ptr<CCTD> CConfigCTD::CreateCTDObject(int instrumentType) {
  return castflow::MakeCTD(instrumentType);
}

BOOL CConfigCTD::CopyCTDObject(CCTD* dst, const CCTD* src) {
  if (dst == nullptr || src == nullptr) return 0;
  return dst->CopyFrom(*src) ? 1 : 0;
}

BOOL CConfigCTD::CTD_ObjectsEqual(const CCTD* a, const CCTD* b) {
  if (a == nullptr || b == nullptr) return a == b ? 1 : 0;
  return *a == *b ? 1 : 0;
}

BOOL CConfigCTD::WriteConFile(const std::string& path, const CCTD& ctd, int showErrors) {
  std::string error;
  // The qualifier selects the free function; the bare name would find this member instead.
  if (castflow::WriteConFile(path, ctd, &error)) {
    m_LastError.clear();
    return 1;
  }
  m_LastError = error;
  if (showErrors) {
    MessageBox(nullptr, error.c_str(), "Instrument Configuration File Error", MB_OK | MB_ICONERROR);
  }
  return 0;
}
