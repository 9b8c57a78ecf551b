// Random sequences of changes to a view tree, made between main-loop passes
// on the simulated board: after every update the screen the LCD scans out
// must equal the whole tree drawn from scratch, pixel for pixel. This holds
// only when the dirty regions, their merging, the previous frame's regions
// of double buffering, the clipping and the buffered groups' own invalid
// areas are all right.
//
// Each sequence runs on a freshly started board from a seed of its own. A
// failing one names its seed; TEMPIX_TREE_SEED=<seed> runs that one alone
// (with its changes listed), TEMPIX_TREE_SEQUENCES=<n> runs n sequences.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CoreGroup.h"
#include "CoreOutline.h"
#include "CoreRoot.h"
#include "png_image.h"
#include "test_views.h"
#include "view_tree_fixture.h"

namespace {

// The sanitizers' build checks memory, not more cases: fewer there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultSequences = 50;
#else
constexpr int DefaultSequences = 300;
#endif
constexpr int StepsPerSequence = 10;

// A small generator of our own, so that a seed means the same sequence
// with every standard library.
class Random {
public:
  explicit Random(uint32_t aSeed) : state(aSeed * 2654435761u + 1) {}

  // 0 .. aCount - 1
  int Below(int aCount) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return int(state % uint32_t(aCount));
  }
  int Between(int aLow, int aHigh) { return aLow + Below(aHigh - aLow + 1); }
  bool Chance(int aPercent) { return Below(100) < aPercent; }

  template <typename T>
  T Of(const std::vector<T>& aItems) {
    return aItems[Below(int(aItems.size()))];
  }

private:
  uint32_t state;
};

XColor AnyColor(Random& aRandom) {
  const int alpha = aRandom.Chance(60) ? 255 : aRandom.Between(40, 230);
  return XColor{XUInt8(aRandom.Below(256)), XUInt8(aRandom.Below(256)),
                XUInt8(aRandom.Below(256)), XUInt8(alpha)};
}

XPoint AnyPoint(Random& aRandom, XPoint aSize) {
  return XPoint{aRandom.Between(-20, aSize.X + 20),
                aRandom.Between(-20, aSize.Y + 20)};
}

// Somewhere in an area of aSize, now and then reaching over its edges.
XRect AnyRect(Random& aRandom, XPoint aSize) {
  const XPoint p = AnyPoint(aRandom, aSize);
  const int w = aRandom.Between(1, aSize.X / 2 + 10);
  const int h = aRandom.Between(1, aSize.Y / 2 + 10);
  return XRect{p, {p.X + w, p.Y + h}};
}

XPoint SizeOf(CoreGroup aGroup) {
  return XPoint{aGroup->Bounds.Point2.X - aGroup->Bounds.Point1.X,
                aGroup->Bounds.Point2.Y - aGroup->Bounds.Point1.Y};
}

bool Has(CoreView aView, XSet aState) {
  return (aView->viewState & aState) == aState;
}

// The tree as the test knows it: every object it made (kept alive while
// out of the tree) and a log of the changes, for a failure report.
class Sequence {
public:
  Sequence(ViewTree& aTree, uint32_t aSeed) : tree(aTree), random(aSeed) {}

  void Build() {
    CoreRoot root = tree.Root();
    background =
        NewTestGradient(XRect{{0, 0}, {480, 272}}, XColor{20, 30, 60, 255},
                        XColor{60, 20, 30, 255}, XColor{30, 60, 20, 255},
                        XColor{90, 90, 90, 255});
    CoreGroup__Add(root, background, 0);
    for (int i = 0; i < 8; i++)
      AddNew();
  }

  // One to three changes, as one pass of the main loop would make them.
  void Step(int aNumber) {
    log << "\n step " << aNumber << ":";
    const int changes = random.Between(1, 3);
    for (int i = 0; i < changes; i++)
      Change();
  }

  std::string Log() const { return log.str(); }

  // The tree as it is now: class, state, stacking priority and extent of
  // every view, indented by depth.
  std::string Dump() {
    std::ostringstream text;
    Dump(tree.Root(), 1, text);
    return text.str();
  }

private:
  // Everything reachable from the root, the root first.
  void Walk(CoreGroup aGroup, std::vector<CoreView>& aViews,
            std::vector<CoreGroup>& aGroups) {
    aGroups.push_back(aGroup);
    for (CoreView view = aGroup->first; view; view = view->next) {
      aViews.push_back(view);
      if (CoreGroup group = VqCastObjectTo(view, CoreGroup))
        Walk(group, aViews, aGroups);
    }
  }

  void Dump(CoreGroup aGroup, int aDepth, std::ostringstream& aText) {
    for (CoreView view = aGroup->first; view; view = view->next) {
      const XRect e = CoreView__GetExtent(view);
      aText << "\n"
            << std::string(2 * aDepth, ' ') << Name(view) << " state "
            << view->viewState << " priority " << view->StackingPriority
            << " extent " << e.Point1.X << "," << e.Point1.Y << ","
            << e.Point2.X << "," << e.Point2.Y;
      if (CoreGroup group = VqCastObjectTo(view, CoreGroup))
        Dump(group, aDepth + 1, aText);
    }
  }

  void Change() {
    std::vector<CoreView> views;
    std::vector<CoreGroup> groups;
    Walk(tree.Root(), views, groups);
    // The background stays as it is; views may go below it.
    std::erase(views, CoreView(background));

    std::vector<CoreView> orphans;
    for (CoreView view : made)
      if (!view->Owner) orphans.push_back(view);

    const int kind = random.Below(14);
    if (views.empty() || kind == 0) return AddNew();
    CoreView view = random.Of(views);
    CoreGroup group = random.Of(groups);
    switch (kind) {
    case 1:
      if (orphans.empty()) return AddNew();
      return Readd(random.Of(orphans), group);
    case 2:
      Note("remove", view);
      return CoreGroup__Remove(view->Owner, view);
    case 3:
      Note("restack", view);
      return CoreGroup__RestackTop(view->Owner, view);
    case 4: {
      const XPoint by = {random.Between(-30, 30), random.Between(-30, 30)};
      Note("move", view) << " by " << by.X << "," << by.Y;
      return CoreView__MoveView(view, by, 0);
    }
    case 5:
      return Reshape(view);
    case 6: {
      const XSet layout = XSet(random.Below(64));
      Note("layout", view) << " " << layout;
      return CoreView__OnSetLayout(view, layout);
    }
    case 7:
      return Toggle(view, CoreViewStateVisible, "visible");
    case 8:
      return Toggle(view, CoreViewStateEmbedded, "embedded");
    case 9:
      return Toggle(view, CoreViewStateAlphaBlended, "blended");
    case 10: {
      const int values[] = {0, 64, 128, 200, 255, 300, -5};
      const int opacity = values[random.Below(7)];
      Note("opacity", group) << " " << opacity;
      return CoreGroup__OnSetOpacity(group, opacity);
    }
    case 11:
      if (group == tree.Root()) return;
      Note("buffered", group) << " " << !group->buffer;
      return CoreGroup__OnSetBuffered(group, !group->buffer);
    case 12:
      return Arrange(view);
    default:
      if (TestRect rect = VqCastObjectTo(view, TestRect)) {
        Note("color", rect);
        return TestRect__OnSetColor(rect, AnyColor(random));
      }
      return Reshape(view);
    }
  }

  void AddNew() {
    std::vector<CoreView> views;
    std::vector<CoreGroup> groups;
    Walk(tree.Root(), views, groups);
    CoreGroup group = random.Of(groups);
    const XPoint size = SizeOf(group);

    CoreView view;
    const int kind = random.Below(20);
    if (kind < 9) {
      view =
          NewTestGradient(AnyRect(random, size), AnyColor(random),
                          AnyColor(random), AnyColor(random), AnyColor(random));
    } else if (kind < 12) {
      view = NewTestLine(AnyPoint(random, size), AnyPoint(random, size),
                         AnyColor(random), AnyColor(random));
    } else if (kind < 14) {
      view = NewTestQuad(AnyPoint(random, size), AnyPoint(random, size),
                         AnyPoint(random, size), AnyPoint(random, size),
                         AnyColor(random));
    } else if (kind < 17) {
      CoreGroup child = VqNewObject(CoreGroup, 0);
      CoreRectView__OnSetBounds(child, AnyRect(random, size));
      view = child;
    } else {
      CoreOutline outline = VqNewObject(CoreOutline, 0);
      CoreRectView__OnSetBounds(outline, AnyRect(random, size));
      CoreOutline__OnSetFormation(outline, XEnum(random.Below(13)));
      CoreOutline__OnSetSpace(outline, random.Below(6));
      view = outline;
    }
    const int priorities[] = {-1, 0, 0, 0, 1};
    view->StackingPriority = priorities[random.Below(5)];
    if (random.Chance(30))
      CoreView__ChangeViewState(view, CoreViewStateEmbedded, 0);
    if (random.Chance(30)) CoreView__OnSetLayout(view, XSet(random.Below(64)));
    made.push_back(tree.Keep(view));
    Readd(view, group);
  }

  void Readd(CoreView aView, CoreGroup aGroup) {
    const int orders[] = {0, 0, -1, -2, -3};
    const int order = orders[random.Below(5)];
    Note("add", aView) << " to " << Name(aGroup) << " order " << order;
    CoreGroup__Add(aGroup, aView, order);
  }

  // New geometry; a group's new size rearranges its views.
  void Reshape(CoreView aView) {
    const XPoint size = aView->Owner ? SizeOf(aView->Owner) : XPoint{480, 272};
    if (CoreRectView rect = VqCastObjectTo(aView, CoreRectView)) {
      XRect bounds = AnyRect(random, size);
      if (random.Chance(50)) // the same place, another size
        bounds =
            XRect{rect->Bounds.Point1,
                  {rect->Bounds.Point1.X + bounds.Point2.X - bounds.Point1.X,
                   rect->Bounds.Point1.Y + bounds.Point2.Y - bounds.Point1.Y}};
      Note("bounds", aView) << " " << bounds.Point1.X << "," << bounds.Point1.Y
                            << "," << bounds.Point2.X << "," << bounds.Point2.Y;
      return CoreRectView__OnSetBounds(rect, bounds);
    }
    if (CoreLineView line = VqCastObjectTo(aView, CoreLineView)) {
      Note("point1", aView);
      return CoreLineView__OnSetPoint1(line, AnyPoint(random, size));
    }
    if (CoreQuadView quad = VqCastObjectTo(aView, CoreQuadView)) {
      Note("point3", aView);
      return CoreQuadView__OnSetPoint3(quad, AnyPoint(random, size));
    }
  }

  // The arrangement settings of an outline.
  void Arrange(CoreView aView) {
    CoreOutline outline = VqCastObjectTo(aView, CoreOutline);
    if (!outline) return Toggle(aView, CoreViewStateEmbedded, "embedded");
    switch (random.Below(3)) {
    case 0: {
      const XEnum formation = XEnum(random.Below(13));
      Note("formation", outline) << " " << formation;
      return CoreOutline__OnSetFormation(outline, formation);
    }
    case 1: {
      const XPoint offset = {random.Between(-20, 20), random.Between(-20, 20)};
      Note("scroll", outline) << " " << offset.X << "," << offset.Y;
      return CoreOutline__OnSetScrollOffset(outline, offset);
    }
    default: {
      const int space = random.Below(8);
      Note("space", outline) << " " << space;
      return CoreOutline__OnSetSpace(outline, space);
    }
    }
  }

  void Toggle(CoreView aView, XSet aFlag, const char* aWhat) {
    const bool set = !Has(aView, aFlag);
    Note(aWhat, aView) << " " << set;
    CoreView__ChangeViewState(aView, set ? aFlag : 0, set ? 0 : aFlag);
  }

  std::string Name(CoreView aView) {
    if (aView == tree.Root()) return "root";
    for (size_t i = 0; i < made.size(); i++)
      if (made[i] == aView)
        return std::string(VqClassOf(aView)->_Name) + "#" + std::to_string(i);
    return "background";
  }

  std::ostringstream& Note(const char* aWhat, CoreView aView) {
    log << "\n  " << aWhat << " " << Name(aView);
    return log;
  }

  ViewTree& tree;
  Random random;
  TestRect background = nullptr;
  std::vector<CoreView> made;
  std::ostringstream log;
};

void WritePicture(const ScreenPixels& aPixels, const std::string& aName) {
  const char* folder = std::getenv("TEST_TMPDIR");
  const std::string path = std::string(folder ? folder : "/tmp/") + aName;
  pngimage::WritePng(path,
                     pngimage::FromPixels(aPixels.data(), 2 * 480, 480, 272,
                                          pngimage::PixelFormat::RGB565));
}

// Runs one sequence; empty when every update showed the tree as it is,
// else what went wrong.
std::string RunSequence(uint32_t aSeed, bool aListChanges) {
  ViewTree tree;
  Sequence sequence(tree, aSeed);
  std::string problem;
  int step = 0;

  auto check = [&]() -> bool {
    const ScreenPixels shown = tree.Shown();
    const ScreenPixels redrawn = tree.Redrawn();
    const std::string difference = ScreenDifference(redrawn, shown);
    if (difference.empty()) return true;
    const std::string name = "tree_seed_" + std::to_string(aSeed);
    WritePicture(shown, name + "_shown.png");
    WritePicture(redrawn, name + "_redrawn.png");
    problem = "seed " + std::to_string(aSeed) + ", step " +
              std::to_string(step) + ": " + difference +
              "\nchanges:" + sequence.Log() + "\ntree:" + sequence.Dump() +
              "\n(pictures " + name + "_*.png in TEST_TMPDIR)";
    return false;
  };
  // Every pass that updates the screen is checked, until all is drawn.
  auto passes = [&]() -> bool {
    for (int pass = 0; pass < 20; pass++) {
      if (tree.Settled()) return true;
      if (tree.Pass() && !check()) return false;
    }
    problem = "seed " + std::to_string(aSeed) + ": the tree never settles";
    return false;
  };

  if (tree.Change([&] { sequence.Build(); }) && !check()) return problem;
  if (!passes()) return problem;
  for (step = 1; step <= StepsPerSequence; step++) {
    if (tree.Change([&] { sequence.Step(step); }) && !check()) return problem;
    if (!passes()) return problem;
  }
  const std::string console = tree.TakeConsole();
  if (console.find("ERROR") != std::string::npos)
    return "seed " + std::to_string(aSeed) + ": " + console;
  if (aListChanges)
    std::printf("changes of seed %u:%s\n", aSeed, sequence.Log().c_str());
  return "";
}

int FromEnvironment(const char* aName, int aDefault) {
  const char* value = std::getenv(aName);
  return value ? std::atoi(value) : aDefault;
}

TEST(TreeIncremental, EveryUpdateShowsTheWholeTreeAsDrawnFromScratch) {
  const int only = FromEnvironment("TEMPIX_TREE_SEED", 0);
  if (only > 0) {
    const std::string problem = RunSequence(uint32_t(only), true);
    EXPECT_EQ(problem, "");
    return;
  }
  const int sequences =
      FromEnvironment("TEMPIX_TREE_SEQUENCES", DefaultSequences);
  std::string first;
  std::vector<int> failing;
  for (int seed = 1; seed <= sequences; seed++) {
    const std::string problem = RunSequence(uint32_t(seed), false);
    if (problem.empty()) continue;
    if (first.empty()) first = problem;
    failing.push_back(seed);
  }
  std::ostringstream seeds;
  for (int seed : failing)
    seeds << " " << seed;
  EXPECT_TRUE(failing.empty())
      << failing.size() << " of " << sequences << " sequences failed, seeds"
      << seeds.str() << " (rerun one with TEMPIX_TREE_SEED=<seed>); the "
      << "first:\n"
      << first;
}

} // namespace
