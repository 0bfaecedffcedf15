// The module library's one served class and its four entry points.
#include "framework/module_classes/module_clsids.h"
#include "modules/RawDecode/raw_decode_module.h"
#include "platform/com/com_server.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CRawDecode>(MODULE_CLSIDS[6], "CRawDecode"),
};
CASTFLOW_COM_SERVER(kServedClasses)
