// The scan marking settings' defaults and the durations accepted, shared by the engine
// record, the program setup record and the engine's own check.
#pragma once

namespace castflow::flagpick_settings {

constexpr int kDefaultOffset = -5;    // scans
constexpr int kDefaultDuration = 10;  // scans

// A shorter range would end before it begins.
constexpr int kMinDuration = 1;
constexpr bool IsUsableDuration(int scans) { return scans >= kMinDuration; }

}  // namespace castflow::flagpick_settings
