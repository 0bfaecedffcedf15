// The largest scan number a bottle scan range (.bsr) line may give: more than a year of
// scans at 24 a second, so no raw data file reaches it. The scan marking engine refuses
// marks beyond it and the raw data converter passes over .bsr lines beyond it; bounding
// scans this way before any sum with an offset or a duration keeps that sum from overflowing.
#pragma once

namespace castflow {

inline constexpr long long kMaxBottleScan = 1000000000;

}  // namespace castflow
