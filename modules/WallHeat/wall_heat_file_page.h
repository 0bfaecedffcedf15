// The File Setup page of the cell thermal correction module: the working copy of the
// module's setup record, the sensors the first input file offers (which decide what the
// Data Setup page lets the user change), and the refusal to start without a correction.
#pragma once

#include <string>

#include "framework/pages/data_linked_file_page.h"
#include "framework/pages/pages_built_hook.h"
#include "modules/WallHeat/sensor_presence.h"
#include "modules/WallHeat/wall_heat_psu.h"

class CWallHeatDataPage;

class CWallHeatFilePage : public CDataLinkedFilePage<CWallHeat_Psu, CWallHeatDataPage> {
 public:
  using CDataLinkedFilePage::CDataLinkedFilePage;

  BOOL OnInitDialog() override;
  BOOL OnInputFilesChanged(const std::string& firstInputPath) override;
  void RefreshDataPage() override;
  BOOL CanStartProcessing() override;

  // The sensors of the first input file; all present while no file is selected.
  const castflow::wallheat_module::SensorPresence& Presence() const { return m_Presence; }

 private:
  // "<word> data is missing in <file>." and, while the page loads its first selection,
  // the "Notice" box and a cleared selection.
  BOOL RefuseInput(const char* word, const std::string& path, bool initialLoad);

  castflow::wallheat_module::SensorPresence m_Presence;
};

namespace castflow::wallheat_module {

// Called by CWallHeat::Run once the pages exist (tests reach the pages through it).
using PagesBuilt = PagesBuiltHook<CWallHeatFilePage, CWallHeatDataPage>;

}  // namespace castflow::wallheat_module
