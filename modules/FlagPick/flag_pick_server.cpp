// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/FlagPick/flag_pick_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CFlagPick>(MODULE_CLSIDS[11], "CFlagPick"),
};
CASTFLOW_COM_SERVER(kServedClasses)
