#include "modules/Split/split_module.h"

void CSplit::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SSplitData*>(data);
  record->OutputFiles = Setup().OutputFiles;
  record->ExcludeMarkedBad = Setup().ExcludeMarkedBad;
}

// No overwrite question: the engine derives its two file names from the output path,
// overwrites what exists there and refuses only a file that is its own input.
int CSplit::ProcessFile(SModuleData* data, int index) {
  data->OutputPath = m_pSetup->GetOutputFilePath(index);
  data->InputPath = m_pSetup->GetInputFilePath(index);
  return DoSplit(static_cast<SSplitData*>(data));
}
