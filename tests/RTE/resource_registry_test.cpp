// The registry of resource objects: one live object per resource
// descriptor, records counted as resources memory, and objects that leave
// the registry when they are collected.
#include "resource_fixture.h"

#include "death_test.h"

namespace resource_test {
namespace {

// A bitmap with its own descriptor for language 2 and a default one.
const XResource LogoEntries[] = {{0, &BitmapA}, {2, &BitmapB}};
const XVariant Logo = {LogoEntries, 2, nullptr};
const XResource IconEntries[] = {{0, &BitmapC}};
const XVariant Icon = {IconEntries, 1, nullptr};

XObject Load(const XVariant* aResource) {
  return VqLoadResource(aResource, &__vmt_TestResource);
}

TEST_F(ResourceTest, RecordsAreSixteenBytesEach) {
  int used = UsedBlocks();
  XObject object = VqNewObjectIndirect(&__vmt_TestResource, 0);
  int objectBlocks = UsedBlocks() - used;

  VqRegisterResource(object, &BitmapA);
  VqRegisterResource(object, &BitmapB);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + 32);
  EXPECT_EQ(UsedBlocks(), used + objectBlocks + 2);

  VqDeregisterResource(object);
  VqDeregisterResource(object);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);
  EXPECT_EQ(UsedBlocks(), used + objectBlocks);
}

TEST_F(ResourceTest, NullArgumentsAndStrangersAreIgnored) {
  XObject object = VqNewObjectIndirect(&__vmt_TestResource, 0);
  VqRegisterResource(nullptr, &BitmapA);
  VqRegisterResource(object, nullptr);
  VqDeregisterResource(object);
  VqDeregisterResource(nullptr);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart);
  EXPECT_EQ(Load(nullptr), nullptr);
}

TEST_F(ResourceTest, LoadingTwiceGivesTheSameObject) {
  XObject logo = Load(&Logo);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(DescriptorOf(logo), &BitmapA);
  XObject icon = Load(&Icon);

  EXPECT_EQ(Load(&Logo), logo);
  EXPECT_EQ(Load(&Icon), icon);
  EXPECT_NE(icon, logo);
  EXPECT_EQ(VqNoOfObjects, 2);
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + 32);
}

TEST_F(ResourceTest, EachLanguageHasItsOwnObject) {
  XObject fallback = Load(&Logo);
  VqSetLanguage(2);
  XObject own = Load(&Logo);
  EXPECT_NE(own, fallback);
  EXPECT_EQ(DescriptorOf(own), &BitmapB);

  // The first one is still alive and registered.
  VqSetLanguage(5);
  EXPECT_EQ(Load(&Logo), fallback);
}

TEST_F(ResourceTest, CollectedObjectsLeaveTheRegistry) {
  XObject first = Load(&Logo);
  VqLockObject(first);
  Load(&Icon);
  VqReclaimMemory();
  EXPECT_EQ(VqResourcesMemory, resourcesAtStart + 16);
  EXPECT_EQ(Load(&Logo), first);

  // A new object for the icon: check by its registration, not its address,
  // which the heap may give out again.
  XObject icon = Load(&Icon);
  EXPECT_EQ(DescriptorOf(icon), &BitmapC);
  EXPECT_EQ(VqNoOfObjects, 2);
  VqUnlockObject(first);
}

// An object registered for two descriptors loses the newer record first.
TEST_F(ResourceTest, DeregisteringRemovesTheNewestRecordOfTheObject) {
  XObject object = VqNewObjectIndirect(&__vmt_TestResource, 0);
  VqRegisterResource(object, &BitmapC);
  VqRegisterResource(object, &BitmapA);
  VqDeregisterResource(object);

  EXPECT_EQ(Load(&Icon), object); // BitmapC is still registered
  XObject logo = Load(&Logo);     // BitmapA is not
  EXPECT_NE(logo, object);
  VqDeregisterResource(object);
}

// A resource without an entry for the language and without a default has
// no descriptor to stand for.
TEST_F(ResourceTest, NoApplicableEntryLoadsNothing) {
  const XResource entries[] = {{3, &BitmapA}};
  const XVariant onlyLanguage3 = {entries, 1, nullptr};
  EXPECT_EQ(Load(&onlyLanguage3), nullptr);
  EXPECT_EQ(VqNoOfObjects, 0);
  VqSetLanguage(3);
  EXPECT_NE(Load(&onlyLanguage3), nullptr);
}

// Registers records into a heap that has no room left.
void RegisterWithoutRoom() {
  PowerUpWithConsoleOnStderr();
  StartHeapForDeath<2048>();
  static _obj_XObject object;
  for (;;)
    VqRegisterResource(&object, &BitmapA);
}

TEST(ResourceRegistryDeathTest, NoRoomForARecordStopsWithError8) {
  EXPECT_EXIT(RegisterWithoutRoom(), testing::ExitedWithCode(3),
              "VEQA ERROR: code: 8(.|\r|\n)*PANIC: System halted");
}

} // namespace
} // namespace resource_test
