// Current language and styles, variant selection, and the registry of
// resource objects.
#include "vqresource.h"

#include "vqalloc.h"
#include "vqdebug.h"
#include "vqextrte.h"
#include "vqforget.h"
#include "vqobject.h"
#include "vqrteerrors.h"

XInt32 VqLangId;
XSet VqStylesSet;

int VqGetLanguage() {
  return VqLangId;
}

void VqSetLanguage(int aLangId) {
  if (aLangId == VqLangId) return;
  VqLangId = aLangId;
  VqReconstructObjects();
}

int VqGetStyles() {
  return (int)VqStylesSet;
}

void VqSetStyles(int aStyles) {
  VqStylesSet = (XSet)aStyles;
}

int VqStylesContains(int aSet, int aStyles) {
  return aStyles != 0 && (aSet & aStyles) == aStyles;
}

// The first sub-variant whose style is unconditional or shares a bit with
// the current styles; null at the end of the array.
static const XVariant* ActiveSubVariant(const XSubVariant* aSubVariants) {
  for (; aSubVariants->Variant; aSubVariants++)
    if (!aSubVariants->Style || (aSubVariants->Style & VqStylesSet))
      return aSubVariants->Variant;
  return nullptr;
}

// Along the chain of active style variants, the last entry for the current
// language wins over the last default entry; a style variant thus overrides
// the base value only where it has an entry of its own.
const void* VqGetVariantOf(const XVariant* aVariant, int aEntrySize) {
  const void* match = nullptr;
  const void* fallback = nullptr;
  for (; aVariant; aVariant = aVariant->SubVariants
                                  ? ActiveSubVariant(aVariant->SubVariants)
                                  : nullptr) {
    const unsigned char* entry =
        static_cast<const unsigned char*>(aVariant->Content);
    for (int i = 0; i < aVariant->NoOfLanguages; i++, entry += aEntrySize) {
      XInt32 langId = *reinterpret_cast<const XInt32*>(entry);
      if (langId == VqLangId) match = entry;
      if (langId == 0) fallback = entry;
    }
  }
  return match ? match : fallback;
}

// Registry: most recently used first.
struct XResourceRecord {
  XResourceRecord* Next;
  XResourceRecord* Prev;
  const void* Resource;
  XObject Object;
};
static_assert(sizeof(XResourceRecord) == 16);

static XResourceRecord* Registry;

void VqForgetResources() {
  Registry = nullptr;
}

static void Unlink(XResourceRecord* aRecord) {
  if (aRecord->Prev)
    aRecord->Prev->Next = aRecord->Next;
  else
    Registry = aRecord->Next;
  if (aRecord->Next) aRecord->Next->Prev = aRecord->Prev;
}

static void PushFront(XResourceRecord* aRecord) {
  aRecord->Prev = nullptr;
  aRecord->Next = Registry;
  if (Registry) Registry->Prev = aRecord;
  Registry = aRecord;
}

XObject VqLoadResource(const XVariant* aResource, const void* aClass) {
  if (!aResource) return nullptr;
  const XResource* entry = static_cast<const XResource*>(
      VqGetVariantOf(aResource, (int)sizeof(XResource)));
  if (!entry) return nullptr;

  for (XResourceRecord* record = Registry; record; record = record->Next)
    if (record->Resource == entry->Resource) {
      Unlink(record);
      PushFront(record);
      return record->Object;
    }
  // The class's initialiser registers the new object.
  return VqNewObjectIndirect(aClass, (XHandle)entry->Resource);
}

void VqRegisterResource(XObject aObject, const void* aResource) {
  if (!aObject || !aResource) return;
  void* memory =
      VqAllocMemory(sizeof(XResourceRecord), VQ_ERROR_NO_RESOURCE_MEMORY,
                    XAllocFailure::Panic);
  XResourceRecord* record = static_cast<XResourceRecord*>(memory);
  record->Resource = aResource;
  record->Object = aObject;
  PushFront(record);
  VqCountResourcesMemory((int)sizeof(XResourceRecord));
}

void VqDeregisterResource(XObject aObject) {
  for (XResourceRecord* record = Registry; record; record = record->Next)
    if (record->Object == aObject) {
      Unlink(record);
      VqFree(record);
      VqCountResourcesMemory(-(int)sizeof(XResourceRecord));
      return;
    }
}
