// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/Derive/derive_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CDerive>(MODULE_CLSIDS[7], "CDerive"),
};
CASTFLOW_COM_SERVER(kServedClasses)
