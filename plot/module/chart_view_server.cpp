// The plotting module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "plot/module/chart_view_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CChartView>(MODULE_CLSIDS[13], "CChartView"),
};
CASTFLOW_COM_SERVER(kServedClasses)
