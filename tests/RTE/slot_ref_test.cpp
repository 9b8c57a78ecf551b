// Property references: building and comparing them, and reading and
// writing a property of every value type through its getter and setter.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "vqref.h"

namespace {

// An object with one property of type T whose accessors record the object
// they were called for.
template <typename T>
struct Holder {
  // Must stay the first member: the accessors get a pointer to the header and cast it back to the
  // Holder.
  _obj_XObject header{};
  T value{};
  XObject lastThis = nullptr;
  int gets = 0, sets = 0;

  // Static, so that its address is an ordinary function pointer that fits a reference; the object
  // arrives as an argument instead.
  static T OnGet(XObject aThis) {
    Holder* self = reinterpret_cast<Holder*>(aThis);
    self->lastThis = aThis;
    self->gets++;
    return self->value;
  }
  static void OnSet(XObject aThis, T aValue) {
    Holder* self = reinterpret_cast<Holder*>(aThis);
    self->lastThis = aThis;
    self->sets++;
    self->value = aValue;
  }
  // The reference points into this holder and is usable only while the holder lives and stays
  // where it is.
  XRef Ref() {
    return VqNewRef(&header, reinterpret_cast<XRefProc>(&OnGet),
                    reinterpret_cast<XRefProc>(&OnSet));
  }
};

// Comparing bytes serves numbers and structs alike, without needing an operator== for each type.
// Pointers are compared as addresses, so a string must come back as the same pointer, not merely
// as equal text.
template <typename T>
bool SameBytes(const T& aValue1, const T& aValue2) {
  return std::memcmp(&aValue1, &aValue2, sizeof(T)) == 0;
}

// These objects are global so that the samples pointing to them stay valid after Value returns.
_obj_XObject SomeObject;
XChar SomeText[] = {'h', 'i', 0};
// Only its address is used; no test here calls it.
void SomeSlotProc(XObject, XObject) {}
const XClassInfo SomeClass = {0x434C4153, "Test::Class", nullptr};

// One value type: its accessors and a value that uses every byte of it.
template <typename T, T (*Get)(XRef), void (*Set)(XRef, T)>
struct Access {
  using Type = T;
  // Gives every accessor pair the same two names, so that one typed test can call them all.
  static T OnGet(XRef aRef) { return Get(aRef); }
  static void OnSet(XRef aRef, T aValue) { Set(aRef, aValue); }
};

// Left undefined on purpose of the type list: an Access type without a SAMPLE line fails to
// compile.
template <typename A>
struct Sample;
// The value is variadic because the preprocessor splits XPoint{-7, 0x12345678} at its comma. The
// accessors are part of the Access type, so Int32 and LangId get separate samples although both
// hold an XInt32.
#define SAMPLE(Suffix, Type, ...)                                              \
  using Access##Suffix = Access<Type, VqOnGet##Suffix, VqOnSet##Suffix>;       \
  template <>                                                                  \
  struct Sample<Access##Suffix> {                                              \
    static Type Value() { return __VA_ARGS__; }                                \
  };

// The values are chosen to change if they pass through a narrower type: -30000 doesn't fit in 8
// bits, nor -2000000000 in 16.
SAMPLE(Int8, XInt8, XInt8(-100))
SAMPLE(Int16, XInt16, XInt16(-30000))
SAMPLE(Int32, XInt32, XInt32(-2000000000))
SAMPLE(UInt8, XUInt8, XUInt8(0xFE))
SAMPLE(UInt16, XUInt16, XUInt16(0xFEDC))
SAMPLE(UInt32, XUInt32, XUInt32(0xFEDCBA98))
SAMPLE(Bool, XBool, XBool(1))
SAMPLE(Float, XFloat, XFloat(-1234.5f))
SAMPLE(Char, XChar, XChar(0x263A))
SAMPLE(String, XString, SomeText)
SAMPLE(Point, XPoint, XPoint{-7, 0x12345678})
SAMPLE(Rect, XRect, XRect{{-1, -2}, {300000, 400000}})
SAMPLE(Color, XColor, XColor{1, 2, 3, 254})
SAMPLE(Enum, XEnum, XEnum(0x80000003))
SAMPLE(Set, XSet, XSet(0xA5A5A5A5))
SAMPLE(Object, XObject, &SomeObject)
SAMPLE(Slot, XSlot, XSlot{&SomeObject, SomeSlotProc})
SAMPLE(Class, XClass, &SomeClass)
SAMPLE(Handle, XHandle, XHandle(0xCAFEF00D))
SAMPLE(LangId, XInt32, XInt32(0x0409))
SAMPLE(StylesSet, XSet, XSet(0x80000001))
#undef SAMPLE

template <typename A>
class RefAccess : public testing::Test {};

using AllTypes =
    testing::Types<AccessInt8, AccessInt16, AccessInt32, AccessUInt8,
                   AccessUInt16, AccessUInt32, AccessBool, AccessFloat,
                   AccessChar, AccessString, AccessPoint, AccessRect,
                   AccessColor, AccessEnum, AccessSet, AccessObject, AccessSlot,
                   AccessClass, AccessHandle, AccessLangId, AccessStylesSet>;
// A new value type needs an entry in AllTypes as well as its SAMPLE line, or it is never tested.
TYPED_TEST_SUITE(RefAccess, AllTypes);

TYPED_TEST(RefAccess, SetterStoresAndGetterReturnsTheValue) {
  using T = typename TypeParam::Type;
  Holder<T> holder;
  const T sample = Sample<TypeParam>::Value();

  TypeParam::OnSet(holder.Ref(), sample);
  EXPECT_EQ(holder.sets, 1);
  // Writing must not read the property first.
  EXPECT_EQ(holder.gets, 0);
  EXPECT_EQ(holder.lastThis, &holder.header);
  EXPECT_TRUE(SameBytes(holder.value, sample));

  // Cleared so that the check after the read can't pass on the pointer the setter left behind.
  holder.lastThis = nullptr;
  T read = TypeParam::OnGet(holder.Ref());
  EXPECT_EQ(holder.gets, 1);
  EXPECT_EQ(holder.lastThis, &holder.header);
  EXPECT_TRUE(SameBytes(read, sample));
}

XInt32 GetA(XObject) {
  return 1;
}
XInt32 GetB(XObject) {
  return 2;
}
void SetA(XObject, XInt32) {}
void SetB(XObject, XInt32) {}

TEST(Ref, NewRefHoldsItsParts) {
  _obj_XObject object{};
  XRef ref = VqNewRef(&object, reinterpret_cast<XRefProc>(GetA),
                      reinterpret_cast<XRefProc>(SetA));
  EXPECT_EQ(ref.Object, &object);
  EXPECT_EQ(ref.OnGet, reinterpret_cast<XRefProc>(GetA));
  EXPECT_EQ(ref.OnSet, reinterpret_cast<XRefProc>(SetA));
}

TEST(Ref, CompareLooksAtAllThreeFields) {
  _obj_XObject object1{}, object2{};
  // Takes typed accessors and does the casts in one place, so the comparisons below differ only in
  // their arguments.
  auto ref = [](XObject aObject, XInt32 (*aGet)(XObject),
                void (*aSet)(XObject, XInt32)) {
    return VqNewRef(aObject, reinterpret_cast<XRefProc>(aGet),
                    reinterpret_cast<XRefProc>(aSet));
  };
  const XRef base = ref(&object1, GetA, SetA);
  // Zero means equal. Each of the next three lines changes a single field and expects 1.
  EXPECT_EQ(VqCompRef(base, ref(&object1, GetA, SetA)), 0);
  EXPECT_EQ(VqCompRef(base, ref(&object2, GetA, SetA)), 1);
  EXPECT_EQ(VqCompRef(base, ref(&object1, GetB, SetA)), 1);
  // The setter counts here, whereas the observer lists ignore it when they match references.
  EXPECT_EQ(VqCompRef(base, ref(&object1, GetA, SetB)), 1);
  // Two empty references are equal; null fields get no special treatment in the result.
  EXPECT_EQ(VqCompRef(XRef{}, XRef{}), 0);
}

} // namespace
