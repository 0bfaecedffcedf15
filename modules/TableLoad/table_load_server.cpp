// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/TableLoad/table_load_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CTableLoad>(MODULE_CLSIDS[1], "CTableLoad"),
};
CASTFLOW_COM_SERVER(kServedClasses)
