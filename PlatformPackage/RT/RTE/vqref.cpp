/*
 * Makes and compares property references and calls the getter or setter they hold. The macro
 * generates one named pair of accessors per value type, and each goes through the Get or Set
 * template.
 */
#include "vqref.h"

XRef VqNewRef(void* aObject, XRefProc aOnGet, XRefProc aOnSet) {
  return XRef{static_cast<XObject>(aObject), aOnGet, aOnSet};
}

int VqCompRef(XRef aRef1, XRef aRef2) {
  // Procedures are compared by address, so two getters of the same property differ if they are
  // distinct functions.
  return aRef1.Object != aRef2.Object || aRef1.OnGet != aRef2.OnGet ||
         aRef1.OnSet != aRef2.OnSet;
}

template <typename T>
static T Get(XRef aRef) {
  // The cast restores the type the getter had before it was stored as XRefProc; T must match it,
  // as the reference does not record the value type.
  return reinterpret_cast<T (*)(XObject)>(aRef.OnGet)(aRef.Object);
}

template <typename T>
static void Set(XRef aRef, T aValue) {
  reinterpret_cast<void (*)(XObject, T)>(aRef.OnSet)(aRef.Object, aValue);
}

#define VQ_REF_ACCESS(Suffix, Type)                                            \
  Type VqOnGet##Suffix(XRef aRef) {                                            \
    return Get<Type>(aRef);                                                    \
  }                                                                            \
  void VqOnSet##Suffix(XRef aRef, Type aValue) {                               \
    Set<Type>(aRef, aValue);                                                   \
  }

// Types that share a representation, such as Int32 and LangId, still get their own names.
VQ_REF_ACCESS(Int8, XInt8)
VQ_REF_ACCESS(Int16, XInt16)
VQ_REF_ACCESS(Int32, XInt32)
VQ_REF_ACCESS(UInt8, XUInt8)
VQ_REF_ACCESS(UInt16, XUInt16)
VQ_REF_ACCESS(UInt32, XUInt32)
VQ_REF_ACCESS(Bool, XBool)
VQ_REF_ACCESS(Float, XFloat)
VQ_REF_ACCESS(Char, XChar)
VQ_REF_ACCESS(String, XString)
VQ_REF_ACCESS(Point, XPoint)
VQ_REF_ACCESS(Rect, XRect)
VQ_REF_ACCESS(Color, XColor)
VQ_REF_ACCESS(Enum, XEnum)
VQ_REF_ACCESS(Set, XSet)
VQ_REF_ACCESS(Object, XObject)
VQ_REF_ACCESS(Slot, XSlot)
VQ_REF_ACCESS(Class, XClass)
VQ_REF_ACCESS(Handle, XHandle)
VQ_REF_ACCESS(LangId, XInt32)
VQ_REF_ACCESS(StylesSet, XSet)
