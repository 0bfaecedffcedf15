#include "modules/Split/split_module.h"

#include "engines/CastHalvesCore/cast_halves.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/Split/split_data_page.h"

CSplit::CSplit() { m_pSetup = new CSplitPsu; }

CSplit::~CSplit() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CSplit::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CSplitFilePage file(this, autoStart, minimized, batch);
  CSplitDataPage data(&file);
  castflow::split_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kSplit);
}

SModuleData* CSplit::CreateData() { return new SSplitData; }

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
