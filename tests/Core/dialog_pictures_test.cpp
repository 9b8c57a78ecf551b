// A dialog presented with the shared left slide and then switched to
// another, as the LCD scans it out at the start, the middle and the end of
// each 500 ms slide in virtual time. The frames are compared exactly with
// golden/dialog_sequence_*.png beside this file; `make golden` (which sets
// TEMPIX_UPDATE_GOLDEN) writes them anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "CoreGroup.h"
#include "CoreRoot.h"
#include "EffectsTransition.h"
#include "ResourcesFont.h"
#include "TempixRes.h"
#include "ViewsRectangle.h"
#include "ViewsText.h"
#include "screen_golden.h"
#include "view_tree_fixture.h"

namespace {

XRect Rect(int aX1, int aY1, int aX2, int aY2) {
  return XRect{{aX1, aY1}, {aX2, aY2}};
}

XString Text(const char* aText) {
  const int length = (int)std::char_traits<char>::length(aText);
  XString s = VqNewStringChar(' ', length);
  for (int i = 0; i < length; i++)
    s[i] = aText[i];
  return s;
}

template <typename View>
View Add(CoreGroup aGroup, View aView, XRect aBounds) {
  CoreRectView__OnSetBounds(aView, aBounds);
  CoreGroup__Add(aGroup, aView, 0);
  return aView;
}

ViewsRectangle Panel(CoreGroup aGroup, XRect aBounds, XColor aColor) {
  ViewsRectangle panel = Add(aGroup, VqNewObject(ViewsRectangle, 0), aBounds);
  ViewsRectangle__OnSetColor(panel, aColor);
  return panel;
}

// A coloured panel with a darker title bar and a title in the large font.
CoreGroup NewDialog(XColor aPanel, XColor aBar, const char* aTitle) {
  CoreGroup dialog = VqNewObject(CoreGroup, 0);
  CoreRectView__OnSetBounds(dialog, Rect(0, 0, 320, 180));
  Panel(dialog, Rect(0, 0, 320, 180), aPanel);
  Panel(dialog, Rect(0, 0, 320, 60), aBar);
  ViewsText title = Add(dialog, VqNewObject(ViewsText, 0), Rect(0, 0, 320, 60));
  ViewsText__OnSetFont(title, VqLoadResourceOf(&TempixFontL, ResourcesFont));
  ViewsText__OnSetAlignment(title, ViewsTextAlignmentAlignHorzCenter |
                                       ViewsTextAlignmentAlignVertCenter);
  ViewsText__OnSetColor(title, XColor{255, 255, 255, 255});
  ViewsText__OnSetString(title, Text(aTitle));
  Panel(dialog, Rect(20, 80, 300, 100), XColor{255, 255, 255, 200});
  Panel(dialog, Rect(20, 120, 200, 140), XColor{255, 255, 255, 140});
  return dialog;
}

class DialogPictures : public testing::Test {
protected:
  DialogPictures() {
    tree.Change([&] {
      ViewsRectangle back = Add(tree.Root(), VqNewObject(ViewsRectangle, 0),
                                Rect(0, 0, 480, 272));
      back->ColorTL = back->ColorTR = XColor{20, 34, 70, 255};
      back->ColorBL = back->ColorBR = XColor{0, 0, 8, 255};
    });
    tree.Settle();
  }

  struct Frames {
    ScreenPixels Start, Middle, End;
  };

  // Runs aChange, then checks the frames shown in the pass that asked for
  // it, half way through the slide and once the slide has ended (its first
  // step comes with the first effect tick, so it ends a little after
  // 500 ms) against their pictures.
  Frames CheckSlide(const std::function<void()>& aChange, CoreGroup aDialog,
                    const char* aName) {
    tree.Change(aChange);
    const uint64_t start = tree.NowMs();
    Frames frames;
    frames.Start = Check(std::string(aName) + "_start");
    tree.RunUntilMs(start + 250);
    EXPECT_TRUE(Sliding(aDialog)) << aName;
    frames.Middle = Check(std::string(aName) + "_middle");
    tree.RunUntilMs(start + 600);
    tree.Settle();
    EXPECT_FALSE(Sliding(aDialog)) << aName;
    frames.End = Check(std::string(aName) + "_end");
    EXPECT_NE(ScreenDifference(frames.Start, frames.Middle), "") << aName;
    EXPECT_NE(ScreenDifference(frames.Middle, frames.End), "") << aName;
    EXPECT_EQ(ScreenDifference(tree.Redrawn(), frames.End), "") << aName;
    return frames;
  }

  static bool Sliding(CoreGroup aDialog) {
    return aDialog->viewState & CoreViewStateRunningFader;
  }

  ScreenPixels Check(const std::string& aName) {
    const ScreenPixels shown = tree.Shown();
    EXPECT_TRUE(
        ScreenMatchesGolden(shown, __FILE__, "dialog_sequence_" + aName));
    return shown;
  }

  ViewTree tree;
};

TEST_F(DialogPictures, APresentedDialogSlidesInThenTheSwitchSlidesBoth) {
  CoreGroup alarm = tree.Keep(
      NewDialog(XColor{230, 120, 30, 255}, XColor{150, 60, 10, 255}, "Alarm"));
  CoreGroup settings = tree.Keep(NewDialog(
      XColor{40, 150, 210, 255}, XColor{20, 70, 130, 255}, "Settings"));

  const Frames present = CheckSlide(
      [&] {
        CoreGroup__PresentDialog(tree.Root(), alarm, EffectsSlideLeftCentered(),
                                 nullptr, nullptr, nullptr, nullptr, nullptr,
                                 XSlot{}, XSlot{}, 0);
      },
      alarm, "present");
  EXPECT_EQ(alarm->Owner, tree.Root());

  const Frames switched = CheckSlide(
      [&] {
        CoreGroup__SwitchToDialog(
            tree.Root(), settings, EffectsSlideLeftCentered(), nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, XSlot{}, XSlot{}, 0);
      },
      settings, "switch");
  EXPECT_EQ(ScreenDifference(present.End, switched.Start), "")
      << "the switch starts from the presented dialog at rest";
  EXPECT_EQ(settings->Owner, tree.Root());
  EXPECT_EQ(alarm->Owner, nullptr) << "removed once slid out";
  EXPECT_EQ(tree.TakeConsole().find("ERROR"), std::string::npos);
}

} // namespace
