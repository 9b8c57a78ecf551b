// How a class is declared: its object record with the field sections the
// collector scans, its constant descriptor with the procedures in slot
// order, and the adapters that let a method take its own class as _this.
// docs/object-model.md walks through a complete example.
#pragma once

#include <stddef.h>

#include <type_traits>

#include "vqtypes.h"

typedef const XClassInfo* XClass;

constexpr XUInt32 VQ_CLASS_MAGIC = 0x434C4153;
constexpr XUInt32 VQ_VARIANT_CLASS_MAGIC = 0x56434C41;

// One style alternative of a class; an array of them ends with Style 0 and
// a null Variant.
struct XClassVariant {
  XInt32 Style; // 0: always
  XClass Variant;
};

// Where the field sections of one class level start, in bytes from the
// object start: object references, slots, property references, embedded
// objects, strings; the last entry is where the strings end. 0 marks a
// section that does not exist; an end of 0 means up to _Size.
struct XGCInfo {
  XInt32 Offset[6];
  constexpr XInt32 operator[](int aIndex) const { return Offset[aIndex]; }
};

enum {
  VQ_GC_OBJECTS,
  VQ_GC_SLOTS,
  VQ_GC_REFS,
  VQ_GC_EMBEDDED,
  VQ_GC_STRINGS,
  VQ_GC_END
};

typedef void (*XInitProc)(XObject aThis, XObject aLink, XHandle aArg);
typedef void (*XObjectProc)(XObject aThis);

// The part of a descriptor that every class has, before its procedures.
struct XClassHead : XClassInfo {
  const XClassVariant* _SubVariants;
  XInt32 _Size;
  XGCInfo _GCInfo;
};

// The descriptor of the root class. A class's descriptor type derives from
// its base's and appends the procedures it introduces, so slots keep the
// base's order.
struct _vmt_XObject : XClassHead {
  XInitProc _Init;
  XObjectProc _ReInit;
  XObjectProc _Done;
};

// The constant itself: the slots, then the 0 that ends the table.
template <typename Vmt>
struct XDescriptor : Vmt {
  XInt32 _Reserved;
};

// A descriptor's initialiser lists the head and the procedures flat, in slot
// order, whatever the depth of its type: the levels are not repeated in
// braces.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wmissing-braces"
#endif

// Records and descriptors use single inheritance of plain structs: the
// offsets of their members are well defined on every compiler of this
// system.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

static_assert(sizeof(XClassVariant) == 8 && sizeof(XGCInfo) == 24);
static_assert(offsetof(XClassHead, _SubVariants) == 12 &&
              offsetof(XClassHead, _Size) == 16 &&
              offsetof(XClassHead, _GCInfo) == 20);
static_assert(offsetof(_vmt_XObject, _Init) == 44 &&
              offsetof(_vmt_XObject, _Done) == 52);
static_assert(sizeof(XDescriptor<_vmt_XObject>) == 60);

// A field section starts at its marker. Markers take no space; every class
// level declares all six, in this order, even around empty sections:
//
//   XSection _Objects;  references to objects (4 bytes each)
//   XSection _Slots;    XSlot (8 bytes each)
//   XSection _Refs;     XRef (12 bytes each)
//   XSection _Embedded; complete objects, back to back
//   XSection _Strings;  XString
//   XSection _Others;   everything else
//
// The first marker also keeps the level from starting inside its base's tail
// padding, so a level starts exactly at its base's _Size.
typedef XHandle XSection[0];

extern const XClassVariant VqNoVariants[1];

// The collector's view of a class level, derived from its record at compile
// time.
template <typename Self, typename Base>
constexpr XGCInfo VqGCInfoOf() {
  constexpr int markers[6] = {
      offsetof(Self, _Objects), offsetof(Self, _Slots),
      offsetof(Self, _Refs),    offsetof(Self, _Embedded),
      offsetof(Self, _Strings), offsetof(Self, _Others)};
  static_assert(markers[0] >= (int)sizeof(Base),
                "every class level declares its own section markers");
  static_assert(markers[0] <= markers[1] && markers[1] <= markers[2] &&
                    markers[2] <= markers[3] && markers[3] <= markers[4] &&
                    markers[4] <= markers[5],
                "section markers in the order _Objects, _Slots, _Refs, "
                "_Embedded, _Strings, _Others");
  static_assert((markers[1] - markers[0]) % sizeof(XObject) == 0 &&
                    (markers[2] - markers[1]) % sizeof(XSlot) == 0 &&
                    (markers[3] - markers[2]) % sizeof(XRef) == 0 &&
                    (markers[5] - markers[4]) % sizeof(XString) == 0,
                "a section holds only fields of its kind");

  XGCInfo info = {};
  for (int i = 0; i < 6; i++)
    info.Offset[i] = markers[i] == (int)sizeof(Self) ? 0 : markers[i];
  return info;
}
#pragma GCC diagnostic pop

// Everything of a descriptor's head that follows from the record types.
template <typename Self, typename Base>
constexpr XClassHead VqClassHead(const char* aName, XClass aAncestor,
                                 const XClassVariant* aVariants = VqNoVariants,
                                 XUInt32 aMagic = VQ_CLASS_MAGIC) {
  static_assert(alignof(Self) <= 4, "objects start at 4-byte boundaries");
  return {{aMagic, aName, aAncestor},
          aVariants,
          (XInt32)sizeof(Self),
          VqGCInfoOf<Self, Base>()};
}

// A procedure in a descriptor slot. Methods take their own class as _this;
// VqProc<Method> fits one into a slot declared for a base class (or for
// XObject, as _Init, _ReInit and _Done are) and passes _this on as the
// method's own class. The other parameters and the result must match.
template <auto Method>
struct XProcAdapter;

template <typename Self, typename Result, typename... Args,
          Result (*Method)(Self, Args...)>
struct XProcAdapter<Method> {
  template <typename Base>
  using Slot = Result (*)(Base, Args...);

  template <typename Base>
  static Result Call(Base aThis, Args... aArgs) {
    return Method(static_cast<Self>(aThis), aArgs...);
  }

  template <typename Base>
  constexpr operator Slot<Base>() const {
    return &Call<Base>;
  }
};

template <auto Method>
constexpr XProcAdapter<Method> VqProc{};

// A derived class's descriptor that starts as a copy of its base's: the
// class's own head and lifecycle procedures, the base's procedure in every
// other slot, and null in the slots the class introduces. The class then
// assigns its overrides and new slots by name:
//
//   constinit const XDescriptor<_vmt_Knob> __vmt_Knob = [] {
//     auto vmt = VqDerivedDescriptor<_vmt_Knob>(__vmt_CoreGroup, head,
//                                              VqProc<Knob__Init>, ...);
//     vmt.Draw = VqProc<Knob_Draw>;
//     return vmt;
//   }();
//
// The base descriptor must be a constant expression, that is defined
// inline constexpr in its header.
template <typename Vmt, typename BaseVmt>
constexpr XDescriptor<Vmt>
VqDerivedDescriptor(const XDescriptor<BaseVmt>& aBase, XClassHead aHead,
                    XInitProc aInit, XObjectProc aReInit, XObjectProc aDone) {
  static_assert(std::is_base_of_v<BaseVmt, Vmt>,
                "a class's descriptor type derives from its base's");
  XDescriptor<Vmt> vmt{};
  static_cast<BaseVmt&>(vmt) = aBase;
  static_cast<XClassHead&>(vmt) = aHead;
  vmt._Init = aInit;
  vmt._ReInit = aReInit;
  vmt._Done = aDone;
  vmt._Reserved = 0;
  return vmt;
}

// The descriptor of an object, seen as the descriptor type that declares
// the slot being called.
template <typename Vmt>
inline const Vmt* VqVmt(XObject aObject) {
  return static_cast<const Vmt*>(aObject->VMT);
}

// A descriptor as a head, for code that reads the common fields.
inline const _vmt_XObject* VqClassDescriptor(XClass aClass) {
  return static_cast<const _vmt_XObject*>(aClass);
}

// The root class.
extern const XDescriptor<_vmt_XObject> __vmt_XObject;
void XObject__Init(XObject _this, XObject aLink, XHandle aArg);
void XObject__ReInit(XObject _this);
void XObject__Done(XObject _this);

// Auto objects: an XVariant whose Content points to one of these.
struct XAutoObject {
  void (*Init)(XObject aObject);
};

// Forms used by generated code, with the class given by its name.
#define VQ_CLASS(aClass) (&__vmt_##aClass)
#define VqNewObject(aClass, aArg)                                              \
  static_cast<aClass>(VqNewObjectIndirect(VQ_CLASS(aClass), aArg))
#define VqCastObjectTo(aObject, aClass)                                        \
  static_cast<aClass>(VqCastObject(aObject, VQ_CLASS(aClass)))
#define VqGetAutoObjectOf(aAutoObject, aClass)                                 \
  static_cast<aClass>(VqGetAutoObject(aAutoObject, VQ_CLASS(aClass)))
