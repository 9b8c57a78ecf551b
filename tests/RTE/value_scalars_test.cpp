// Sets and typed constants with language and style variants.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "vqscalars.h"

namespace {

TEST(Set, ContainsNeedsEveryBitOfANonEmptySubset) {
  struct Case {
    XSet set, subset;
    bool contains;
  };
  const Case cases[] = {
      {0x0F, 0x01, true},
      {0x0F, 0x0F, true},
      {0x0F, 0x1F, false},
      {0x0F, 0x10, false},
      {0x0F, 0, false},
      {0, 0, false},
      {0xFFFFFFFF, 0x80000001, true},
      {0x7FFFFFFF, 0x80000000, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VqSetContains(c.set, c.subset), c.contains)
        << std::hex << c.set << " " << c.subset;
}

// Swaps the current language and styles in and restores them.
class VariantTest : public testing::Test {
protected:
  VariantTest() : savedLanguage(VqLangId), savedStyles(VqStylesSet) {}
  ~VariantTest() override {
    VqLangId = savedLanguage;
    VqStylesSet = savedStyles;
  }
  XInt32 savedLanguage;
  XSet savedStyles;
};

// A constant with a default entry and one for language 2, and a style
// alternative (bit 1) that only has a default entry.
template <typename T>
struct Constant {
  XVariantEntry<T> entries[2];
  XVariantEntry<T> styleEntries[1];
  XSubVariant subVariants[2];
  XVariant style;
  XVariant variant;

  Constant(T aDefault, T aLanguage2, T aStyle1)
      : entries{{0, aDefault}, {2, aLanguage2}}, styleEntries{{0, aStyle1}},
        subVariants{{1, &style}, {0, nullptr}}, style{styleEntries, 1, nullptr},
        variant{entries, 2, subVariants} {}
};

template <typename T>
bool SameBytes(const T& aValue1, const T& aValue2) {
  return std::memcmp(&aValue1, &aValue2, sizeof(T)) == 0;
}

// Checks one typed reader: the default entry, the language entry, the
// style default, and a zero value without a variant.
template <typename T>
void CheckReader(T (*aRead)(const XVariant*), T aDefault, T aLanguage2,
                 T aStyle1) {
  Constant<T> constant(aDefault, aLanguage2, aStyle1);
  VqStylesSet = 0;
  VqLangId = 0;
  EXPECT_TRUE(SameBytes(aRead(&constant.variant), aDefault));
  VqLangId = 1;
  EXPECT_TRUE(SameBytes(aRead(&constant.variant), aDefault));
  VqLangId = 2;
  EXPECT_TRUE(SameBytes(aRead(&constant.variant), aLanguage2));
  // The style alternative only has a default entry, which the language
  // match of the base still beats.
  VqStylesSet = 1;
  EXPECT_TRUE(SameBytes(aRead(&constant.variant), aLanguage2));
  VqLangId = 0;
  EXPECT_TRUE(SameBytes(aRead(&constant.variant), aStyle1));
  EXPECT_TRUE(SameBytes(aRead(nullptr), T{}));
}

TEST_F(VariantTest, EveryTypedReaderSelectsTheEntryAndReadsItsValue) {
  {
    SCOPED_TRACE("Int8");
    CheckReader<XInt8>(VqGetVariantOfInt8, -1, -128, 127);
  }
  {
    SCOPED_TRACE("Int16");
    CheckReader<XInt16>(VqGetVariantOfInt16, -2, -32768, 32767);
  }
  {
    SCOPED_TRACE("Int32");
    CheckReader<XInt32>(VqGetVariantOfInt32, -3, INT32_MIN, INT32_MAX);
  }
  {
    SCOPED_TRACE("UInt8");
    CheckReader<XUInt8>(VqGetVariantOfUInt8, 1, 0xFE, 0x80);
  }
  {
    SCOPED_TRACE("UInt16");
    CheckReader<XUInt16>(VqGetVariantOfUInt16, 2, 0xFEDC, 0x8001);
  }
  {
    SCOPED_TRACE("UInt32");
    CheckReader<XUInt32>(VqGetVariantOfUInt32, 3, 0xFEDCBA98, 0x80000001);
  }
  {
    SCOPED_TRACE("Bool");
    CheckReader<XBool>(VqGetVariantOfBool, 1, 0, 1);
  }
  {
    SCOPED_TRACE("Float");
    CheckReader<XFloat>(VqGetVariantOfFloat, 0.5f, -1e30f, 3.25f);
  }
  {
    SCOPED_TRACE("Enum");
    CheckReader<XEnum>(VqGetVariantOfEnum, 4, 0x80000000, 7);
  }
  {
    SCOPED_TRACE("Set");
    CheckReader<XSet>(VqGetVariantOfSet, 0x11, 0xA5A5A5A5, 0x22);
  }
  {
    SCOPED_TRACE("Color");
    CheckReader<XColor>(VqGetVariantOfColor, {1, 2, 3, 4}, {250, 251, 252, 253},
                        {9, 8, 7, 6});
  }
  {
    SCOPED_TRACE("Point");
    CheckReader<XPoint>(VqGetVariantOfPoint, {1, -1}, {-70000, 80000}, {5, 6});
  }
  {
    SCOPED_TRACE("Rect");
    CheckReader<XRect>(VqGetVariantOfRect, {{1, 2}, {3, 4}},
                       {{-5, -6}, {700000, 800000}}, {{9, 9}, {10, 10}});
  }
}

} // namespace
