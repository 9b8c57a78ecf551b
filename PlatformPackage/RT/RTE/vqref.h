// Property references: a property of an object reached through its getter
// and setter, so that generic code (effects, observers) can read and write
// properties of any type.
#pragma once

#include "vqclass.h"
#include "vqtypes.h"

// The stored form of both procedures; the typed accessors below call them
// as T (*)(XObject) and void (*)(XObject, T).
typedef decltype(XRef::OnGet) XRefProc;

XRef VqNewRef(void* aObject, XRefProc aOnGet, XRefProc aOnSet);

// Getters and setters take their own class, but the typed accessors below
// call T (*)(XObject): calling a procedure through another type is
// undefined, so a reference goes through these thunks, which convert the
// object and are called exactly as they are typed.
template <auto Proc>
struct XRefThunk;

template <typename Object, typename T, T (*Get)(Object)>
struct XRefThunk<Get> {
  static T Call(XObject aObject) { return Get(static_cast<Object>(aObject)); }
};

template <typename Object, typename T, void (*Set)(Object, T)>
struct XRefThunk<Set> {
  static void Call(XObject aObject, T aValue) {
    Set(static_cast<Object>(aObject), aValue);
  }
};

// The reference to the property of aObject read by OnGet and written by
// OnSet. Every reference to one property compares equal, wherever made.
template <auto OnGet, auto OnSet>
XRef VqNewRefTo(void* aObject) {
  return VqNewRef(aObject, reinterpret_cast<XRefProc>(&XRefThunk<OnGet>::Call),
                  reinterpret_cast<XRefProc>(&XRefThunk<OnSet>::Call));
}

// 0 when object, getter and setter are equal, else 1.
int VqCompRef(XRef aRef1, XRef aRef2);

// Typed access. Nothing is checked: the caller guarantees a non-null object
// and procedures of the matching type.
XInt8 VqOnGetInt8(XRef aRef);
XInt16 VqOnGetInt16(XRef aRef);
XInt32 VqOnGetInt32(XRef aRef);
XUInt8 VqOnGetUInt8(XRef aRef);
XUInt16 VqOnGetUInt16(XRef aRef);
XUInt32 VqOnGetUInt32(XRef aRef);
XBool VqOnGetBool(XRef aRef);
XFloat VqOnGetFloat(XRef aRef);
XChar VqOnGetChar(XRef aRef);
XString VqOnGetString(XRef aRef);
XPoint VqOnGetPoint(XRef aRef);
XRect VqOnGetRect(XRef aRef);
XColor VqOnGetColor(XRef aRef);
XEnum VqOnGetEnum(XRef aRef);
XSet VqOnGetSet(XRef aRef);
XObject VqOnGetObject(XRef aRef);
XSlot VqOnGetSlot(XRef aRef);
XClass VqOnGetClass(XRef aRef);
XHandle VqOnGetHandle(XRef aRef);
XInt32 VqOnGetLangId(XRef aRef);
XSet VqOnGetStylesSet(XRef aRef);

void VqOnSetInt8(XRef aRef, XInt8 aValue);
void VqOnSetInt16(XRef aRef, XInt16 aValue);
void VqOnSetInt32(XRef aRef, XInt32 aValue);
void VqOnSetUInt8(XRef aRef, XUInt8 aValue);
void VqOnSetUInt16(XRef aRef, XUInt16 aValue);
void VqOnSetUInt32(XRef aRef, XUInt32 aValue);
void VqOnSetBool(XRef aRef, XBool aValue);
void VqOnSetFloat(XRef aRef, XFloat aValue);
void VqOnSetChar(XRef aRef, XChar aValue);
void VqOnSetString(XRef aRef, XString aValue);
void VqOnSetPoint(XRef aRef, XPoint aValue);
void VqOnSetRect(XRef aRef, XRect aValue);
void VqOnSetColor(XRef aRef, XColor aValue);
void VqOnSetEnum(XRef aRef, XEnum aValue);
void VqOnSetSet(XRef aRef, XSet aValue);
void VqOnSetObject(XRef aRef, XObject aValue);
void VqOnSetSlot(XRef aRef, XSlot aValue);
void VqOnSetClass(XRef aRef, XClass aValue);
void VqOnSetHandle(XRef aRef, XHandle aValue);
void VqOnSetLangId(XRef aRef, XInt32 aValue);
void VqOnSetStylesSet(XRef aRef, XSet aValue);
