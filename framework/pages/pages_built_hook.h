// Tests reach the pages of a module's sheet through this hook: the module's Run calls
// Notify once the pages exist, before the sheet shows; a test installs its function with
// Set (nullptr removes it).
#pragma once

#include <functional>
#include <utility>

namespace castflow {

template <class TFilePage, class TDataPage>
class PagesBuiltHook {
 public:
  using Hook = std::function<void(TFilePage&, TDataPage&)>;

  static void Set(Hook hook) { Slot() = std::move(hook); }
  static void Notify(TFilePage& file, TDataPage& data) {
    if (Slot()) Slot()(file, data);
  }

 private:
  static Hook& Slot() {
    static Hook hook;
    return hook;
  }
};

}  // namespace castflow
