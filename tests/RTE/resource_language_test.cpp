// Changing the language re-initialises every object, newest first; changing
// the styles set only affects later selections.
#include "resource_fixture.h"

namespace resource_test {
namespace {

TEST_F(ResourceTest, LanguageAndStylesStartAtZeroAndKeepWhatIsSet) {
  EXPECT_EQ(VqGetLanguage(), 0);
  EXPECT_EQ(VqGetStyles(), 0);
  VqSetLanguage(0x0407);
  VqSetStyles(0x30);
  EXPECT_EQ(VqGetLanguage(), 0x0407);
  EXPECT_EQ(VqGetStyles(), 0x30);
  // The setters write these two global variables. The fixture sets both back to 0 after each test,
  // so the next one starts from 0 again.
  EXPECT_EQ(VqLangId, 0x0407);
  EXPECT_EQ(VqStylesSet, 0x30u);
}

TEST_F(ResourceTest, NewLanguageReInitialisesEveryObjectNewestFirst) {
  // An argument of 0 registers no descriptor, so these objects are reached as live objects and not
  // through the resource registry.
  XObject first = VqNewObjectIndirect(&__vmt_TestResource, 0);
  XObject second = VqNewObjectIndirect(&__vmt_TestResource, 0);
  XObject third = VqNewObjectIndirect(&__vmt_TestResource, 0);

  VqSetLanguage(3);

  EXPECT_EQ(ReInitLog(), (std::vector<XObject>{third, second, first}));
  EXPECT_EQ(VqGetLanguage(), 3);
}

TEST_F(ResourceTest, SameLanguageOrNewStylesReInitialiseNothing) {
  VqNewObjectIndirect(&__vmt_TestResource, 0);
  // 0 is the language already set, so this call changes nothing. The two styles calls do change
  // the set, yet they touch no object either.
  VqSetLanguage(0);
  VqSetStyles(1);
  VqSetStyles(0);
  EXPECT_TRUE(ReInitLog().empty());

  VqSetLanguage(2);
  VqSetLanguage(2);
  // Only the step from 0 to 2 re-initialises the single object; setting 2 again adds no second
  // entry.
  EXPECT_EQ(ReInitLog().size(), 1u);
}

// The re-initialised objects see the new language already.
TEST_F(ResourceTest, ObjectsReloadInTheNewLanguage) {
  static const XVariantEntry<XInt32> entries[] = {{0, 100}, {9, 900}};
  static const XVariant caption = {entries, 2, nullptr};
  static std::vector<XInt32> reloaded;
  reloaded.clear();
  static const XDescriptor<_vmt_XObject> reloading = {
      {VqClassHead<TestResource, _obj_XObject>("Test::Reloading",
                                               &__vmt_XObject),
       [](XObject aThis, XObject aLink, XHandle aArg) {
         XObject__Init(aThis, aLink, aArg);
         aThis->VMT = aThis->GCT = &reloading;
       },
       [](XObject) { reloaded.push_back(VqGetVariantOfLangId(&caption)); },
       XObject__Done},
      0};
  VqNewObjectIndirect(&reloading, 0);

  VqSetLanguage(9);
  EXPECT_EQ(reloaded, std::vector<XInt32>{900});
}

} // namespace
} // namespace resource_test
