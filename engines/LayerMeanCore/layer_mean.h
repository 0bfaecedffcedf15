// The bin averaging engine: one input .cnv in, one .cnv of bin averages out.
#pragma once

#include "engines/LayerMeanCore/layer_mean_data.h"

// Averages the scans of data->InputPath into bins and writes data->OutputPath.
// Returns 1 when done or stopped during the scan loop, 0 when the file failed (the
// reason was reported to the page first).
extern "C" __attribute__((visibility("default"))) int DoLayerMean(SLayerMeanData* data);
