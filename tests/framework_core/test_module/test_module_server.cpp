// The test module's class factory and the four entry points of its library.
#include "platform/com/com_server.h"
#include "tests/framework_core/test_module/test_module.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CTestModule>(CLSID_TestModule, "CTestModule"),
};
CASTFLOW_COM_SERVER(kServedClasses)
