// Sets and typed constants with language and style variants. The language
// identifier and styles set forms live with the resources.
#pragma once

#include "vqresource.h"
#include "vqtypes.h"

// True when aSubset is not empty and all its bits are in aSet.
inline XBool VqSetContains(XSet aSet, XSet aSubset) {
  return aSubset != 0 && (aSet & aSubset) == aSubset;
}

// The value of the entry selected for the current language and styles, or
// a zero value when no entry applies.
inline XInt8 VqGetVariantOfInt8(const XVariant* aVariant) {
  return VqGetVariantValue<XInt8>(aVariant);
}

inline XInt16 VqGetVariantOfInt16(const XVariant* aVariant) {
  return VqGetVariantValue<XInt16>(aVariant);
}

inline XInt32 VqGetVariantOfInt32(const XVariant* aVariant) {
  return VqGetVariantValue<XInt32>(aVariant);
}

inline XUInt8 VqGetVariantOfUInt8(const XVariant* aVariant) {
  return VqGetVariantValue<XUInt8>(aVariant);
}

inline XUInt16 VqGetVariantOfUInt16(const XVariant* aVariant) {
  return VqGetVariantValue<XUInt16>(aVariant);
}

inline XUInt32 VqGetVariantOfUInt32(const XVariant* aVariant) {
  return VqGetVariantValue<XUInt32>(aVariant);
}

inline XBool VqGetVariantOfBool(const XVariant* aVariant) {
  return VqGetVariantValue<XBool>(aVariant);
}

inline XFloat VqGetVariantOfFloat(const XVariant* aVariant) {
  return VqGetVariantValue<XFloat>(aVariant);
}

inline XEnum VqGetVariantOfEnum(const XVariant* aVariant) {
  return VqGetVariantValue<XEnum>(aVariant);
}

inline XSet VqGetVariantOfSet(const XVariant* aVariant) {
  return VqGetVariantValue<XSet>(aVariant);
}

inline XColor VqGetVariantOfColor(const XVariant* aVariant) {
  return VqGetVariantValue<XColor>(aVariant);
}

inline XPoint VqGetVariantOfPoint(const XVariant* aVariant) {
  return VqGetVariantValue<XPoint>(aVariant);
}

inline XRect VqGetVariantOfRect(const XVariant* aVariant) {
  return VqGetVariantValue<XRect>(aVariant);
}
