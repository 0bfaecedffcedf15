// The message the plot reader sends beside the progress messages of every engine.
#pragma once

#include "platform/window/engine_messages.h"

// wParam: index of a derived column whose range the read has just set.
constexpr UINT WM_DERIVED_RANGE = 0x410;
