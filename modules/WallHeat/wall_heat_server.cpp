// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/WallHeat/wall_heat_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CWallHeat>(MODULE_CLSIDS[5], "CWallHeat"),
};
CASTFLOW_COM_SERVER(kServedClasses)
