// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/KernelSmooth/kernel_smooth_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CKernelSmooth>(MODULE_CLSIDS[8], "CKernelSmooth"),
};
CASTFLOW_COM_SERVER(kServedClasses)
