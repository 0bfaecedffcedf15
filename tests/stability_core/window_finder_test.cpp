// The window finder, fed as the engine feeds it (scans one by one, windows asked for as
// soon as they may be known, old scans forgotten), against a direct walk from each scan
// over awkward pressure series.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/StabilityCore/window_finder.h"
#include "tests/stability_core/replayable_noise.h"

namespace castflow::stability {
namespace {

struct Series {
  std::vector<long long> scans;  // rising scan numbers
  std::vector<double> pressures;
};

struct Window {
  long long left, right;
  bool operator==(const Window&) const = default;
};

// The window of scan i walked scan by scan: the definition the finder must meet.
Window DirectWindow(const Series& s, double band, std::size_t i) {
  const double low = s.pressures[i] - band, high = s.pressures[i] + band;
  const auto inside = [&](std::size_t j) { return s.pressures[j] >= low && s.pressures[j] <= high; };
  std::size_t right = i, left = i;
  while (right + 1 < s.scans.size() && s.scans[right + 1] <= s.scans[i] + kMaxWindowScans && inside(right + 1))
    ++right;
  while (left > 0 && s.scans[left - 1] >= s.scans[i] - kMaxWindowScans && inside(left - 1)) --left;
  return {static_cast<long long>(left), static_cast<long long>(right)};
}

// How a stream asks for the windows: as soon as StillOpen says the scan read (usable or
// not) may have closed the oldest window; as the engine does, in runs: once a window
// was found still open, again only `run` scans later (and only when StillOpen has said
// it may have closed since), so that many scans come in between and the searches start
// far behind; or asking at every scan read, each time StillOpen says so checking that
// FindWindow cannot tell it.
enum class Asking { kAsSoonAsClosed, kInRuns, kEveryScan };

// The windows as they are asked for while the scans stream in; the scan numbers left out
// of the series are read as unusable scans. `expectedScans` is what the finder is told
// of the cast's length before the first scan (-1: nothing).
std::vector<Window> StreamedWindows(const Series& s, double band, Asking asking = Asking::kInRuns,
                                    long long run = 32, long long expectedScans = -1) {
  WindowFinder finder(band);
  finder.ExpectScans(expectedScans);
  std::vector<Window> windows;
  std::size_t added = 0;
  bool closed = true;
  long long retryFrom = 0;
  const auto resolve = [&](bool ended, long long lastScan) {
    while (windows.size() < added) {
      const long long u = static_cast<long long>(windows.size());
      long long left = 0, right = 0;
      if (!finder.FindWindow(u, lastScan, ended, &left, &right)) {
        closed = false;
        retryFrom = lastScan + run;
        return;
      }
      windows.push_back({left, right});
      finder.Forget(left, finder.ScanOf(u) - kMaxWindowScans);
    }
  };
  const auto read = [&](long long scan, bool usable, double pressure) {
    const bool open = finder.StillOpen(scan, usable, pressure);
    if (asking == Asking::kInRuns) {
      closed = closed || !open;
      if (closed && scan >= retryFrom) resolve(false, scan);
      return;
    }
    if (!open) return resolve(false, scan);
    if (asking == Asking::kAsSoonAsClosed) return;
    long long left = 0, right = 0;
    EXPECT_FALSE(finder.FindWindow(static_cast<long long>(windows.size()), scan, false, &left, &right))
        << "scan " << scan;
  };
  for (std::size_t i = 0; i < s.scans.size(); ++i) {
    // The last scan number of a gap stands for the unusable scans before this one.
    if (i > 0 && s.scans[i] - s.scans[i - 1] > 1) read(s.scans[i] - 1, false, 0.0);
    finder.Add(s.scans[i], LevelledScan{s.pressures[i], 0.0, 0.0, 0.0});
    ++added;
    read(s.scans[i], true, s.pressures[i]);
  }
  resolve(true, s.scans.empty() ? 0 : s.scans.back());
  return windows;
}

Series Make(std::size_t n, const std::function<double(std::size_t, Noise&)>& pressure, long long scanStep = 1) {
  Series s;
  Noise noise;
  for (std::size_t i = 0; i < n; ++i) {
    s.scans.push_back(static_cast<long long>(i) * scanStep);
    s.pressures.push_back(pressure(i, noise));
  }
  return s;
}

struct Case {
  std::string name;
  double band;
  Series series;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // A descent with heave, then an ascent (the benchmark's cast, shorter).
  cases.push_back({"heaving cast", 1.0, Make(20000, [](std::size_t i, Noise&) {
                     const double p = i <= 14000 ? 0.02 * i : 0.02 * (20000 - i) * 14000 / 6000.0;
                     return std::round((p + 0.05 * std::sin(i * 0.7)) * 1000.0) / 1000.0;
                   })});
  // Pressures on a grid of the band's half, so that window edges fall exactly on scans.
  cases.push_back({"edges on scans", 1.0, Make(6000, [](std::size_t i, Noise& r) {
                     return 0.5 * std::floor(i / 40.0) + 0.5 * std::floor(r.Next() * 3.0) - 0.5;
                   })});
  // Stretches of one pressure with steps between them, up and down.
  cases.push_back({"stops and steps", 2.5, Make(12000, [](std::size_t i, Noise&) {
                     const std::size_t stretch = i / 700;
                     return stretch % 3 == 2 ? 10.0 * stretch - 30.0 : 10.0 * stretch;
                   })});
  // A random walk with spikes far outside every window.
  cases.push_back({"random walk and spikes", 3.0, Make(15000, [p = 100.0](std::size_t, Noise& r) mutable {
                     p += r.Next() - 0.5;
                     return r.Next() < 0.01 ? p + (r.Next() < 0.5 ? -50.0 : 50.0) : p;
                   })});
  // Loops: down and up again through the same pressures.
  cases.push_back({"yo-yo", 4.0, Make(12000, [](std::size_t i, Noise& r) {
                     return 50.0 + 40.0 * std::sin(i * 0.003) + 0.2 * r.Next();
                   })});
  // One pressure for longer than the scan limit (every 64th scan kept): windows end at
  // it, on both sides.
  constexpr std::size_t kLimitIndices = kMaxWindowScans / 64;
  cases.push_back({"longer than the scan limit", 1.0, Make(3 * kLimitIndices, [](std::size_t i, Noise&) {
                     return i < 2 * kLimitIndices + 100 ? 20.0 : 20.0 + 0.0001 * (i % 7);
                   }, 64)});
  // Scan numbers with gaps (scans left out as unusable): the limit cuts by scan number.
  cases.push_back({"gaps in the scan numbers", 5.0, Make(9000, [](std::size_t i, Noise& r) {
                     return 30.0 + 0.001 * i + r.Next();
                   }, 9)});
  // After a long plateau (every 64th scan kept, so that the ring wraps), a scan whose
  // window ends at once on the right, in a block not yet whole, and on the left at a scan
  // the scans before it took in: the search on the left starts far back and may use
  // nothing left from the ring's last round.
  cases.push_back({"window ending next to the newest scan", 1.0, Make(5000, [](std::size_t i, Noise&) {
                     constexpr std::size_t u = 4096 + 8;
                     if (i == u - 4) return 10.9;
                     if (i == u) return 9.5;
                     if (i == u + 1) return 100.0;
                     return 10.0;
                   }, 64)});
  // Windows of a few scans for longer than the ring first holds, then a long plateau:
  // the runs of many blocks are first asked for only once the ring has grown and turned.
  cases.push_back({"short windows, then a long plateau", 1.0, Make(40000, [](std::size_t i, Noise& r) {
                     return i < 34000 ? 0.5 * i : 17000.0 + 0.3 * r.Next();
                   })});
  cases.push_back({"a single scan", 1.0, Make(1, [](std::size_t, Noise&) { return 5.0; })});
  return cases;
}

TEST(WindowFinderTest, StreamedWindowsMatchTheDirectWalk) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    struct Way {
      Asking asking;
      long long run;
      long long expectedScans = -1;
    };
    // The ring sized from the cast's length at first: the scans it holds (so that it need
    // not grow), and fewer than the scans kept at once (so that it grows from there).
    const long long length = c.series.scans.back() + 1;
    for (const Way way : {Way{Asking::kAsSoonAsClosed, 0}, Way{Asking::kInRuns, 7}, Way{Asking::kInRuns, 32},
                          Way{Asking::kInRuns, 1500}, Way{Asking::kEveryScan, 0}, Way{Asking::kInRuns, 32, length},
                          Way{Asking::kInRuns, 32, 3000}}) {
      SCOPED_TRACE(static_cast<int>(way.asking) * 10000 + way.run);
      SCOPED_TRACE("expecting " + std::to_string(way.expectedScans) + " scans");
      const std::vector<Window> windows = StreamedWindows(c.series, c.band, way.asking, way.run, way.expectedScans);
      ASSERT_EQ(windows.size(), c.series.scans.size());
      for (std::size_t i = 0; i < windows.size(); ++i) {
        const Window direct = DirectWindow(c.series, c.band, i);
        ASSERT_EQ(windows[i].left, direct.left) << "scan " << i;
        ASSERT_EQ(windows[i].right, direct.right) << "scan " << i;
      }
    }
  }
}

TEST(WindowFinderTest, RandomMixturesMatchTheDirectWalk) {
  // Stretches of steady descent, plateaus, jumps, spikes and noise, at scan steps from
  // every scan to a few usable scans within the scan limit, so that the ring wraps, the
  // searches start far from the ends found last and windows end next to the newest scan.
  for (int seed = 1; seed <= 48; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Noise choice;
    for (int i = 0; i < seed; ++i) choice.Next();
    const long long steps[] = {1, 9, 64, 3000};
    const long long scanStep = steps[static_cast<int>(choice.Next() * 4)];
    const double band = 0.5 + 3.0 * choice.Next();
    double p = 100.0 * choice.Next();
    int regime = 0, left = 0;
    Series s = Make(2500, [&](std::size_t, Noise& r) {
      if (left-- <= 0) {
        regime = static_cast<int>(r.Next() * 5);
        left = static_cast<int>(r.Next() * 400);
      }
      switch (regime) {
        case 0: p += 0.01 + 0.05 * (r.Next() - 0.5); break;        // descent with noise
        case 1: break;                                              // plateau
        case 2: if (r.Next() < 0.05) p += 4.0 * band * (r.Next() - 0.5); break;  // jumps
        case 3: return r.Next() < 0.2 ? p + 10.0 * band : p;        // spikes
        default: p += band * (r.Next() - 0.5); break;              // wide noise
      }
      return p;
    }, scanStep);
    const std::vector<Window> windows = StreamedWindows(s, band);
    ASSERT_EQ(windows.size(), s.scans.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const Window direct = DirectWindow(s, band, i);
      ASSERT_EQ(windows[i].left, direct.left) << "scan " << i;
      ASSERT_EQ(windows[i].right, direct.right) << "scan " << i;
    }
  }
}

}  // namespace
}  // namespace castflow::stability
