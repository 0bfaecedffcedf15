/*
 * Holds one process-wide screen provider behind a mutex and answers size queries through it.
 */
#include "plot/setup/screen_metrics.h"

#include <mutex>
#include <utility>

namespace castflow {

namespace {
std::mutex g_mutex;
ScreenMetricsProvider g_provider;
}  // namespace

ScreenMetricsProvider SetScreenMetricsProvider(ScreenMetricsProvider provider) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::swap(g_provider, provider);
  return provider;
}

ScreenMetrics GetScreenMetrics() {
  ScreenMetricsProvider provider;
  {
    // The provider is copied under the lock but called after release, so a provider may install
    // another without deadlock.
    std::lock_guard<std::mutex> lock(g_mutex);
    provider = g_provider;
  }
  return provider ? provider() : ScreenMetrics();
}

}  // namespace castflow
