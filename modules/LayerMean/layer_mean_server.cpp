// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/LayerMean/layer_mean_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CLayerMean>(MODULE_CLSIDS[3], "CLayerMean"),
};
CASTFLOW_COM_SERVER(kServedClasses)
