// Shared by the resource tests: a heap of their own, a resource class that
// registers itself like the class library's resource objects do, and a
// clean language, styles set and registry around every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "test_heap.h"
#include "vqclass.h"
#include "vqresource.h"

namespace resource_test {

// An object that stands for one resource descriptor, registered while it
// lives, logging its re-initialisations.
struct TestResource : _obj_XObject {
  XSection _Objects, _Slots, _Refs, _Embedded, _Strings, _Others;
  const void* descriptor;
};

extern const XDescriptor<_vmt_XObject> __vmt_TestResource;

inline std::vector<XObject>& ReInitLog() {
  static std::vector<XObject> log;
  return log;
}

inline void TestResource__Init(XObject _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestResource;
  _this->VMT = &__vmt_TestResource;
  static_cast<TestResource*>(_this)->descriptor =
      reinterpret_cast<const void*>(aArg);
  if (aArg) VqRegisterResource(_this, reinterpret_cast<const void*>(aArg));
}

inline void TestResource__ReInit(XObject _this) {
  XObject__ReInit(_this);
  ReInitLog().push_back(_this);
}

inline void TestResource__Done(XObject _this) {
  VqDeregisterResource(_this);
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

inline const XDescriptor<_vmt_XObject> __vmt_TestResource = {
    {VqClassHead<TestResource, _obj_XObject>("Test::Resource", &__vmt_XObject),
     TestResource__Init, TestResource__ReInit, TestResource__Done},
    0};

inline const void* DescriptorOf(XObject aObject) {
  return static_cast<TestResource*>(aObject)->descriptor;
}

// Resource descriptors: only their addresses matter.
inline const int BitmapA = 1, BitmapB = 2, BitmapC = 3;

class ResourceTest : public testing::Test {
protected:
  static constexpr int HeapSize = 256 * 1024;

  ResourceTest() { ReInitLog().clear(); }

  ~ResourceTest() override {
    // Nothing is locked: every object goes and deregisters itself.
    VqReclaimMemory();
    heap.ExpectResourcesBack();
    VqLangId = 0;
    VqStylesSet = 0;
  }

  ConsoleCapture console;
  TestHeap heap{HeapSize};
  int resourcesAtStart = heap.resourcesAtStart;
};

} // namespace resource_test
