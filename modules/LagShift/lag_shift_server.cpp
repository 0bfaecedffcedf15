// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/LagShift/lag_shift_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CLagShift>(MODULE_CLSIDS[0], "CLagShift"),
};
CASTFLOW_COM_SERVER(kServedClasses)
