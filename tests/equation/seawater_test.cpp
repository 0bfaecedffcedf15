// Seawater equations against the check values published with the UNESCO 1983
// algorithms (Fofonoff & Millard) and the EOS-80 tables; Del Grosso and Wilson against
// values worked independently from the published equations.
#include "platform/equation/seawater.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using castflow::kBadValue;

// A replayable spread of samples as casts hold them: salinities 0..42, temperatures
// -2..35, pressures -5..11000, each with a window of up to 200 decibars about it.
struct LevellingSample {
  double s, t, p, below, above;
};
class SampleSpread {
 public:
  explicit SampleSpread(std::uint64_t seed) : state_(seed) {}
  LevellingSample Next() {
    const double p = Uniform(-5.0, 11000.0);
    const double h = Uniform(0.0, 200.0);
    const double s = Uniform(0.0, 42.0);
    const double t = Uniform(-2.0, 35.0);
    return {s, t, p, p - h, p + h};
  }

 private:
  double Uniform(double low, double high) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return low + (high - low) * static_cast<double>(state_ >> 11) * 0x1p-53;
  }
  std::uint64_t state_;
};

struct SalinityCase {
  double ratio, t, p, salinity;
};

TEST(Pss78, MatchesUnescoCheckValuesBothWays) {
  const SalinityCase cases[] = {
      {1.0, 15.0, 0.0, 35.0},
      {1.2, 20.0, 2000.0, 37.245628},
      {0.65, 5.0, 1500.0, 27.995347},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salinity);
    EXPECT_NEAR(castflow::SalinityFromRatio(c.ratio, c.t, c.p), c.salinity, 1e-6);
    EXPECT_NEAR(castflow::ConductivityRatioFromSalinity(c.salinity, c.t, c.p), c.ratio, 1e-7);
    EXPECT_NEAR(Salinity(c.ratio * 4.2914, c.t, c.p), c.salinity, 1e-6);
  }
}

TEST(Pss78, NonPositiveInputsGiveZero) {
  EXPECT_EQ(Salinity(0.0, 15.0, 0.0), 0.0);
  EXPECT_EQ(Salinity(-1.0, 15.0, 0.0), 0.0);
  EXPECT_EQ(Salinity(kBadValue, 15.0, 0.0), 0.0);
  EXPECT_EQ(castflow::ConductivityFromSalinity(0.0, 10.0, 100.0), 0.0);
}

struct StateCase {
  double s, t, p, density, bulkModulus;
};

// EOS-80 check table: density (kg/m^3) and secant bulk modulus (bars); p in decibars.
TEST(Eos80, MatchesPublishedDensityAndBulkModulus) {
  const StateCase cases[] = {
      {0, 5, 0, 999.96675, 20337.80375},      {0, 5, 10000, 1044.12802, 23643.52599},
      {0, 25, 0, 997.04796, 22100.72106},     {0, 25, 10000, 1037.90204, 25405.09717},
      {35, 5, 0, 1027.67547, 22185.93358},    {35, 5, 10000, 1069.48914, 25577.49819},
      {35, 25, 0, 1023.34306, 23726.34949},   {35, 25, 10000, 1062.53817, 27108.94504},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << ", " << c.t << ", " << c.p);
    EXPECT_NEAR(castflow::InSituDensity(c.s, c.t, c.p), c.density, 1e-5);
    EXPECT_NEAR(Density(c.s, c.t, c.p), c.density - 1000.0, 1e-5);
    EXPECT_NEAR(castflow::SecantBulkModulus(c.s, c.t, c.p), c.bulkModulus, 1e-5);
  }
}

TEST(Eos80, SpecificVolumeAnomalyCheckValue) {
  // UNESCO 1983: SVAN(40, 40, 10000) = 981.3021e-8 m^3/kg, sigma = 59.82037.
  EXPECT_NEAR(Density(40, 40, 10000), 59.82037, 1e-5);
  EXPECT_NEAR(castflow::SpecificVolumeAnomaly(40, 40, 10000), 981.3021, 1e-3);
  EXPECT_NEAR(VolAn(Density(40, 40, 10000), 10000), 981.3021, 1e-3);
  // Water of salinity 35 at 0 deg C has no anomaly at any pressure.
  EXPECT_NEAR(VolAn(Density(35, 0, 3000), 3000), 0.0, 1e-9);
}

TEST(Unesco1983, LapsePotentialTemperatureDepthFreezingAndSoundSpeed) {
  EXPECT_NEAR(castflow::AdiabaticLapseRate(40, 40, 10000), 3.255976e-4, 1e-10);
  EXPECT_NEAR(PoTemp(40, 40, 10000, 0), 36.89073, 1e-5);
  EXPECT_DOUBLE_EQ(PoTemp(35, 10, 2000, 2000), 10.0);
  // Back and forth returns the in-situ temperature.
  EXPECT_NEAR(PoTemp(40, PoTemp(40, 40, 10000, 0), 0, 10000), 40.0, 1e-4);
  EXPECT_NEAR(Depth(1, 10000, 30), 9712.653, 1e-3);
  EXPECT_NEAR(castflow::FreezingPoint(40, 500), -2.588567, 1e-6);
  EXPECT_NEAR(SndVelC(40, 40, 10000), 1731.995, 1e-3);
}

// The split forms a run uses to keep work out of its loop give the very bits of the
// whole functions.
TEST(Unesco1983, SplitFormsGiveTheWholeFunctionsBitForBit) {
  struct Case {
    double s, t, p, reference, latitude;
  } cases[] = {
      {40, 40, 10000, 0, 30}, {35, 10, 2000, 2005, -45}, {35, 10, 2000, 1995, 90},
      {0, -2, 0, 5, 0},       {34.2, 3.7, 812.4, 807.4, 61.2}, {38.5, 28.1, 5.2, 0.2, -12.5},
  };
  for (const Case& c : cases) {
    const double lapse = castflow::AdiabaticLapseRate(c.s, c.t, c.p);
    EXPECT_EQ(castflow::PoTempFrom(c.s, c.t, c.p, c.reference, lapse), PoTemp(c.s, c.t, c.p, c.reference)) << c.p;
    EXPECT_EQ(castflow::SaltWaterDepth(c.p, castflow::SurfaceGravity(c.latitude)), Depth(1, c.p, c.latitude)) << c.p;
    EXPECT_EQ(castflow::SurfaceGravity(c.latitude) + 1.092e-6 * c.p, castflow::Gravity(c.latitude, c.p)) << c.p;
  }
}

// The densities of a sample levelled down and up at once are those of the whole
// functions, over a grid that takes in fresh and negative salinities, a reference
// pressure of zero (no compression), a reference at the sample's own pressure and
// pressures above the surface.
TEST(Unesco1983, LevelledDensitiesGiveTheWholeFunctionsBitForBit) {
  const double salinities[] = {-1.0, 0.0, 1e-9, 3.5, 34.7, 35.0, 42.0};
  const double temperatures[] = {-2.5, 0.0, 4.2, 17.3, 31.9};
  const double pressures[] = {-3.0, 0.0, 0.25, 5.0, 812.4, 4000.0, 10500.0};
  const double halves[] = {0.0, 0.25, 5.0, 812.4, 1e-13};
  for (double s : salinities)
    for (double t : temperatures)
      for (double p : pressures)
        for (double h : halves) {
          const double lapse = castflow::AdiabaticLapseRate(s, t, p);
          double got[3];
          castflow::LevelledDensities(s, t, p, p - h, p + h, lapse, got);
          const double refs[3] = {p - h, p, p + h};
          for (int k = 0; k < 3; ++k) {
            const double theta = refs[k] == p ? t : castflow::PoTempFrom(s, t, p, refs[k], lapse);
            EXPECT_EQ(got[k], castflow::InSituDensity(s, theta, refs[k])) << s << ", " << t << ", " << p << ", " << h;
          }
        }
}

// The four-sample levelling (in the form the processor runs) against LevelledDensities of
// each sample alone, every sample grouped with unlike ones (a spread of casts, then
// inputs no cast should hold, a window of nothing and references of zero among them): the
// same bits, not-a-numbers included.
TEST(Unesco1983, LevelledDensitiesOfSeveralSamplesKeepEachOnesBits) {
  std::vector<LevellingSample> samples;
  SampleSpread spread(0x2545f4914f6cdd1du);
  for (int i = 0; i < 100000; ++i) samples.push_back(spread.Next());
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double odd[] = {0.0, -0.0, 1e-300, -1.0, 35.0, 1e6, inf, -inf, nan, kBadValue};
  for (double s : odd)
    for (double t : odd)
      for (double p : odd) {
        samples.push_back({s, t, p, p, p == 0.0 ? 10.0 : 0.0});
        samples.push_back({s, t, p, 0.0, p});
      }
  // A not-a-number given as input may come out as the input's or as the one an invalid
  // operation makes, as the compiler orders an operation's operands: only not-a-number is
  // asked for then (the engines level no sample with one).
  const std::size_t n = samples.size();
  for (std::size_t i = 0; i < n; ++i) {
    double s[4], t[4], p[4], below[4], above[4];
    for (int k = 0; k < 4; ++k) {
      // Sample i with the ones a quarter of the list further on, wrapping round.
      const LevellingSample& x = samples[(i + k * n / 4 + k) % n];
      s[k] = x.s, t[k] = x.t, p[k] = x.p, below[k] = x.below, above[k] = x.above;
    }
    double got[12], alone[3];
    castflow::LevelledDensitiesFour(s, t, p, below, above, got);
    for (int k = 0; k < 4; ++k) {
      castflow::LevelledDensities(s[k], t[k], p[k], below[k], above[k], castflow::AdiabaticLapseRate(s[k], t[k], p[k]),
                                  alone);
      const bool nanIn =
          std::isnan(s[k]) || std::isnan(t[k]) || std::isnan(p[k]) || std::isnan(below[k]) || std::isnan(above[k]);
      for (int j = 0; j < 3; ++j)
        if (nanIn && std::isnan(alone[j]))
          ASSERT_TRUE(std::isnan(got[3 * k + j])) << "sample " << i;
        else
          ASSERT_EQ(std::bit_cast<std::uint64_t>(got[3 * k + j]), std::bit_cast<std::uint64_t>(alone[j]))
              << "lane " << k << ", density " << j << ": sample " << i << " (" << s[k] << ", " << t[k] << ", "
              << p[k] << ", " << below[k] << ", " << above[k] << ")";
    }
  }
}

// Two samples worked at once give each its own potential temperature, surface density
// and sound speed: every grid sample shares the pair with a different one (salinities,
// temperatures and pressures all unlike), including the bad value as an input.
TEST(Unesco1983, PotentialTemperaturePairGivesEachSampleItsOwnBitForBit) {
  const double salinities[] = {-1.0, 0.0, 1e-9, 3.5, 34.7, 35.0, 42.0, kBadValue};
  const double temperatures[] = {-2.5, 0.0, 4.2, 17.3, 31.9, kBadValue};
  const double pressures[] = {-3.0, 0.0, 0.25, 5.0, 812.4, 4000.0, 10500.0};
  for (double reference : {0.0, 1000.0}) {
    for (double s : salinities)
      for (double t : temperatures)
        for (double p : pressures) {
          const double ss[2] = {s, 41.0 - s * 0.5}, ts[2] = {t, 20.0 - t}, ps[2] = {p, 6000.0 - p};
          double got[2];
          castflow::PoTempPair(ss, ts, ps, reference, got);
          for (int lane = 0; lane < 2; ++lane)
            EXPECT_EQ(got[lane], PoTemp(ss[lane], ts[lane], ps[lane], reference))
                << "lane " << lane << ": " << ss[lane] << ", " << ts[lane] << ", " << ps[lane] << ", " << reference;
          // Their densities at the surface, negative and fresh salinities beside salt ones.
          double sigma[2];
          castflow::SurfaceSigmaPair(ss, ts, sigma);
          for (int lane = 0; lane < 2; ++lane)
            EXPECT_EQ(sigma[lane], Density(ss[lane], ts[lane], 0.0)) << "lane " << lane << ": " << ss[lane] << ", " << ts[lane];
          double speed[2];
          castflow::ChenMilleroPair(ss, ts, ps, speed);
          for (int lane = 0; lane < 2; ++lane)
            EXPECT_EQ(speed[lane], SndVelC(ss[lane], ts[lane], ps[lane])) << "lane " << lane << ": " << ss[lane];
        }
  }
}

// The same for salinity: each lane is the sample's own, including the lanes Salinity
// gives 0 (no conductivity, a ratio too small to be a number) beside one it does not.
TEST(Pss78, SalinityPairGivesEachSampleItsOwnBitForBit) {
  const double conductivities[] = {-1.0, 0.0, 1e-320, 0.001, 2.1, 4.2914, 6.5, kBadValue};
  const double temperatures[] = {-2.0, 0.0, 15.0, 31.5, kBadValue};
  const double pressures[] = {0.0, 12.5, 3000.0, 10000.0, kBadValue};
  for (double c : conductivities)
    for (double t : temperatures)
      for (double p : pressures) {
        const double cs[2] = {c, 7.0 - c}, ts[2] = {t, 30.0 - t}, ps[2] = {p, 5000.0 - p};
        double got[2];
        castflow::SalinityPair(cs, ts, ps, got);
        for (int lane = 0; lane < 2; ++lane)
          EXPECT_EQ(got[lane], Salinity(cs[lane], ts[lane], ps[lane]))
              << "lane " << lane << ": " << cs[lane] << ", " << ts[lane] << ", " << ps[lane];
      }
}

// Eight samples at once give each its own salinity, potential temperature, surface
// density and sound speed, to the bit: a dense spread of oceanic and absurd samples (the
// bad value, zero and negative inputs among them), every lane unlike the others.
TEST(Unesco1983, EightAtOnceGiveEachSampleItsOwnBitForBit) {
  auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const double specials[] = {0.0, -1.0, 1e-320, kBadValue, 1e9};
  std::mt19937_64 random(20261217);
  // Mostly ordinary water, now and then a special value.
  auto draw = [&](double low, double high) {
    if (random() % 16 == 0) return specials[random() % 5];
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int round = 0; round < 100000; ++round) {
    double c[8], t[8], p[8], s[8];
    for (int lane = 0; lane < 8; ++lane) {
      c[lane] = draw(0.0, 7.0);
      t[lane] = draw(-3.0, 40.0);
      p[lane] = draw(0.0, 11000.0);
      s[lane] = draw(0.0, 42.0);
    }
    const double reference = round % 4 == 0 ? 1000.0 : 0.0;
    double salinity[8], theta[8], sigma[8], speed[8];
    castflow::SalinityEight(c, t, p, salinity);
    castflow::PoTempEight(s, t, p, reference, theta);
    castflow::SurfaceSigmaEight(s, t, sigma);
    castflow::ChenMilleroEight(s, t, p, speed);
    for (int lane = 0; lane < 8; ++lane) {
      ASSERT_TRUE(sameBits(salinity[lane], Salinity(c[lane], t[lane], p[lane])))
          << "salinity, lane " << lane << ": " << c[lane] << ", " << t[lane] << ", " << p[lane];
      ASSERT_TRUE(sameBits(theta[lane], PoTemp(s[lane], t[lane], p[lane], reference)))
          << "theta, lane " << lane << ": " << s[lane] << ", " << t[lane] << ", " << p[lane] << ", " << reference;
      ASSERT_TRUE(sameBits(sigma[lane], Density(s[lane], t[lane], 0.0)))
          << "sigma, lane " << lane << ": " << s[lane] << ", " << t[lane];
      ASSERT_TRUE(sameBits(speed[lane], SndVelC(s[lane], t[lane], p[lane])))
          << "sound speed, lane " << lane << ": " << s[lane] << ", " << t[lane] << ", " << p[lane];
    }
  }
}

// Depths of many pressures at once are each the single pressure's depth, to the bit,
// whatever the count (whole eights and the pressures left over), the bad value and
// negative pressures among them.
TEST(Unesco1983, SaltWaterDepthsGiveEachPressureItsOwnBitForBit) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> pressures(-10.0, 11000.0);
  for (double gravity : {castflow::SurfaceGravity(0.0), castflow::SurfaceGravity(-63.5)})
    for (int count = 0; count <= 27; ++count) {
      std::vector<double> p(static_cast<std::size_t>(count)), depth(p.size(), -1.0);
      for (double& v : p) v = random() % 11 == 0 ? kBadValue : pressures(random);
      castflow::SaltWaterDepths(p.data(), count, gravity, depth.data());
      for (std::size_t i = 0; i < p.size(); ++i) {
        const double single = castflow::SaltWaterDepth(p[i], gravity);
        ASSERT_EQ(std::memcmp(&depth[i], &single, sizeof single), 0) << count << " pressures, " << i << ": " << p[i];
      }
    }
}

struct SoundTableCase {
  double s, t, p, speed;
};

// Chen-Millero table of UNESCO 1983 (IPTS-68 temperatures), as reprinted by Pond &
// Pickard (1986); adiabatic lapse rates of the same paper.
TEST(Unesco1983, ChenMilleroTableAndLapseRates) {
  const SoundTableCase cases[] = {
      {25, 0, 0, 1435.789875},      {25, 0, 5000, 1520.358725},     {25, 0, 10000, 1610.4074},
      {35, 0, 0, 1449.13882813},    {35, 0, 5000, 1533.96863705},   {35, 0, 10000, 1623.15007097},
      {25, 10, 10000, 1647.39267114}, {35, 20, 5000, 1604.4762822}, {35, 30, 10000, 1710.06294277},
      {25, 40, 10000, 1719.15088536}, {35, 40, 0, 1563.20925247},   {35, 40, 10000, 1727.83176404},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(SndVelC(c.s, c.t, c.p), c.speed, 1e-6) << c.s << ", " << c.t << ", " << c.p;
  }
  EXPECT_NEAR(castflow::AdiabaticLapseRate(25, 0, 0), 1.687100e-05, 1e-11);
  EXPECT_NEAR(castflow::AdiabaticLapseRate(30, 20, 9000), 2.416120e-04, 1e-10);
}

TEST(Depth, FreshWaterUsesDensity1000AndStandardGravity) {
  EXPECT_NEAR(Depth(0, 100.0, 45.0), 101.9716, 1e-4);
  EXPECT_EQ(Depth(0, 0.0, 0.0), 0.0);
  // Gravity grows towards the poles, so the same pressure is a shallower depth there.
  EXPECT_GT(Depth(1, 1000, 0), Depth(1, 1000, 80));
}

struct SoundCase {
  double s, t, p, delGrosso, wilson;
};

// Del Grosso (1974), NRL II: its salinity-squared coefficient is 0.128955756844e-3; at
// 35, 0 deg C and the surface the speed is the classic 1449.08 m/s.
TEST(SoundSpeed, DelGrossoAndWilsonMatchIndependentValues) {
  const SoundCase cases[] = {
      {35, 0, 0, 1449.083272575484, 1449.3056039953933},
      {35, 10, 1000, 1506.1293127943966, 1506.7114523481068},
      {40, 40, 10000, 1732.3651074368074, 1735.2414244892643},
      {0, 20, 0, 1482.34829380164, 1483.12860561785},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << ", " << c.t << ", " << c.p);
    EXPECT_NEAR(SndVelD(c.s, c.t, c.p), c.delGrosso, 1e-8);
    EXPECT_NEAR(SndVelW(c.s, c.t, c.p), c.wilson, 1e-8);
    // The three equations agree to within a few metres per second in the ocean's range.
    if (c.s >= 30 && c.p <= 1000) {
      EXPECT_NEAR(SndVelC(c.s, c.t, c.p), c.delGrosso, 1.0);
    }
  }
}

TEST(SpecificConductance, ReferredTo25Degrees) {
  EXPECT_DOUBLE_EQ(SpecificCond(5.0, 25.0), 50000.0);
  EXPECT_NEAR(SpecificCond(4.0, 15.0), 40000.0 / 0.8, 1e-9);
}

TEST(CalcDensity, UnitSelectsTheDensityVariable) {
  const double s = 35, t = 10, p = 3000;
  const double theta = PoTemp(s, t, p, 0);
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 11), Density(s, t, p) + 1000.0);
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 53), Density(s, theta, 0));
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 54), Density(s, t, 0));
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 55), Density(s, PoTemp(s, t, p, 1000), 1000));
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 56), Density(s, PoTemp(s, t, p, 2000), 2000));
  EXPECT_DOUBLE_EQ(CalcDensity(s, t, p, 57), Density(s, PoTemp(s, t, p, 4000), 4000));
  EXPECT_EQ(CalcDensity(s, t, p, 12), 0.0);
  EXPECT_NEAR(CalcDensity(35, 0, 0, 54), 28.106, 1e-3);
}

struct UnitCase {
  int unit;
  double in, out;
};

TEST(UnitConversion, TemperatureAndConductivityIntoEquationUnits) {
  const UnitCase temperatures[] = {
      {5, 10.0, 10.0}, {6, 10.0, 10.0024}, {8, 50.0, 10.0}, {9, 50.0, 10.0024}, {-1, 3.0, 3.0},
      {6, kBadValue, kBadValue}, {8, kBadValue, kBadValue},
  };
  for (const auto& c : temperatures) {
    double t = c.in;
    GetTempM(c.unit, &t);
    EXPECT_NEAR(t, c.out, 1e-12) << "unit " << c.unit;
  }
  const UnitCase conductivities[] = {
      {41, 42.914, 4.2914}, {62, 42914.0, 4.2914}, {3, 4.0, 4.0}, {41, kBadValue, kBadValue},
  };
  for (const auto& c : conductivities) {
    double value = c.in;
    GetCondSM(c.unit, &value);
    EXPECT_NEAR(value, c.out, 1e-12) << "unit " << c.unit;
  }
  double bad = kBadValue;
  GetTempM(9, &bad);
  EXPECT_EQ(bad, kBadValue);  // exactly, so that the bad-value test still holds
}

}  // namespace
