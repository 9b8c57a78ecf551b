// Resources with language and style variants: the current language and
// styles set, selection of the variant that applies, the registry that
// keeps one live object per resource, and the LZW decoder for compiled-in
// data.
#pragma once

#include "vqtypes.h"

struct XVariant;

// One style alternative of a variant; an array of them ends with an entry
// whose Variant is null (Style 0).
struct XSubVariant {
  XSet Style; // 0: applies unconditionally
  const XVariant* Variant;
};

// A constant with per-language entries and optional style alternatives.
// Each entry is the 32-bit language identifier followed by the value.
struct XVariant {
  const void* Content;
  XInt32 NoOfLanguages;
  const XSubVariant* SubVariants; // or null
};

// Per-language entry of a bitmap or font.
struct XResource {
  XInt32 LangId;
  const void* Resource; // the resource descriptor
};

// A content entry as generated: the language, then the value. Its size is
// the entry size the selection steps by: 8 bytes for values of up to 32
// bits, 12 for a point or a string reference, 20 for a rectangle.
template <typename T>
struct XVariantEntry {
  XInt32 LangId;
  T Value;
};

static_assert(sizeof(XSubVariant) == 8 && sizeof(XVariant) == 12);
static_assert(offsetof(XVariant, NoOfLanguages) == 4 &&
              offsetof(XVariant, SubVariants) == 8);
static_assert(sizeof(XResource) == 8 && offsetof(XResource, Resource) == 4);
static_assert(sizeof(XVariantEntry<XUInt8>) == 8 &&
              sizeof(XVariantEntry<XUInt32>) == 8 &&
              sizeof(XVariantEntry<XColor>) == 8 &&
              sizeof(XVariantEntry<XPoint>) == 12 &&
              sizeof(XVariantEntry<XRect>) == 20);

// Current language (0 is the default language) and styles set (0 at start).
extern XInt32 VqLangId;
extern XSet VqStylesSet;

int VqGetLanguage();
// A different language re-initialises every object so that it reloads its
// language-dependent constants.
void VqSetLanguage(int aLangId);
int VqGetStyles();
// Affects only the variants selected from then on.
void VqSetStyles(int aStyles);

// True when aStyles is not 0 and all its bits are in aSet.
int VqStylesContains(int aSet, int aStyles);

// The content entry of aVariant (entries aEntrySize bytes apart) that
// applies to the current language and styles, or null.
const void* VqGetVariantOf(const XVariant* aVariant, int aEntrySize);

// The value of the selected entry, or a zero value when none applies.
template <typename T>
inline T VqGetVariantValue(const XVariant* aVariant) {
  const XVariantEntry<T>* entry = static_cast<const XVariantEntry<T>*>(
      VqGetVariantOf(aVariant, (int)sizeof(XVariantEntry<T>)));
  return entry ? entry->Value : T{};
}

inline XInt32 VqGetVariantOfLangId(const XVariant* aVariant) {
  return VqGetVariantValue<XInt32>(aVariant);
}

inline XSet VqGetVariantOfStylesSet(const XVariant* aVariant) {
  return VqGetVariantValue<XSet>(aVariant);
}

// The live object of aClass for the resource descriptor that applies now;
// creates it when none is registered. Null for a null resource or when no
// entry applies.
XObject VqLoadResource(const XVariant* aResource, const void* aClass);

// Resource objects register themselves when initialised and deregister in
// their finaliser; the registry does not keep them alive.
void VqRegisterResource(XObject aObject, const void* aResource);
void VqDeregisterResource(XObject aObject);

// Pass as the stream size when it is not recorded (compiled-in streams):
// reading then ends at END, when the destination is full, or at a code that
// cannot occur in a well-formed stream.
constexpr int VQ_STREAM_SIZE_UNKNOWN = -1;

// Expands an LZW stream (32-bit little-endian words, codes least significant
// bit first) into aDst. With aRowLength positive and aPitch non-zero the
// output fills rows of aRowLength bytes whose starts are aPitch bytes apart,
// otherwise it is contiguous. At most aDstSize bytes are produced (in rows
// mode too: it counts output bytes, not the area they cover) and at most
// aDataSize bytes of aData are read.
//
// Decoding stops at END, when aDstSize bytes are out (the last string may be
// cut), when the stream is used up, or at a code that a well-formed stream
// cannot hold: a table code right after a reset, a code beyond the next free
// one, a code other than CLEAR or END once the table is full, or a CLEAR
// right after a CLEAR. Returns the number of bytes produced; the rest of the
// destination is not touched. The work buffer is allocated on first use:
// without memory for it, error 9 and the system stops.
int VqDecompress(const unsigned int* aData, unsigned char* aDst, int aRowLength,
                 int aPitch, int aDstSize, int aDataSize);

// Frees the decoder's work buffer; the next decompression allocates it again.
void VqReleaseDecompressBuffers();

// Little-endian storage to the processor's order: nothing to do on this
// little-endian processor. The decoder reads its stream words the same way.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "stored words are little-endian");
inline void VqAdaptByteOrder2(void*, int) {}
inline void VqAdaptByteOrder4(void*, int) {}

// The form generated code uses, with the class given by its name.
#define VqLoadResourceOf(aResource, aClass)                                    \
  static_cast<aClass>(VqLoadResource(aResource, VQ_CLASS(aClass)))
