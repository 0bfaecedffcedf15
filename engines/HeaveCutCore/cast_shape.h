// The first pass of the loop editing engine over a cast's usable scans: where the
// greatest pressure is (the turn from downcast to upcast), the deck pressure, and where
// the cast starts once the surface soak is left out.
//
// Deck pressure D: the mean pressure of the usable scans of the first second (0 when
// there are none, or when it is not below the soak minimum: the file began in the
// water). With the soak removed the cast starts at the last scan of least pressure
// between the first scan that reached the soak minimum (P - D >= min) and the first
// after it that went below the soak maximum (P - D > max), or the turn when none did.
#pragma once

#include <vector>

namespace castflow::heavecut {

struct CastShapeSettings {
  bool remove_soak = true;
  bool use_deck_pressure = true;
  double soak_min = 5.0;
  double soak_max = 20.0;
  long long deck_scans = 1;  // scans of the first second
};

class CastShape {
 public:
  explicit CastShape(const CastShapeSettings& settings) : settings_(settings) {}

  // The next scan (numbers from 0, in order): usable or not, and its pressure.
  void Add(long long scan, bool usable, double pressure);
  // After the last scan.
  void Finish();

  bool HasUsable() const { return turn_ >= 0; }
  long long Turn() const { return turn_; }  // first usable scan of greatest pressure
  long long Start() const { return start_; }
  double DeckPressure() const { return deck_; }

 private:
  void Track(long long scan, double pressure);
  void SettleDeckPressure();

  CastShapeSettings settings_;
  std::vector<std::pair<long long, double>> first_second_;  // usable scans before the deck is known
  bool deck_known_ = false;
  double deck_ = 0.0;
  long long first_usable_ = -1;
  long long turn_ = -1;
  double greatest_ = 0.0;
  long long soak_reached_ = -1;  // a
  long long soak_left_ = -1;     // b
  long long least_at_ = -1;      // last scan of least pressure from a on
  double least_ = 0.0;
  long long start_at_turn_ = -1;  // least_at_ when the turn was last moved
  long long start_ = -1;
};

}  // namespace castflow::heavecut
