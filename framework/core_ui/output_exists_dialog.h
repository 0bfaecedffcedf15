// The question the worker asks before it overwrites an output file, as a window:
// "Output File Already Exists" with "&Yes", "Yes to &All", "&No", "&Skip" and "&Cancel".
// "&No" lets the user pick another output name; the dialog stays open while that name
// exists too.
#pragma once

#include <string>

#include "framework/core/output_overwrite.h"
#include "platform/ui/dyn_dlg.h"

class COutputExistsDlg : public CDynDlg {
 public:
  // path: the output path in, and the new path out after "&No". The "Yes to &All" and
  // "&Skip" buttons are there only for two or more input files.
  COutputExistsDlg(std::string& path, HWND owner, int fileCount);

  static CBuildDlg BuildTemplate(const std::string& path, int fileCount);

 protected:
  BOOL OnInitDialog() override;
  void OnClicked(int id) override;

 private:
  std::string& m_Path;
};

namespace castflow {
// Makes the worker ask with COutputExistsDlg from now on (it answers on the worker's
// behalf on the user-interface thread).
void InstallOutputExistsDialog();
}  // namespace castflow
