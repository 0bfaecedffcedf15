// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/Split/split_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CSplit>(MODULE_CLSIDS[15], "CSplit"),
};
CASTFLOW_COM_SERVER(kServedClasses)
