// The worked example of docs/object-model.md, with the declarations the
// document leaves out, so that the document stays true: a base class with
// a reference and a virtual method, and a derived class with a slot, an
// embedded object, a string and an override.
#include "object_fixture.h"
#include "vqstring.h"

namespace example {

// ExampleItem.h

struct _obj_ExampleItem;
typedef _obj_ExampleItem* ExampleItem;

// An XSection only marks where a group of fields begins and takes no space. The base fills the
// first 16 bytes, Next sits at 16, the five later sections all begin at 20, and Width brings the
// size to 24.
struct _obj_ExampleItem : _obj_XObject {
  XSection _Objects;
  ExampleItem Next;
  XSection _Slots;
  XSection _Refs;
  XSection _Embedded;
  XSection _Strings;
  XSection _Others;
  XInt32 Width;
};

struct _vmt_ExampleItem : _vmt_XObject {
  XInt32 (*GetWidth)(ExampleItem _this);
};

extern const XDescriptor<_vmt_ExampleItem> __vmt_ExampleItem;

void ExampleItem__Init(ExampleItem _this, XObject aLink, XHandle aArg);
void ExampleItem__ReInit(ExampleItem _this);
void ExampleItem__Done(ExampleItem _this);
XInt32 ExampleItem_GetWidth(ExampleItem _this);

// The double underscore is the virtual call through the object's VMT. The single underscore in
// ExampleItem_GetWidth names one implementation and bypasses any override.
inline XInt32 ExampleItem__GetWidth(ExampleItem _this) {
  return VqVmt<_vmt_ExampleItem>(_this)->GetWidth(_this);
}

// ExampleItem.cpp

void ExampleItem__Init(ExampleItem _this, XObject aLink, XHandle aArg) {
  XObject__Init(_this, aLink, aArg);
  _this->GCT = &__vmt_ExampleItem;
  _this->VMT = &__vmt_ExampleItem;
  _this->Width = 10;
}

void ExampleItem__ReInit(ExampleItem _this) {
  XObject__ReInit(_this);
}

void ExampleItem__Done(ExampleItem _this) {
  _this->VMT = &__vmt_XObject;
  XObject__Done(_this);
}

XInt32 ExampleItem_GetWidth(ExampleItem _this) {
  return _this->Width;
}

const XDescriptor<_vmt_ExampleItem> __vmt_ExampleItem = {
    VqClassHead<_obj_ExampleItem, _obj_XObject>("Example::Item",
                                                &__vmt_XObject),
    VqProc<ExampleItem__Init>,
    VqProc<ExampleItem__ReInit>,
    VqProc<ExampleItem__Done>,
    ExampleItem_GetWidth,
    0};

// ExampleCard.h

struct _obj_ExampleCard;
typedef _obj_ExampleCard* ExampleCard;

// The fields continue at 24, where the base level ends: OnTap takes 8 bytes, Badge 24 and Title 4,
// so Pressed lands at 60 and padding rounds the size up to 64.
struct _obj_ExampleCard : _obj_ExampleItem {
  XSection _Objects;
  XSection _Slots;
  XSlot OnTap;
  XSection _Refs;
  XSection _Embedded;
  _obj_ExampleItem Badge;
  XSection _Strings;
  XString Title;
  XSection _Others;
  XBool Pressed;
};

// The card overrides GetWidth but adds no virtual method, so the table type of its base is enough.
typedef _vmt_ExampleItem _vmt_ExampleCard;

extern const XDescriptor<_vmt_ExampleCard> __vmt_ExampleCard;

void ExampleCard__Init(ExampleCard _this, XObject aLink, XHandle aArg);
void ExampleCard__ReInit(ExampleCard _this);
void ExampleCard__Done(ExampleCard _this);
XInt32 ExampleCard_GetWidth(ExampleCard _this);

// ExampleCard.cpp

void ExampleCard__Init(ExampleCard _this, XObject aLink, XHandle aArg) {
  ExampleItem__Init(_this, aLink, aArg);
  // GCT names the card before Badge is built, but VMT still names ExampleItem until Badge is
  // complete. A virtual GetWidth call in between therefore does not read the unfinished Badge.
  _this->GCT = &__vmt_ExampleCard;
  ExampleItem__Init(&_this->Badge, _this, 0);
  _this->VMT = &__vmt_ExampleCard;
  // This has to follow the initialisation of Badge, which sets its Width to 10.
  _this->Badge.Width = 4;
}

void ExampleCard__ReInit(ExampleCard _this) {
  ExampleItem__ReInit(_this);
  ExampleItem__ReInit(&_this->Badge);
}

void ExampleCard__Done(ExampleCard _this) {
  // Destruction mirrors Init: the VMT steps back to the base level first, then Badge goes, then
  // the base part. GCT is left alone and keeps naming the full class.
  _this->VMT = &__vmt_ExampleItem;
  ExampleItem__Done(&_this->Badge);
  ExampleItem__Done(_this);
}

XInt32 ExampleCard_GetWidth(ExampleCard _this) {
  // The inherited width is fetched by a direct call, because the virtual one would come back here
  // and recurse without end. Badge is a separate object and can be asked virtually.
  return ExampleItem_GetWidth(_this) + ExampleItem__GetWidth(&_this->Badge);
}

// The entries are positional. The card's GetWidth takes an ExampleCard where the table declares an
// ExampleItem, so it goes through VqProc, while the base's own function fits as it is.
const XDescriptor<_vmt_ExampleCard> __vmt_ExampleCard = {
    VqClassHead<_obj_ExampleCard, _obj_ExampleItem>("Example::Card",
                                                    &__vmt_ExampleItem),
    VqProc<ExampleCard__Init>,
    VqProc<ExampleCard__ReInit>,
    VqProc<ExampleCard__Done>,
    VqProc<ExampleCard_GetWidth>,
    0};

// The numbers the document gives.
static_assert(sizeof(_obj_ExampleItem) == 24 && sizeof(_obj_ExampleCard) == 64);
static_assert(sizeof(__vmt_ExampleItem) == 64);

} // namespace example

namespace object_test {
namespace {

using namespace example;

class WorkedExample : public ObjectTest {};

// The six values are the offsets of _Objects, _Slots, _Refs, _Embedded, _Strings and _Others. Two
// equal neighbours mean an empty section, such as _Refs of the card at 32.
TEST_F(WorkedExample, DescriptorsHoldTheSectionsOfTheDocument) {
  const XInt32 item[6] = {16, 20, 20, 20, 20, 20};
  const XInt32 card[6] = {24, 24, 32, 32, 56, 60};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(__vmt_ExampleItem._GCInfo[i], item[i]) << i;
    EXPECT_EQ(__vmt_ExampleCard._GCInfo[i], card[i]) << i;
  }
  EXPECT_EQ(__vmt_ExampleCard._Size, 64);
  EXPECT_EQ(__vmt_ExampleCard._Ancestor, &__vmt_ExampleItem);
}

TEST_F(WorkedExample, TheOverrideIsCalledThroughTheDescriptor) {
  ExampleCard card = VqNewObject(ExampleCard, 0);
  ExampleItem item = VqNewObject(ExampleItem, 0);
  // The card answers 10 of its own plus 4 of Badge.
  EXPECT_EQ(ExampleItem__GetWidth(card), 14);
  EXPECT_EQ(ExampleItem__GetWidth(item), 10);
  EXPECT_EQ(card->Badge.Link, card);
  EXPECT_EQ(card->Badge.VMT, &__vmt_ExampleItem);
}

TEST_F(WorkedExample, EachSectionOfTheCardKeepsItsContentAlive) {
  ExampleCard card = VqNewObject(ExampleCard, 0);
  VqLockObject(card);
  card->Next = VqNewObject(ExampleItem, 0);
  card->OnTap = XSlot{VqNewObject(ExampleItem, 0), nullptr};
  card->Badge.Next = VqNewObject(ExampleItem, 0);
  card->Title = VqNewStringAnsi("Title");

  EXPECT_EQ(VqReclaimMemory(), 0);

  card->Next = nullptr;
  card->OnTap = XSlot{};
  card->Badge.Next = nullptr;
  card->Title = nullptr;
  // Three items and one string are freed. The card itself stays, as it is still locked.
  EXPECT_EQ(VqReclaimMemory(), 4);
}

} // namespace
} // namespace object_test
