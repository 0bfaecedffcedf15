/*
 * Finds the turn and start of a cast in one pass. Add holds the first second's usable scans until
 * the deck pressure is settled, then they and all later ones go through Track in order; Finish
 * settles a shorter cast and picks the start.
 */
#include "engines/HeaveCutCore/cast_shape.h"

namespace castflow::heavecut {

void CastShape::Add(long long scan, bool usable, double pressure) {
  if (!deck_known_ && scan >= settings_.deck_scans) SettleDeckPressure();
  if (!usable) return;
  if (!deck_known_) {
    first_second_.emplace_back(scan, pressure);
    return;
  }
  Track(scan, pressure);
}

void CastShape::SettleDeckPressure() {
  deck_known_ = true;
  deck_ = 0.0;
  if (settings_.remove_soak && settings_.use_deck_pressure && !first_second_.empty()) {
    double sum = 0.0;
    for (const auto& s : first_second_) sum += s.second;
    deck_ = sum / static_cast<double>(first_second_.size());
    if (deck_ >= settings_.soak_min) deck_ = 0.0;
  }
  for (const auto& s : first_second_) Track(s.first, s.second);
  first_second_.clear();
}

void CastShape::Track(long long scan, double pressure) {
  if (first_usable_ < 0) first_usable_ = scan;
  const double relative = pressure - deck_;
  if (soak_reached_ < 0) {
    if (relative >= settings_.soak_min) {
      soak_reached_ = scan;
      least_ = pressure;
      least_at_ = scan;
    }
  } else if (soak_left_ < 0) {
    if (relative > settings_.soak_max) {
      soak_left_ = scan;  // the least pressure of [a, b) is settled
    } else if (pressure <= least_) {
      least_ = pressure;
      least_at_ = scan;
    }
  }
  if (turn_ < 0 || pressure > greatest_) {
    turn_ = scan;
    greatest_ = pressure;
    // Keeps later, lower upcast pressures from moving the start: with deck 0 and limits 5 and 20,
    // pressures 6, 5.5, 12, 4 start at the 5.5.
    if (soak_reached_ >= 0 && soak_left_ < 0) start_at_turn_ = least_at_;
  }
}

void CastShape::Finish() {
  if (!deck_known_) SettleDeckPressure();
  start_ = first_usable_;
  // The scan reaching soak_min exceeds those before it, so it also set start_at_turn_.
  if (settings_.remove_soak && soak_reached_ >= 0) start_ = soak_left_ >= 0 ? least_at_ : start_at_turn_;
}

}  // namespace castflow::heavecut
