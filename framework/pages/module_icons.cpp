#include "framework/pages/module_icons.h"

#include <QtGlobal>

// The icons are resources of this library: registered once, on first use.
static void RegisterModuleIcons() { Q_INIT_RESOURCE(module_icons); }

namespace castflow {

std::string ModuleIconPath(int iconId) {
  static const bool registered = (RegisterModuleIcons(), true);
  (void)registered;
  return iconId == 132 ? ":/castflow/pages/module132.xpm" : ":/castflow/pages/module131.xpm";
}

}  // namespace castflow
