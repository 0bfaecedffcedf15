// The Data Setup pages' reader of a number setting's edit: the same bounds as the setting's
// range (setting_fields.h), so the page refuses exactly what a setup file may not hold.
#pragma once

#include "framework/setup_values/setting_fields.h"
#include "platform/ui/edit_readers.h"

// Reads the edit into value, or shows the range's message naming the field `name` and
// throws as the edit readers do.
BOOL EditToSetting(DialogWindow* window, int edit_id, double& value, const SettingRange& range, const char* name);
BOOL EditToSetting(DialogWindow* window, int edit_id, int& value, const SettingRange& range, const char* name);
