// Compiled into every test program: sets the environment the tests rely on before main,
// so that a test program behaves the same under CTest and when started by hand.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // tests never open a real window
    setenv("CASTFLOW_TEST_DATA", CASTFLOW_TEST_DATA_DIR, 1);
    setenv("CASTFLOW_BIN", CASTFLOW_BIN_DIR, 1);
  }
};

const TestEnvironment kTestEnvironment;

}  // namespace
