// The screen the default output sizes are taken from. The core has no windows of its own:
// the user-interface layer installs a provider; without one (tests, programs without a
// display) the screen is 1920 x 1080 pixels at 96 dots per inch.
#pragma once

#include <functional>

namespace castflow {

struct ScreenMetrics {
  int widthPixels = 1920;
  int heightPixels = 1080;
  double widthMillimetres = 1920 * 25.4 / 96.0;
  double heightMillimetres = 1080 * 25.4 / 96.0;
};

using ScreenMetricsProvider = std::function<ScreenMetrics()>;

// Installs the provider (an empty function: the built-in screen) and returns the previous one.
ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider provider);
ScreenMetrics GetScreenMetrics();

}  // namespace castflow
