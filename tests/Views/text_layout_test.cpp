// The text view's layout: once per batch of changes, the rows an ellipsis
// cut keeps and where it puts its marks, the automatic size, and the
// content area in each orientation.
#include <string>

#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsText.h"
#include "views_fixture.h"
#include "vqrect.h"
#include "vqstring.h"

namespace views_test {
namespace {

constexpr char16_t ZeroWidth = u'\uFEFF';
constexpr char16_t EllipsisChar = u'\u2026';

XString Text(const std::u16string& aText) {
  XString s = VqNewStringChar(' ', (int)aText.size());
  for (size_t i = 0; i < aText.size(); i++)
    s[i] = aText[i];
  return s;
}

std::vector<std::u16string> Rows(XString aFlow) {
  std::vector<std::u16string> rows;
  if (!aFlow) return rows;
  XInt32 at = 1;
  for (XInt32 i = 0; i < aFlow[0]; i++) {
    rows.emplace_back(aFlow + at + 1, aFlow + at + aFlow[at]);
    at += aFlow[at];
  }
  return rows;
}

class TextLayout : public ViewsTest {
protected:
  void SetUp() override {
    ViewsTest::SetUp();
    font = VqLoadResourceOf(&TempixFontL, ResourcesFont);
    ASSERT_TRUE(font);
    rowDistance = font->Ascent + font->Descent + font->Leading;
    top = Top(Rect(0, 0, 400, 300));
    updates = Locked(VqNewObject(SlotProbe, 0));
  }

  ViewsText NewText(XRect aBounds, const std::u16string& aText,
                    XSet aAlignment) {
    ViewsText text = VqNewObject(ViewsText, 0);
    text->Bounds = aBounds;
    text->OnUpdate = SlotOf(updates);
    CoreGroup__Add(top, text, 0);
    ViewsText__OnSetFont(text, font);
    ViewsText__OnSetString(text, Text(aText));
    ViewsText__OnSetAlignment(text, aAlignment);
    return text;
  }

  XInt32 Advance(const std::u16string& aText) {
    return ResourcesFont__GetTextAdvance(font, Text(aText), 0, -1);
  }

  ResourcesFont font = nullptr;
  XInt32 rowDistance = 0;
  TestGroup top = nullptr;
  SlotProbe updates = nullptr;
};

// A layout ends by invalidating the view; none of these setters invalidates
// by itself, so the invalidations count the layouts.
TEST_F(TextLayout, SeveralChangesMadeTogetherAreLaidOutOnce) {
  ViewsText text = NewText(Rect(0, 0, 120, 100), u"one two three",
                           ViewsTextAlignmentAlignHorzLeft);
  ViewsText__OnSetWrapText(text, 1);
  ViewsText__OnSetEllipsis(text, 1);
  ViewsText__OnSetEnableBidiText(text, 1);
  EXPECT_EQ(text->flowString, nullptr);
  EXPECT_FALSE(text->reparsed);
  Invalidated.clear();
  Settle();
  EXPECT_TRUE(text->reparsed);
  EXPECT_EQ(InvalidatedAreas(), std::vector<XRect>{text->Bounds});
  EXPECT_EQ(updates->Calls, 1);
  EXPECT_EQ(updates->Sender, text);

  // The same changes one pass apart lay the text out each time.
  XString other = Text(u"four five");
  Invalidated.clear();
  ViewsText__OnSetString(text, other);
  Settle();
  ViewsText__OnSetEllipsis(text, 0);
  Settle();
  ViewsText__OnSetWrapText(text, 0);
  Settle();
  EXPECT_EQ(Invalidated.size(), 3u);
  EXPECT_EQ(updates->Calls, 4);
}

TEST_F(TextLayout, ALayoutAskedForAtOnceRunsBeforeThePostedOne) {
  ViewsText text =
      NewText(Rect(10, 20, 210, 120), u"abc",
              ViewsTextAlignmentAlignHorzLeft | ViewsTextAlignmentAlignVertTop);
  XRect area = ViewsText__GetContentArea(text);
  EXPECT_TRUE(text->reparsed);
  EXPECT_EQ(area, Rect(10, 20, 10 + Advance(u"abc"),
                       20 + rowDistance - font->Leading));
  const XInt32 strings = VqNoOfStrings;
  Settle();
  EXPECT_EQ(VqNoOfStrings, strings); // the posted layout finds it done
}

struct EllipsisRows {
  const char* name;
  XSet vertical;
  std::vector<std::u16string> rows;
};

TEST_F(TextLayout, RowsThatDoNotFitAreCutWithAMarkOnTheRowNextToThem) {
  const std::u16string b = u"bb", c = u"cc";
  const EllipsisRows cases[] = {
      {"top",
       ViewsTextAlignmentAlignVertTop,
       {u"aa\n", std::u16string{ZeroWidth} + b + EllipsisChar + u"\n"}},
      {"bottom",
       ViewsTextAlignmentAlignVertBottom,
       {std::u16string{EllipsisChar} + u"dd" + ZeroWidth + u"\n", u"ee"}},
      {"centre",
       ViewsTextAlignmentAlignVertCenter,
       {std::u16string{EllipsisChar} + b + ZeroWidth + u"\n",
        std::u16string{ZeroWidth} + c + EllipsisChar + u"\n"}},
  };
  for (const EllipsisRows& row : cases) {
    SCOPED_TRACE(row.name);
    // Room for two rows and a little more, not for three.
    ViewsText text = NewText(Rect(0, 0, 200, 2 * rowDistance + rowDistance / 2),
                             u"aa\nbb\ncc\ndd\nee",
                             ViewsTextAlignmentAlignHorzLeft | row.vertical);
    ViewsText__OnSetEllipsis(text, 1);
    Settle();
    EXPECT_EQ(Rows(text->flowString), row.rows);
    EXPECT_EQ(text->textSize.Y, 2 * rowDistance - font->Leading);
  }
}

// What the cut of one too-wide row must give, worked out by trying ever
// more replaced characters: t replacements, alternating, the first at the
// end side for a left-to-right text and at the start side otherwise.
std::u16string Trimmed(const std::u16string& aRow, int aStart, int aEnd) {
  std::u16string row = aRow;
  for (int i = 0; i < aStart; i++)
    row[i] = i == aStart - 1 ? EllipsisChar : ZeroWidth;
  for (int i = 0; i < aEnd; i++)
    row[row.size() - 1 - i] = i == aEnd - 1 ? EllipsisChar : ZeroWidth;
  return row;
}

TEST_F(TextLayout, ATooWideRowIsTrimmedAtBothSidesInTurnUntilItFits) {
  const std::u16string row = u"abcdefghijklmnopqrst";
  const XInt32 width = Advance(row) / 2;
  std::u16string expected;
  for (int t = 1; t < (int)row.size(); t++) {
    expected = Trimmed(row, t / 2, (t + 1) / 2);
    if (Advance(expected) <= width) break;
  }
  ViewsText text = NewText(Rect(0, 0, width, 100), row,
                           ViewsTextAlignmentAlignHorzCenter |
                               ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetEllipsis(text, 1);
  Settle();
  std::vector<std::u16string> rows = Rows(text->flowString);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], expected);
  EXPECT_LE(Advance(rows[0]), width);
}

TEST_F(TextLayout, ARightToLeftRowIsTrimmedFirstAtItsStartSide) {
  std::u16string hebrew;
  for (char16_t c = 0x5D0; c < 0x5D0 + 20; c++)
    hebrew += c;
  const XInt32 width = Advance(hebrew) / 2;
  ViewsText text = NewText(Rect(0, 0, width, 100), hebrew,
                           ViewsTextAlignmentAlignHorzCenter |
                               ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetEnableBidiText(text, 1);
  ViewsText__OnSetEllipsis(text, 1);
  Settle();
  ASSERT_TRUE(ViewsText__IsBaseDirectionRTL(text));
  EXPECT_TRUE(ViewsText__IsBidiText(text));
  std::vector<std::u16string> rows = Rows(text->flowString);
  ASSERT_EQ(rows.size(), 1u);
  // Display order: the last letter stands first.
  std::u16string display(hebrew.rbegin(), hebrew.rend());
  std::u16string expected;
  for (int t = 1; t < (int)display.size(); t++) {
    expected = Trimmed(display, (t + 1) / 2, t / 2);
    if (Advance(expected) <= width) break;
  }
  EXPECT_EQ(rows[0], expected);
}

TEST_F(TextLayout, WrappedRowsGetOnlyTheMarksOfDroppedRows) {
  ViewsText text =
      NewText(Rect(0, 0, Advance(u"word word"), rowDistance * 2),
              u"word word word word word word word word",
              ViewsTextAlignmentAlignHorzLeft | ViewsTextAlignmentAlignVertTop);
  ViewsText__OnSetWrapText(text, 1);
  ViewsText__OnSetEllipsis(text, 1);
  Settle();
  std::vector<std::u16string> rows = Rows(text->flowString);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].find(EllipsisChar), std::u16string::npos);
  EXPECT_EQ(rows[1].back(), EllipsisChar);
  EXPECT_EQ(rows[1].front(), ZeroWidth);
  // Nothing of the row itself was replaced.
  EXPECT_EQ(rows[1].find(u"word"), 1u);
}

TEST_F(TextLayout, AnAutoSizedTextTakesItsContentAndPaddingAsBounds) {
  ViewsText text = VqNewObject(ViewsText, 0);
  text->Bounds = Rect(50, 60, 300, 200);
  text->AutoSize = 1;
  text->Padding = 4;
  text->OnUpdate = SlotOf(updates);
  CoreGroup__Add(top, text, 0);
  ViewsText__OnSetFont(text, font);
  ViewsText__OnSetString(text, Text(u"abc"));
  Invalidated.clear();
  Settle();
  const XInt32 w = Advance(u"abc");
  const XInt32 h = rowDistance - font->Leading;
  // Centred in the old bounds, then grown by the padding at both sides.
  const XInt32 x = 50 + 4 + (250 - 8) / 2 - w / 2 - 4;
  const XInt32 y = 60 + 140 / 2 - h / 2;
  const XRect fitted = Rect(x, y, x + w + 8, y + h);
  EXPECT_EQ(text->Bounds, fitted);
  // The old and the new area once for the resize, the new one for the
  // layout; a second layout would invalidate again.
  EXPECT_TRUE(text->reparsed);
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{Rect(50, 60, 300, 200), fitted, fitted}));
}

TEST_F(TextLayout, TheContentAreaTurnsWithTheOrientation) {
  struct Case {
    ViewsOrientation orientation;
    XRect expected; // in a view at (10, 20, 210, 120), top-left aligned
  };
  const XInt32 w = Advance(u"abc");
  const XInt32 h = rowDistance - font->Leading;
  const Case cases[] = {
      {ViewsOrientationNormal, Rect(10, 20, 10 + w, 20 + h)},
      {ViewsOrientationRotated_90, Rect(10, 120 - w, 10 + h, 120)},
      {ViewsOrientationRotated_180, Rect(210 - w, 120 - h, 210, 120)},
      {ViewsOrientationRotated_270, Rect(210 - h, 20, 210, 20 + w)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    ViewsText text = VqNewObject(ViewsText, 0);
    text->Bounds = Rect(10, 20, 210, 120);
    text->Orientation = c.orientation;
    text->Alignment =
        ViewsTextAlignmentAlignHorzLeft | ViewsTextAlignmentAlignVertTop;
    CoreGroup__Add(top, text, 0);
    ViewsText__OnSetFont(text, font);
    ViewsText__OnSetString(text, Text(u"abc"));
    EXPECT_EQ(ViewsText__GetContentArea(text), c.expected);
  }
}

TEST_F(TextLayout, ResizingDropsTheLayoutOnlyWhenRowsOrTheCutDependOnIt) {
  ViewsText text = NewText(Rect(0, 0, 200, 100), u"one two three",
                           ViewsTextAlignmentAlignHorzLeft);
  Settle();
  CoreRectView__OnSetBounds(text, Rect(0, 0, 150, 80));
  EXPECT_TRUE(text->reparsed); // neither wrapped nor cut
  ViewsText__OnSetWrapText(text, 1);
  Settle();
  EXPECT_FALSE(text->viewState & CoreViewStateFastReshape);
  CoreRectView__OnSetBounds(text, Rect(0, 0, 150, 60));
  EXPECT_TRUE(text->reparsed); // the rows keep their width
  CoreRectView__OnSetBounds(text, Rect(0, 0, 100, 60));
  EXPECT_FALSE(text->reparsed);
  Settle();
  ViewsText__OnSetEllipsis(text, 1);
  Settle();
  CoreRectView__OnSetBounds(text, Rect(0, 0, 100, 61));
  EXPECT_FALSE(text->reparsed); // a cut text depends on the height too
}

TEST_F(TextLayout, AnAlignmentChangeCutsAgainOnlyATextWithAnEllipsis) {
  ViewsText plain =
      NewText(Rect(0, 0, 200, 100), u"abc", ViewsTextAlignmentAlignHorzLeft);
  ViewsText cut =
      NewText(Rect(0, 100, 200, 200), u"abc", ViewsTextAlignmentAlignHorzLeft);
  ViewsText__OnSetEllipsis(cut, 1);
  Settle();
  updates->Calls = 0;
  Invalidated.clear();

  ViewsText__OnSetAlignment(plain, ViewsTextAlignmentAlignHorzRight);
  EXPECT_TRUE(plain->reparsed);
  ViewsText__OnSetAlignment(cut, ViewsTextAlignmentAlignHorzRight);
  EXPECT_FALSE(cut->reparsed);
  ViewsText__OnSetScrollOffset(plain, {0, 5});
  Settle();
  // Each view once for the change; the cut one once more for its layout.
  EXPECT_EQ(InvalidatedAreas(),
            (std::vector<XRect>{plain->Bounds, cut->Bounds, plain->Bounds,
                                cut->Bounds}));
  EXPECT_TRUE(cut->reparsed);
  // The plain view's two changes are one notification; the cut view's
  // comes after its layout.
  EXPECT_EQ(updates->Calls, 2);
}

} // namespace
} // namespace views_test
