// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/BottleTally/bottle_tally_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CBottleTally>(MODULE_CLSIDS[12], "CBottleTally"),
};
CASTFLOW_COM_SERVER(kServedClasses)
