// The test module's class factory and the four entry points of its library.
#include "platform/com/com_server.h"
#include "tests/framework_pages/test_module/pages_test_module.h"

static const castflow::com_server::ServedClass kServedClasses[] = {
    castflow::com_server::Serve<CPagesTestModule>(CLSID_PagesTestModule, "CPagesTestModule"),
};
CASTFLOW_COM_SERVER(kServedClasses)
