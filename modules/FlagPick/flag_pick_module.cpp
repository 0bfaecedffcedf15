/*
 * Passes the engine its settings and each file's paths; a declined overwrite returns 1 before the
 * input path is set.
 */
#include "modules/FlagPick/flag_pick_module.h"

void CFlagPick::FillData(SModuleData* data) {
  FillSettings<SFlagPickSettings>(data);
}

int CFlagPick::ProcessFile(SModuleData* data, int index) {
  data->OutputPath = Setup().GetBsrPath(index);
  if (!ConfirmOverwrite(data->OutputPath)) return 1;  // skipped (or the run was cancelled)
  data->InputPath = m_pSetup->GetInputFilePath(index);
  return DoFlagPick(static_cast<SFlagPickData*>(data));
}
