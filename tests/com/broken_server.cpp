// A library that claims to serve classes but cannot be loaded: it needs a function that
// no library defines. The class registry must skip it without harm.
#include "platform/com/com_types.h"

extern "C" HRESULT castflow_com_test_missing_function();

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID, REFIID, void** ppv) {
  return castflow_com_test_missing_function();
}
