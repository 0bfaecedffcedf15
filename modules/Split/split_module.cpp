#include "modules/Split/split_module.h"

void CSplit::FillData(SModuleData* data) {
  FillSettings<SSplitSettings>(data);
}

// No overwrite question: the engine derives its two file names from the output path,
// overwrites what exists there and refuses only a file that is its own input.
int CSplit::ProcessFile(SModuleData* data, int index) {
  data->OutputPath = m_pSetup->GetOutputFilePath(index);
  data->InputPath = m_pSetup->GetInputFilePath(index);
  return DoSplit(static_cast<SSplitData*>(data));
}
