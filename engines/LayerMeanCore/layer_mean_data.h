// The engine record of the bin averaging module: the record head and the module's
// settings. The module front end fills it; DoLayerMean reads it.
#pragma once

#include "engines/LayerMeanCore/layer_mean_settings.h"
#include "framework/core/module_data.h"

struct SLayerMeanData : SModuleData, SLayerMeanSettings {};
