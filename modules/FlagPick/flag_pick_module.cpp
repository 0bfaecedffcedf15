#include "modules/FlagPick/flag_pick_module.h"

#include "engines/FlagPickCore/flag_pick.h"
#include "framework/pages/module_sheet_run.h"
#include "modules/FlagPick/flag_pick_file_page.h"

CFlagPick::CFlagPick() { m_pSetup = new CFlagPickPsu; }

CFlagPick::~CFlagPick() {
  delete m_pSetup;
  m_pSetup = nullptr;
}

BOOL CFlagPick::Run(BOOL autoStart, BOOL minimized, BOOL batch) {
  CFlagPickFilePage file(this, autoStart, minimized, batch);
  CFlagPickDataPage data(&file);
  castflow::flagpick_module::PagesBuilt::Notify(file, data);
  return castflow::RunModuleSheet(this, file, data, castflow::SheetOptions::kWithoutDataSetupWarning, false);
}

SModuleData* CFlagPick::CreateData() { return new SFlagPickData; }

void CFlagPick::FillData(SModuleData* data) {
  FillBaseData(data);
  auto* record = static_cast<SFlagPickData*>(data);
  record->Offset = Setup().Offset;
  record->Duration = Setup().Duration;
}

int CFlagPick::ProcessFile(SModuleData* data, int index) {
  data->OutputPath = Setup().GetBsrPath(index);
  if (!ConfirmOverwrite(data->OutputPath)) return 1;  // skipped (or the run was cancelled)
  data->InputPath = m_pSetup->GetInputFilePath(index);
  return DoFlagPick(static_cast<SFlagPickData*>(data));
}
