#include "platform/com/class_registry.h"

#include <gtest/gtest.h>

#include "platform/com/class_registration.h"
#include "platform/com/guid_text.h"
#include "platform/com/server_exports.h"
#include "platform/com/system_message.h"
#include "tests/com/library_probe.h"
#include "tests/com/test_interface.h"
#include "tests/support/temp_home.h"

namespace castflow {
namespace {

using test::CallExport;
using test::IsLoaded;
using test::TestServerPath;

constexpr IID kUnknownIid = {0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr CLSID kUnservedClsid = {0x76543210, 0xFEDC, 0xBA98, {8, 7, 6, 5, 4, 3, 2, 1}};

// Each test starts the registry on its thread with an empty settings folder, and ends
// with every module library let go.
class ClassRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
  void TearDown() override {
    CoUninitialize();
    CoFreeUnusedLibraries();
  }

  static IComTestCounter* Create() {
    IComTestCounter* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IComTestCounter,
                               reinterpret_cast<void**>(&object)),
              S_OK)
        << LastClassErrorDetail();
    return object;
  }

  test::TempHome home_;
};

TEST_F(ClassRegistryTest, CreatesFromTheLibraryThatRegisteredItself) {
  // A copy away from the programs, so that only the registration can lead to it.
  const std::filesystem::path copy = home_.root() / "modules" / "libcom_test_server.so";
  std::filesystem::create_directories(copy.parent_path());
  std::filesystem::copy_file(TestServerPath(), copy);
  ASSERT_EQ(CallExport(copy, kDllRegisterServerName), S_OK);
  ASSERT_FALSE(IsLoaded(copy));

  std::optional<ClassRegistration> entry = FindClassRegistration(CLSID_ComTestObject);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->library, copy);
  EXPECT_EQ(entry->prog_id, kComTestProgId);

  IComTestCounter* object = Create();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(IsLoaded(copy));
  EXPECT_EQ(object->Increment(), 1);
  EXPECT_EQ(object->Increment(), 2);
  EXPECT_EQ(object->Release(), 0u);
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded(copy));
}

TEST_F(ClassRegistryTest, FindsTheLibraryBesideTheProgramWithoutRegistration) {
  ASSERT_FALSE(std::filesystem::exists(ClassRegistrationPath()));
  // The broken library in the same folder comes first in name order and is passed over.
  IComTestCounter* object = Create();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(IsLoaded(TestServerPath()));
  EXPECT_FALSE(IsLoaded(test::BrokenServerPath()));
  EXPECT_EQ(object->Increment(), 1);
  object->Release();

  // Asked again, the class comes from the library found before.
  object = Create();
  ASSERT_NE(object, nullptr);
  object->Release();
}

TEST_F(ClassRegistryTest, CountsReferencesAndAnswersOnlyItsInterfaces) {
  IComTestCounter* object = Create();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->LiveObjects(), 1);
  EXPECT_EQ(object->AddRef(), 2u);

  IUnknown* unknown = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(object));  // one identity
  EXPECT_EQ(unknown->Release(), 2u);

  void* other = &other;
  EXPECT_EQ(object->QueryInterface(kUnknownIid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);

  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(object->LiveObjects(), 1);
  EXPECT_EQ(object->Release(), 0u);

  // Asking the class for an interface it lacks leaves no object behind.
  other = &other;
  EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, kUnknownIid, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded(TestServerPath()));
}

TEST_F(ClassRegistryTest, UnloadsTheLibraryOnlyWhenNoObjectAndNoLockIsAlive) {
  IComTestCounter* first = Create();
  IComTestCounter* second = Create();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->LiveObjects(), 2);
  first->Release();
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsLoaded(TestServerPath()));  // the second object still lives
  second->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded(TestServerPath()));

  // A class object held by the client keeps the library too.
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsLoaded(TestServerPath()));

  // So does a LockServer lock after the class object is gone.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(IsLoaded(TestServerPath()));

  ASSERT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), E_UNEXPECTED);  // no lock left to release
  factory->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(IsLoaded(TestServerPath()));
}

TEST_F(ClassRegistryTest, UnservedClassIsNotRegistered) {
  void* object = &object;
  EXPECT_EQ(CoCreateInstance(kUnservedClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(SystemMessageText(REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_NE(LastClassErrorDetail().find(GuidToString(kUnservedClsid)), std::string::npos);
  // The libraries asked on the way are let go again.
  EXPECT_FALSE(IsLoaded(TestServerPath()));
  // A second try gives the same answer.
  EXPECT_EQ(CoCreateInstance(kUnservedClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
}

TEST_F(ClassRegistryTest, RegisteredLibraryThatCannotBeUsedGivesAClearError) {
  const std::filesystem::path not_a_library = home_.WriteFile("libtext.so", "just text\n");
  struct Case {
    std::filesystem::path library;
    HRESULT expected;
    std::string detail_part;
  };
  const Case cases[] = {
      {home_.root() / "gone" / "libmissing.so", CO_E_DLLNOTFOUND, "does not exist"},
      {not_a_library, CO_E_ERRORINDLL, "Cannot load " + not_a_library.string()},
      {test::BrokenServerPath(), CO_E_ERRORINDLL, "castflow_com_test_missing_function"},
      {test::PlainLibraryPath(), CO_E_ERRORINDLL, "does not export DllGetClassObject"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.library.string());
    ASSERT_EQ(RegisterClassServer(CLSID_ComTestObject, kComTestProgId, c.library), S_OK);
    void* object = &object;
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IComTestCounter, &object),
              c.expected);
    EXPECT_EQ(object, nullptr);
    const std::string detail = LastClassErrorDetail();
    EXPECT_NE(detail.find(c.library.string()), std::string::npos) << detail;
    EXPECT_NE(detail.find(c.detail_part), std::string::npos) << detail;
    EXPECT_EQ(SystemMessageText(c.expected).find("Unknown"), std::string::npos);
  }
  // The registration is final: the library beside the program is not tried instead.
  EXPECT_FALSE(IsLoaded(TestServerPath()));
}

TEST_F(ClassRegistryTest, RegistrationEntryPointsAreOwnedByTheLibrary) {
  // Unregistering removes the library's own class only, and says so once.
  ASSERT_EQ(RegisterClassServer(kUnservedClsid, "COther", "/lib/libother.so"), S_OK);
  ASSERT_EQ(CallExport(TestServerPath(), kDllRegisterServerName), S_OK);
  EXPECT_EQ(FindClassRegistration(CLSID_ComTestObject)->library, TestServerPath());
  EXPECT_EQ(CallExport(TestServerPath(), kDllUnregisterServerName), S_OK);
  EXPECT_EQ(CallExport(TestServerPath(), kDllUnregisterServerName), E_FAIL);
  EXPECT_FALSE(FindClassRegistration(CLSID_ComTestObject).has_value());
  EXPECT_TRUE(FindClassRegistration(kUnservedClsid).has_value());

  // A registration that could not be written is reported, not passed off as done.
  const std::filesystem::path file = home_.WriteFile("plain", "x");
  setenv("CASTFLOW_HOME", (file / "home").c_str(), 1);
  EXPECT_EQ(CallExport(TestServerPath(), kDllRegisterServerName), SELFREG_E_CLASS);
}

TEST_F(ClassRegistryTest, ChecksItsArguments) {
  void* object = &object;
  EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, 0, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);

  // The test object cannot be part of another object.
  IUnknown* outer = Create();
  ASSERT_NE(outer, nullptr);
  object = &object;
  EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, outer, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  outer->Release();

  // Starting twice needs ending twice.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  EXPECT_EQ(CoInitialize(&object), E_INVALIDARG);
}

TEST(ClassRegistryStart, CreatingBeforeCoInitializeFails) {
  test::TempHome home;
  void* object = &object;
  EXPECT_EQ(CoCreateInstance(CLSID_ComTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
  EXPECT_EQ(CoGetClassObject(CLSID_ComTestObject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_FALSE(IsLoaded(TestServerPath()));
}

}  // namespace
}  // namespace castflow
