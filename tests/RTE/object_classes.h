// A small class hierarchy for the object and collector tests, declared the
// way the class library declares its classes. Between them the classes have
// every field section, embedded objects, a virtual method, an override and
// a class with style variants. Their initialisers and finalisers log what
// they see.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vqobject.h"
#include "vqresource.h"

namespace object_test {

// Shared by all classes here and never emptied by them, so a test that compares it has to clear it
// first.
inline std::vector<std::string> Log;

inline std::string NameOf(XClass aClass) {
  return aClass ? aClass->_Name : "null";
}

struct _obj_TestPart;
struct _obj_TestBase;
struct _obj_TestHolder;
struct _obj_TestTail;
struct _obj_TestStyled;
typedef _obj_TestPart* TestPart;
typedef _obj_TestBase* TestBase;
typedef _obj_TestHolder* TestHolder;
typedef _obj_TestTail* TestTail;
typedef _obj_TestStyled* TestStyled;

// Small enough to be embedded: one reference and a number.
struct _obj_TestPart : _obj_XObject {
  // The markers split the fields by kind, and a field must stand behind the marker of its kind.
  // Derived structs declare the same six names again, which hides the inherited ones, so that each
  // level marks out its own fields.
  XSection _Objects;
  XObject Target;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Value;
};

// Every section but embedded objects.
struct _obj_TestBase : _obj_XObject {
  XSection _Objects;
  // A reference to its own class, which lets objects form cycles.
  TestBase Peer;
  XObject Items[2];
  XSection _Slots;
  XSlot OnEvent;
  XSection _Refs;
  XRef Outlet;
  XSection _Embedded;
  XSection _Strings;
  XString Caption;
  XSection _Others;
  XInt32 Id;
  XBool Flag;
};

// Adds a reference, three embedded parts and a string.
struct _obj_TestHolder : _obj_TestBase {
  XSection _Objects;
  XObject Child;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  // Held by value: the parts have no life of their own, and the holder's initialiser and finaliser
  // must call theirs.
  _obj_TestPart First;
  _obj_TestPart Second;
  _obj_TestPart Third;
  XSection _Strings;
  XString Label;
  XSection _Others;
  XInt32 Count;
};

// Its embedded object runs to its end.
struct _obj_TestTail : _obj_TestBase {
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  _obj_TestPart Inner;
  XSection _Strings;
  XSection _Others;
};

// A class with variants: the part chosen by the styles set hangs at _vthis.
struct _obj_TestStyled : _obj_XObject {
  // Stands ahead of the first marker and so in none of the sections. LookOf reads it to get from
  // the object to its variant part.
  XObject _vthis;
  XSection _Objects;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Id;
};

// Variant parts: an object header, then the variant's own fields.
struct _vobj_TestLook : _obj_XObject {
  XSection _Objects;
  XObject Keep;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XString Text;
  XSection _Others;
  XInt32 Tag;
};

// Derives from the smaller part, so LookOf and the shared initialiser can treat either one as
// _vobj_TestLook.
struct _vobj_TestLookBig : _vobj_TestLook {
  XSection _Objects;
  XObject Extra;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
};

struct _vmt_TestBase : _vmt_XObject {
  XInt32 (*Describe)(TestBase _this);
};
// Holder and Tail add no virtual methods, so they use the table type of their base.
// TestBase__Describe relies on this when it reads the table of any of the three.
typedef _vmt_TestBase _vmt_TestHolder;
typedef _vmt_TestBase _vmt_TestTail;

// Each test program includes this header from one file only: the
// descriptors are defined here, after their forward declarations.
extern const XDescriptor<_vmt_XObject> __vmt_TestPart;
extern const XDescriptor<_vmt_TestBase> __vmt_TestBase;
extern const XDescriptor<_vmt_TestHolder> __vmt_TestHolder;
extern const XDescriptor<_vmt_TestTail> __vmt_TestTail;
// The declarations up front are needed because the descriptors form a ring: TestStyled points to
// its variant list, the list to the variants, and those back to TestStyled.
extern const XDescriptor<_vmt_XObject> __vmt_TestStyled;
extern const XDescriptor<_vmt_XObject> __vmt_TestLookDark;
extern const XDescriptor<_vmt_XObject> __vmt_TestLookBig;
extern const XDescriptor<_vmt_XObject> __vmt_TestLookDarkBig;

inline void TestPart__Init(TestPart _this, XObject aLink, XHandle aArg);
inline void TestPart__Done(TestPart _this);
inline void TestBase__Init(TestBase _this, XObject aLink, XHandle aArg);
inline void TestBase__Done(TestBase _this);
inline XInt32 TestBase_Describe(TestBase _this);
inline void TestHolder__Init(TestHolder _this, XObject aLink, XHandle aArg);
inline void TestHolder__ReInit(TestHolder _this);
inline void TestHolder__Done(TestHolder _this);
inline XInt32 TestHolder_Describe(TestHolder _this);
inline void TestTail__Init(TestTail _this, XObject aLink, XHandle aArg);
inline void TestTail__Done(TestTail _this);
inline void TestStyled__Init(TestStyled _this, XObject aLink, XHandle aArg);
inline void TestStyled__Done(TestStyled _this);
// An initialiser is handed the object but not the variant it is for. The descriptor as template
// argument tells it, so one body serves all three variants.
template <const XDescriptor<_vmt_XObject>* Variant>
void TestLook__Init(XObject aObject, XObject aLink, XHandle aArg);
inline void TestLook__Done(XObject aObject);

const XDescriptor<_vmt_XObject> __vmt_TestPart = {
    VqClassHead<_obj_TestPart, _obj_XObject>("Test::Part", &__vmt_XObject),
    VqProc<TestPart__Init>, XObject__ReInit, VqProc<TestPart__Done>, 0};

// VqProc adapts a procedure that takes a derived pointer to a table entry that expects another
// type. XObject__ReInit and TestBase_Describe already have the type of their entries and go in
// directly.
const XDescriptor<_vmt_TestBase> __vmt_TestBase = {
    VqClassHead<_obj_TestBase, _obj_XObject>("Test::Base", &__vmt_XObject),
    VqProc<TestBase__Init>,
    XObject__ReInit,
    VqProc<TestBase__Done>,
    TestBase_Describe,
    0};

// The one class here with its own ReInit and its own Describe, against which inherited entries can
// be told apart.
const XDescriptor<_vmt_TestHolder> __vmt_TestHolder = {
    VqClassHead<_obj_TestHolder, _obj_TestBase>("Test::Holder",
                                                &__vmt_TestBase),
    VqProc<TestHolder__Init>,
    VqProc<TestHolder__ReInit>,
    VqProc<TestHolder__Done>,
    VqProc<TestHolder_Describe>,
    0};

// Inheriting a method means entering the base's procedure again; nothing fills in an entry that is
// left out.
const XDescriptor<_vmt_TestTail> __vmt_TestTail = {
    VqClassHead<_obj_TestTail, _obj_TestBase>("Test::Tail", &__vmt_TestBase),
    VqProc<TestTail__Init>,
    XObject__ReInit,
    VqProc<TestTail__Done>,
    TestBase_Describe,
    0};

// Variants of TestStyled: Dark for style 1, Big for style 2, and a Dark
// that is also Big for both.
inline const XClassVariant TestStyledVariants[] = {
    {1, &__vmt_TestLookDark}, {2, &__vmt_TestLookBig}, {0, nullptr}};
// Followed once Dark has been chosen: styles 1 and 2 together lead through Dark to DarkBig. The
// entry with 0 and nullptr ends a list.
inline const XClassVariant TestLookDarkVariants[] = {
    {2, &__vmt_TestLookDarkBig}, {0, nullptr}};

const XDescriptor<_vmt_XObject> __vmt_TestStyled = {
    VqClassHead<_obj_TestStyled, _obj_XObject>("Test::Styled", &__vmt_XObject,
                                               TestStyledVariants),
    VqProc<TestStyled__Init>, XObject__ReInit, VqProc<TestStyled__Done>, 0};

// The descriptor's parent is the class being varied, while the struct derives from the plain
// object header, because the part is a separate record and does not repeat the fields of
// TestStyled.
const XDescriptor<_vmt_XObject> __vmt_TestLookDark = {
    VqClassHead<_vobj_TestLook, _obj_XObject>(
        "Test::LookDark", &__vmt_TestStyled, TestLookDarkVariants,
        VQ_VARIANT_CLASS_MAGIC),
    TestLook__Init<&__vmt_TestLookDark>, XObject__ReInit, TestLook__Done, 0};

// Big uses the small record, _vobj_TestLook; the larger _vobj_TestLookBig belongs to DarkBig.
const XDescriptor<_vmt_XObject> __vmt_TestLookBig = {
    VqClassHead<_vobj_TestLook, _obj_XObject>("Test::LookBig",
                                              &__vmt_TestStyled, VqNoVariants,
                                              VQ_VARIANT_CLASS_MAGIC),
    TestLook__Init<&__vmt_TestLookBig>, XObject__ReInit, TestLook__Done, 0};

const XDescriptor<_vmt_XObject> __vmt_TestLookDarkBig = {
    VqClassHead<_vobj_TestLookBig, _vobj_TestLook>(
        "Test::LookDarkBig", &__vmt_TestLookDark, VqNoVariants,
        VQ_VARIANT_CLASS_MAGIC),
    TestLook__Init<&__vmt_TestLookDarkBig>, XObject__ReInit, TestLook__Done, 0};

// Called by every part between setting GCT and VMT, that is while the
// part is under construction.
inline std::function<void(TestPart)> PartUnderConstruction;

// Called by every base-level finaliser.
inline std::function<void(TestBase)> BaseFinalising;

// Shows how far construction or finalisation has come. The two pointers differ while a class is
// setting up or taking down its embedded parts.
inline std::string Levels(XObject aObject) {
  if (!aObject) return "none";
  return "VMT " + NameOf(aObject->VMT) + ", GCT " + NameOf(aObject->GCT);
}

inline void TestPart__Init(TestPart _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestPart;
  // An empty function is skipped. The callback finds GCT at Test::Part already, but VMT still as
  // XObject__Init left it, and Value not yet assigned by the holder.
  if (PartUnderConstruction) PartUnderConstruction(_this);
  _this->VMT = &__vmt_TestPart;
  // Within TestHolder__Init this logs "init part, owner VMT Test::Base, GCT Test::Holder", since
  // the holder raises its VMT after its parts are done.
  Log.push_back("init part, owner " + Levels(aLink));
}

inline void TestPart__Done(TestPart _this) {
  // Finalisers first step VMT down to the parent, so a virtual call made from here on no longer
  // reaches this level.
  _this->VMT = &__vmt_XObject;
  Log.push_back("done part " + std::to_string(_this->Value) + ", owner " +
                Levels(_this->Link));
  // Comes last, since the log line above still reads Value and Link.
  XObject__Done(_this);
}

inline void TestBase__Init(TestBase _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestBase;
  _this->VMT = &__vmt_TestBase;
  // The argument serves as the number by which the log identifies the object, for derived classes
  // too, as they pass it on.
  _this->Id = (XInt32)aArg;
  Log.push_back("init base " + std::to_string(_this->Id) + ", " +
                Levels(_this));
}

inline void TestBase__Done(TestBase _this) {
  // Runs before VMT is lowered, so the callback sees the object still at the level of Test::Base.
  // For a holder or tail the embedded parts are finalised by then.
  if (BaseFinalising) BaseFinalising(_this);
  _this->VMT = &__vmt_XObject;
  Log.push_back("done base " + std::to_string(_this->Id) + ", " +
                Levels(_this));
  XObject__Done(_this);
}

inline XInt32 TestBase_Describe(TestBase _this) {
  return _this->Id;
}

// The virtual call, with two underscores; the name with one is the base's own version. Which one
// runs depends on VMT, so a holder still under construction answers as a base.
inline XInt32 TestBase__Describe(TestBase _this) {
  return VqVmt<_vmt_TestBase>(_this)->Describe(_this);
}

inline void TestHolder__Init(TestHolder _this, XObject aLink, XHandle aArg) {
  TestBase__Init(_this, aLink, aArg);
  // GCT goes up before the parts are built and VMT after, so in between the object counts as a
  // holder by its fields but still behaves as a base.
  _this->GCT = &__vmt_TestHolder;
  TestPart__Init(&_this->First, _this, 0);
  TestPart__Init(&_this->Second, _this, 0);
  TestPart__Init(&_this->Third, _this, 0);
  _this->VMT = &__vmt_TestHolder;
  // Numbered so that the log can tell the parts apart when they are finalised, as in "done part
  // 2".
  _this->First.Value = 1;
  _this->Second.Value = 2;
  _this->Third.Value = 3;
  Log.push_back("init holder " + std::to_string(_this->Id) + ", " +
                Levels(_this));
}

inline void TestHolder__ReInit(TestHolder _this) {
  // Counts the calls, and TestHolder_Describe makes the count visible.
  _this->Count++;
  Log.push_back("reinit holder " + std::to_string(_this->Id));
}

inline void TestHolder__Done(TestHolder _this) {
  // Logged before VMT is lowered, so the line shows the object complete, with VMT at Test::Holder.
  Log.push_back("done holder " + std::to_string(_this->Id) + ", " +
                Levels(_this));
  // From here the order mirrors construction by level: own parts while VMT is at the base, then
  // the base itself. The parts go in the order they were built, First to Third.
  _this->VMT = &__vmt_TestBase;
  TestPart__Done(&_this->First);
  TestPart__Done(&_this->Second);
  TestPart__Done(&_this->Third);
  TestBase__Done(_this);
}

inline XInt32 TestHolder_Describe(TestHolder _this) {
  // Combines both numbers so one result checks them: Id 5 after one ReInit, with Count at 1, gives
  // 501, where the base version would give 5.
  return _this->Id * 100 + _this->Count;
}

inline void TestTail__Init(TestTail _this, XObject aLink, XHandle aArg) {
  TestBase__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestTail;
  // Same order as in TestHolder__Init, with GCT set before the part and VMT after. Tail logs no
  // line of its own; its base and its part do.
  TestPart__Init(&_this->Inner, _this, 0);
  _this->VMT = &__vmt_TestTail;
}

inline void TestTail__Done(TestTail _this) {
  _this->VMT = &__vmt_TestBase;
  TestPart__Done(&_this->Inner);
  TestBase__Done(_this);
}

inline void TestStyled__Init(TestStyled _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_TestStyled;
  _this->VMT = &__vmt_TestStyled;
  // Needs GCT and VMT in place, as the variant is looked for from the object's class. Id is
  // assigned afterwards, so a variant's initialiser takes its number from aArg and not from the
  // object.
  VqAttachObjectVariant(_this, aLink, aArg);
  _this->Id = (XInt32)aArg;
}

inline void TestStyled__Done(TestStyled _this) {
  // Detached while VMT is still at Test::Styled and _vthis still leads to the part, which
  // TestLook__Done reads for its log line.
  VqDetachObjectVariant(_this);
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

// The casts are unchecked, so the object must be a TestStyled. A null _vthis comes back as null.
inline _vobj_TestLook* LookOf(XObject aObject) {
  return static_cast<_vobj_TestLook*>(static_cast<TestStyled>(aObject)->_vthis);
}

// A variant's initialiser gets the object; its own record is the part.
template <const XDescriptor<_vmt_XObject>* Variant>
void TestLook__Init(XObject aObject, XObject, XHandle aArg) {
  _vobj_TestLook* look = LookOf(aObject);
  // The part's header is filled in by hand, without XObject__Init; Link leads back to the object
  // it belongs to.
  look->Link = aObject;
  look->GCT = Variant;
  look->VMT = Variant;
  look->Tag = (XInt32)aArg;
  Log.push_back("init look " + NameOf(Variant));
}

inline void TestLook__Done(XObject aObject) {
  // The finaliser is shared without a template argument, so it learns the variant from the part's
  // VMT, which the initialiser set.
  Log.push_back("done look " + NameOf(LookOf(aObject)->VMT));
}

// Auto objects: one plain, one with a variant for style 1.
inline void TestAuto_Init(XObject aObject) {
  // The cast is unchecked, so an auto object with this initialiser must be a TestBase or derived
  // from it. Flag shows that it ran.
  static_cast<TestBase>(aObject)->Flag = 1;
  Log.push_back("auto init " +
                std::to_string(static_cast<TestBase>(aObject)->Id));
}

inline const XAutoObject TestAutoKey = {TestAuto_Init};
inline const XVariant TestAuto = {&TestAutoKey, 0, nullptr};

// Holds the same procedure as TestAutoKey but is an object with its own address, so the two keys
// stay distinct.
inline const XAutoObject TestAutoDarkKey = {TestAuto_Init};
inline const XVariant TestAutoDark = {&TestAutoDarkKey, 0, nullptr};
inline const XSubVariant TestAutoStyledVariants[] = {{1, &TestAutoDark},
                                                     {0, nullptr}};
// Shares its key with TestAuto and differs in having a list, which leads to TestAutoDark for style
// 1.
inline const XVariant TestAutoStyled = {&TestAutoKey, 0,
                                        TestAutoStyledVariants};

} // namespace object_test
