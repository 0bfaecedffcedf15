// The class and interface of the test server library (libcom_test_server.so), shared by
// the server and the tests that create it through the class registry.
#pragma once

#include "platform/com/com_types.h"

// {5C0E7A21-3B9D-4F6E-8A12-C4D5E6F70819}
inline constexpr CLSID CLSID_ComTestObject = {
    0x5C0E7A21, 0x3B9D, 0x4F6E, {0x8A, 0x12, 0xC4, 0xD5, 0xE6, 0xF7, 0x08, 0x19}};
// {9A4B2C6D-1E3F-4A5B-9C8D-7E6F5A4B3C2D}
inline constexpr IID IID_IComTestCounter = {
    0x9A4B2C6D, 0x1E3F, 0x4A5B, {0x9C, 0x8D, 0x7E, 0x6F, 0x5A, 0x4B, 0x3C, 0x2D}};

inline constexpr const char* kComTestProgId = "CComTestObject";

struct IComTestCounter : IUnknown {
  // Adds one to the object's own counter and returns the new value.
  virtual int Increment() = 0;
  // How many objects of the class are alive in the library that made this one.
  virtual int LiveObjects() = 0;

 protected:
  ~IComTestCounter() = default;
};
