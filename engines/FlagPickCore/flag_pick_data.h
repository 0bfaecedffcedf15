// The engine record of the scan marking module: the record head and the settings (where
// each range begins relative to its marked scan, how many scans it spans). The module
// front end fills it; DoFlagPick reads it.
#pragma once

#include "engines/FlagPickCore/flag_pick_settings.h"
#include "framework/core/module_data.h"

struct SFlagPickData : SModuleData, SFlagPickSettings {};
