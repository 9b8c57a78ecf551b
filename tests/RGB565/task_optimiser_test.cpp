// The optimiser on small recorded scenes: hidden opaque work is dropped or
// clipped, small overlaps are not split, accelerated work is grouped.
#include <algorithm>
#include <set>
#include <utility>

#include "task_recording.h"

namespace gfx_test {
namespace {

// Runs the task optimiser on small recorded scenes and compares the resulting task list, or the
// log of executed tasks, with the expected one. The elimination tests record overlapping work,
// call VqEliminateTasks on the surface's issue and read the remaining rectangles, newest first.
// The reorder tests record on a screen surface and compare task pointers oldest first, because
// reordering also turns the list round. Some tests flush instead, and look at what was carried out
// and at the use counts. The driver table calls HasAcceleratedDriver directly on hand-made tasks
// and records nothing.
const Area Occluder = {50, 50, 150, 150};

// Gives each test a fresh 200 by 200 surface, made after the base fixture is set up and freed
// before it is torn down. Nothing in Eliminate empties the task list, so a second call in one test
// would also see the tasks of the first.
class OptimiserTest : public GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    dst = VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, 200, 200, nullptr, 0, 0);
    ASSERT_TRUE(dst);
  }
  void TearDown() override {
    VqFreeSurface(dst);
    GfxTest::TearDown();
  }

  // Records aOlder, then aNewer on top of it, and eliminates.
  std::vector<Area> Eliminate(Area aOlder, Area aNewer,
                              int aNewerFlags = Opaque) {
    RecordFill(dst, aOlder, Packed(1, 2, 3));
    RecordFill(dst, aNewer, Packed(4, 5, 6), aNewerFlags);
    // Elimination edits the issue's list in place and draws nothing, so the result can be read
    // straight from the same list.
    VqEliminateTasks(dst->Tasks);
    return Areas(dst->Tasks);
  }

  XSurface* dst = nullptr;
};

// One task recorded behind Occluder and what must be left of it. An empty remains means that the
// task is dropped altogether. The order of the pieces counts, because the whole list is compared.
struct ClipCase {
  const char* name;
  Area task;
  std::vector<Area> remains; // the task, then its clones
};

class ClipTest : public OptimiserTest,
                 public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, OlderTaskKeepsOnlyWhatSticksOutOfTheOccluder) {
  // New tasks go to the head of the list, so the occluder, recorded last, comes first. Nothing
  // lies in front of it, so it keeps its full area.
  std::vector<Area> expected = {Occluder};
  expected.insert(expected.end(), GetParam().remains.begin(),
                  GetParam().remains.end());
  EXPECT_EQ(Eliminate(GetParam().task, Occluder), expected);
}

// The pieces follow a fixed scheme. At a corner the top or bottom strip takes the full width and
// the side strip only the rest: LeftTop gives 20..100 by 20..50, then 20..50 by 50..100. When
// three sides stick out, the one without an opposite partner is cut off first at full length, as
// the left strip 20..50 by 20..180 in LeftTopBottom. With all four, top and bottom take the full
// width.
INSTANTIATE_TEST_SUITE_P(
    Sides, ClipTest,
    testing::Values(
        ClipCase{"Inside", {60, 60, 140, 140}, {}},
        ClipCase{"Same", {50, 50, 150, 150}, {}},
        ClipCase{"Apart", {0, 0, 50, 200}, {{0, 0, 50, 200}}},
        ClipCase{"Left", {20, 60, 100, 100}, {{20, 60, 50, 100}}},
        ClipCase{"Top", {60, 20, 100, 100}, {{60, 20, 100, 50}}},
        ClipCase{"Right", {100, 60, 180, 100}, {{150, 60, 180, 100}}},
        ClipCase{"Bottom", {60, 100, 100, 180}, {{60, 150, 100, 180}}},
        // A shrink is no split: a thin overlap is cut off all the same.
        ClipCase{"LeftThin", {20, 60, 55, 62}, {{20, 60, 50, 62}}},
        ClipCase{"LeftRight",
                 {20, 60, 180, 100},
                 {{20, 60, 50, 100}, {150, 60, 180, 100}}},
        ClipCase{"TopBottom",
                 {60, 20, 100, 180},
                 {{60, 20, 100, 50}, {60, 150, 100, 180}}},
        ClipCase{"LeftTop",
                 {20, 20, 100, 100},
                 {{20, 20, 100, 50}, {20, 50, 50, 100}}},
        ClipCase{"TopRight",
                 {100, 20, 180, 100},
                 {{100, 20, 180, 50}, {150, 50, 180, 100}}},
        ClipCase{"LeftBottom",
                 {20, 100, 100, 180},
                 {{20, 150, 100, 180}, {20, 100, 50, 150}}},
        ClipCase{"RightBottom",
                 {100, 100, 180, 180},
                 {{100, 150, 180, 180}, {150, 100, 180, 150}}},
        ClipCase{"LeftTopRight",
                 {20, 20, 180, 100},
                 {{20, 20, 180, 50}, {20, 50, 50, 100}, {150, 50, 180, 100}}},
        ClipCase{
            "LeftRightBottom",
            {20, 100, 180, 180},
            {{20, 150, 180, 180}, {20, 100, 50, 150}, {150, 100, 180, 150}}},
        ClipCase{"LeftTopBottom",
                 {20, 20, 100, 180},
                 {{20, 20, 50, 180}, {50, 20, 100, 50}, {50, 150, 100, 180}}},
        ClipCase{
            "TopRightBottom",
            {100, 20, 180, 180},
            {{150, 20, 180, 180}, {100, 20, 150, 50}, {100, 150, 150, 180}}},
        ClipCase{"AllFour",
                 {20, 20, 180, 180},
                 {{20, 20, 180, 50},
                  {20, 150, 180, 180},
                  {20, 50, 50, 150},
                  {150, 50, 180, 150}}},
        // Splits need an overlap of more than 15 pixels each way.
        ClipCase{"Overlap15x100", {20, 60, 180, 75}, {{20, 60, 180, 75}}},
        ClipCase{"Overlap100x15", {60, 20, 75, 180}, {{60, 20, 75, 180}}},
        ClipCase{"Overlap16x16",
                 {20, 60, 180, 76},
                 {{20, 60, 50, 76}, {150, 60, 180, 76}}}),
    [](const testing::TestParamInfo<ClipCase>& aInfo) {
      // Googletest puts this name into the test's full name, so it must be unique within the suite
      // and hold only letters, digits and underscores.
      return std::string(aInfo.param.name);
    });

// A newer fill that must not count as an occluder, either because of its flags or because it is
// too narrow in one direction.
struct OccluderCase {
  const char* name;
  Area area;
  int flags;
};

class NoOccluderTest : public OptimiserTest,
                       public testing::WithParamInterface<OccluderCase> {};

TEST_P(NoOccluderTest, TaskBehindIsLeftWhole) {
  // This square lies inside the area of every case below, for example 60..70 within the 58..73 of
  // Width15. It would therefore vanish if the newer fill were accepted as an occluder.
  const Area hidden = {60, 60, 70, 70};
  EXPECT_EQ(Eliminate(hidden, GetParam().area, GetParam().flags),
            (std::vector<Area>{GetParam().area, hidden}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoOccluderTest,
    testing::Values(
        OccluderCase{"Blended", {0, 0, 200, 200}, Opaque | VQ_TASK_ALPHABLEND},
        OccluderCase{"NotEntireArea", {0, 0, 200, 200}, VQ_TASK_SOLID},
        OccluderCase{"Width15", {58, 0, 73, 200}, Opaque},
        OccluderCase{"Height15", {0, 58, 200, 73}, Opaque}),
    [](const testing::TestParamInfo<OccluderCase>& aInfo) {
      return std::string(aInfo.param.name);
    });

// The counterpart of Width15 and Height15: 58..74 is 16 pixels each way, the smallest size that
// still hides what is behind it. The hidden square is only 10 pixels wide, so the limit here
// applies to the occluder and not to the overlap.
TEST_F(OptimiserTest, SixteenPixelOccluderDoesHide) {
  EXPECT_EQ(Eliminate({60, 60, 70, 70}, {58, 58, 74, 74}),
            (std::vector<Area>{{58, 58, 74, 74}}));
}

TEST_F(OptimiserTest, OccluderIsClippedByOccludersInFrontOfIt) {
  // The middle one loses all but a 10-pixel strip to the newest one and
  // then hides nothing; unclipped it would have hidden the oldest.
  RecordFill(dst, {95, 10, 105, 90}, Packed(1, 1, 1));
  // The newest fill covers x up to 100, so this one shrinks from 90..110 to 100..110. The oldest
  // is cut by the newest alone, from 95..105 to 100..105, and survives although the strip covers
  // it.
  RecordFill(dst, {90, 0, 110, 100}, Packed(2, 2, 2));
  RecordFill(dst, {0, 0, 100, 100}, Packed(3, 3, 3));
  VqEliminateTasks(dst->Tasks);
  EXPECT_EQ(Areas(dst->Tasks),
            (std::vector<Area>{
                {0, 0, 100, 100}, {100, 0, 110, 100}, {100, 10, 105, 90}}));
}

TEST_F(OptimiserTest, SplitWithoutRoomForClonesLeavesTheTaskWhole) {
  // All four sides stick out of the occluder, so the split makes four pieces: the task itself and
  // three clones.
  RecordFill(dst, {20, 20, 180, 180}, Packed(1, 1, 1));
  RecordFill(dst, Occluder, Packed(2, 2, 2));
  XIssue* issue = dst->Tasks;
  // Room for two task records, three needed.
  const int free = static_cast<int>(issue->UpperHeap - issue->LowerHeap);
  // Takes all but 40 bytes of the gap between the two ends of the issue's heap. The split has to
  // be all or nothing: with only some of the clones, a visible part of the task would be lost.
  ASSERT_TRUE(VqAllocTaskData(issue, free - 40));
  VqEliminateTasks(issue);
  EXPECT_EQ(Areas(issue), (std::vector<Area>{Occluder, {20, 20, 180, 180}}));
}

// Every placement of a task around an occluder on a grid of edges: the
// pieces are disjoint, lie inside the task and cover exactly what the
// occluder leaves visible, or the task stays whole where a split would be
// needed for an overlap of 15 pixels or less.
TEST_F(OptimiserTest, PiecesCoverExactlyTheVisiblePartOnAGridOfPlacements) {
  const Area occluder = {40, 40, 80, 80};
  // The edges lie outside the occluder, on its borders and 15 pixels inside them, so overlaps of
  // 10, 15, 25 and 40 pixels occur. Six edges give 15 ranges per axis and 225 placements.
  const int edges[] = {20, 40, 55, 65, 80, 100};
  using Pixel = std::pair<int, int>;
  // Collects the covered pixels. Inserting a pixel a second time reports false, which clears
  // aDisjoint for good, while the loop still goes on to gather the full set.
  auto pixels = [](const std::vector<Area>& aAreas, bool* aDisjoint) {
    std::set<Pixel> covered;
    *aDisjoint = true;
    for (const Area& a : aAreas)
      for (int y = a[1]; y < a[3]; y++)
        for (int x = a[0]; x < a[2]; x++)
          *aDisjoint &= covered.insert({x, y}).second;
    return covered;
  };

  for (int x1 : edges)
    for (int x2 : edges)
      for (int y1 : edges)
        for (int y2 : edges) {
          if (x1 >= x2 || y1 >= y2) continue;
          const Area task = {x1, y1, x2, y2};
          // Each placement gets its own surface, so that no task of an earlier one is left in the
          // list.
          XSurface* surface =
              VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, 100, 100, nullptr, 0, 0);
          RecordFill(surface, task, Packed(1, 1, 1));
          RecordFill(surface, occluder, Packed(2, 2, 2));
          VqEliminateTasks(surface->Tasks);
          std::vector<Area> pieces = Areas(surface->Tasks);
          // The occluder is the newest task and must stay untouched. It is taken off the list so
          // that only the pieces of the older task are compared.
          ASSERT_EQ(pieces.front(), occluder);
          pieces.erase(pieces.begin());

          // Width and height of the overlap with the occluder; zero or less means that the two do
          // not meet on that axis.
          const int ix = std::min(x2, 80) - std::max(x1, 40);
          const int iy = std::min(y2, 80) - std::max(y1, 40);
          // Counts the sides on which the task sticks out. A task of 20..55 by 40..80 has one such
          // side and is cut to 20..40 although ix is 15. A task of 20..55 by 20..65 has two, and
          // the same ix of 15 keeps it whole.
          const int sides = (x1 < 40) + (y1 < 40) + (x2 > 80) + (y2 > 80);
          // Every combination of two or more sides needs clones.
          const bool whole =
              ix <= 0 || iy <= 0 || (sides >= 2 && (ix < 16 || iy < 16));

          bool disjoint = false;
          std::set<Pixel> got = pixels(pieces, &disjoint);
          std::set<Pixel> want;
          for (int y = y1; y < y2; y++)
            for (int x = x1; x < x2; x++)
              if (whole || !(x >= 40 && x < 80 && y >= 40 && y < 80))
                want.insert({x, y});
          EXPECT_TRUE(disjoint) << x1 << "," << y1 << "," << x2 << "," << y2;
          EXPECT_EQ(got, want) << x1 << "," << y1 << "," << x2 << "," << y2;

          VqFreeSurface(surface);
          VqCleanSurfaceCache();
        }
}

TEST_F(OptimiserTest, HiddenCopyIsNotDrawnButReleasesItsSource) {
  XSurface* src =
      VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, 20, 20, nullptr, 0, 0);
  // The copy lies wholly inside the occluder, so elimination drops it. RecordCopy raises the
  // source's use count from 1 to 2, and the flush must bring it back to 1 even though the copy
  // never reaches the executor.
  RecordCopy(dst, src, {60, 60, 80, 80}, 0, 0, VQ_TASK_SOLID);
  RecordFill(dst, Occluder, Packed(9, 9, 9));
  EXPECT_EQ(src->Used, 2);

  StartTrace();
  EXPECT_EQ(VqFlushTasks(dst), 1);
  ASSERT_EQ(ExecutedLog().size(), 1u);
  EXPECT_EQ(ExecutedLog()[0].token, VQ_TASKID_FILL_RECTANGLE);
  EXPECT_EQ(src->Used, 1);
  VqFreeSurface(src);
}

TEST_F(OptimiserTest, ClonesShareTheirDataAndReleaseTheSourceOnce) {
  XSurface* src =
      VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, 200, 200, nullptr, 0, 0);
  // The copy fills the surface, so the occluder cuts it into four pieces that refer to one data
  // record. If every piece released the source, the count would fall from 2 to -2 instead of 1.
  RecordCopy(dst, src, {0, 0, 200, 200}, 0, 0, VQ_TASK_SOLID);
  RecordFill(dst, Occluder, Packed(9, 9, 9));
  StartTrace();
  VqFlushTasks(dst);
  EXPECT_EQ(ExecutedLog().size(), 5u); // fill and four pieces of the copy
  EXPECT_EQ(src->Used, 1);
  VqFreeSurface(src);
}

// Execution order and the emulation mark on the screen, where solid fills
// have an accelerated driver and gradient fills do not.
class ReorderTest : public GfxTest {
protected:
  // Returns the recorded task, so that a test can follow it by its address through the reordering,
  // which relinks the records but does not move them.
  XTask* Fill(Area aArea, int aMode) {
    return RecordFill(screen.Get(), aArea, Packed(1, 2, 3),
                      aMode | VQ_TASK_ENTIRE_AREA);
  }
  // Walks the list from its head. That is oldest first only after VqReorderTasks or
  // VqReverseTasks; before that the newest task comes first.
  std::vector<XTask*> Order() {
    std::vector<XTask*> order;
    for (XTask* task = screen.Get()->Tasks->Tasks; task; task = task->Next)
      order.push_back(task);
    return order;
  }
  // Flags is a signed 16-bit field; the cast keeps sign extension from setting bits that are not
  // stored in it.
  static bool Emulated(const XTask* aTask) {
    return static_cast<XUInt16>(aTask->Flags) & VQ_TASK_EMULATION;
  }

  ReorderTest() { screens.push_back(&screen); }
  ScreenSurface screen{100, 100};
};

// These names hold for fills on the screen only. For copies, the driver table below accepts other
// modes.
const int Accelerated = VQ_TASK_SOLID;
const int Software = VQ_TASK_GRADIENT;

TEST_F(ReorderTest, SoftwareTaskSinksBehindAcceleratedTasksItDoesNotOverlap) {
  XTask* a = Fill({0, 0, 10, 10}, Accelerated);
  // Neither c nor d touches this square, so it may be drawn after both without changing the
  // picture, and the three accelerated tasks end up side by side.
  XTask* b = Fill({50, 50, 60, 60}, Software);
  XTask* c = Fill({20, 20, 30, 30}, Accelerated);
  XTask* d = Fill({40, 0, 45, 5}, Accelerated);
  VqReorderTasks(screen.Get()->Tasks);
  EXPECT_EQ(Order(), (std::vector<XTask*>{a, c, d, b}));
  EXPECT_FALSE(Emulated(a));
  EXPECT_TRUE(Emulated(b));
  EXPECT_FALSE(Emulated(c));
}

TEST_F(ReorderTest, SoftwareTaskStopsAtAnOverlapOrAnotherSoftwareTask) {
  XTask* a = Fill({0, 0, 10, 10}, Software);
  XTask* b = Fill({50, 50, 60, 60}, Accelerated);
  // Drawn over a corner of a, 5..10 each way. If a moved behind it, that corner would show a
  // instead of c.
  XTask* c = Fill({5, 5, 15, 15}, Accelerated); // overlaps a
  XTask* d = Fill({70, 70, 80, 80}, Software);
  XTask* e = Fill({90, 90, 95, 95}, Accelerated);
  VqReorderTasks(screen.Get()->Tasks);
  // d passes e; a passes b but not c.
  EXPECT_EQ(Order(), (std::vector<XTask*>{b, a, c, e, d}));
}

TEST_F(ReorderTest, PlainReversalKeepsTheRecordedOrder) {
  XTask* a = Fill({0, 0, 10, 10}, Software);
  XTask* b = Fill({50, 50, 60, 60}, Accelerated);
  VqReverseTasks(screen.Get()->Tasks);
  // The list is recorded newest first, so reversing it alone restores the recorded order. The
  // software fill stays in front although it could pass the other one.
  EXPECT_EQ(Order(), (std::vector<XTask*>{a, b}));
  EXPECT_FALSE(Emulated(a)); // only reordering marks
}

TEST_F(ReorderTest, FlushExecutesInTheReorderedOrder) {
  Fill({0, 0, 10, 10}, Software);
  Fill({50, 50, 60, 60}, Accelerated);
  StartTrace();
  VqFlushTasks(screen.Get());
  ASSERT_EQ(ExecutedLog().size(), 2u);
  EXPECT_EQ(ExecutedLog()[0].area, (Area{50, 50, 60, 60}));
  EXPECT_EQ(ExecutedLog()[1].area, (Area{0, 0, 10, 10}));
  EXPECT_EQ(ExecutedLog()[1].flags & VQ_TASK_EMULATION, VQ_TASK_EMULATION);
  // After the flush the issue is detached from the surface and the counters are idle again: one
  // use and nothing pending.
  EXPECT_EQ(screen.Get()->Tasks, nullptr);
  EXPECT_EQ(screen.Get()->Used, 1);
  EXPECT_EQ(screen.Get()->Pending, 0);
}

// One question to the driver lookup: target format, task token, source format and drawing mode,
// with the expected answer.
struct DriverCase {
  int dstFormat;
  int token;
  int srcFormat; // -2: none
  int mode;
  bool accelerated;
};

class DriverTableTest : public GfxTest,
                        public testing::WithParamInterface<DriverCase> {};

TEST_P(DriverTableTest, AcceleratedOnlyWhereTheTargetHasADriver) {
  const DriverCase& c = GetParam();
  // Bare zeroed structures on the stack are enough here, because the lookup only inspects them and
  // nothing is drawn.
  XSurface dst{};
  dst.Format = static_cast<XInt16>(c.dstFormat);
  XSurface src{};
  src.Format = static_cast<XInt16>(c.srcFormat);
  XCopySurfaceData copy{};
  copy.Surface = &src;
  XTileSurfaceData tile{};
  tile.Surface = &src;
  XFillRectangleData fill{};
  XTask task{};
  task.Token = static_cast<XInt16>(c.token);
  task.Flags = static_cast<XInt16>(c.mode | VQ_TASK_ENTIRE_AREA);
  // Data must match the token, as the source format is reached through it. Only copy and tile
  // cases link src, so srcFormat has no effect on the others, which pass -2.
  task.Data = c.token == VQ_TASKID_COPY_SURFACE   ? static_cast<void*>(&copy)
              : c.token == VQ_TASKID_TILE_SURFACE ? static_cast<void*>(&tile)
                                                  : static_cast<void*>(&fill);
  EXPECT_EQ(HasAcceleratedDriver(&dst, &task) != 0, c.accelerated);
}

// Short names to keep the table readable. Fill is a task token here, whereas inside ReorderTest
// the name means the recording method.
constexpr int Screen = VQ_PIXEL_FORMAT_SCREEN;
constexpr int Native = VQ_PIXEL_FORMAT_NATIVE;
constexpr int Index8 = VQ_PIXEL_FORMAT_INDEX8;
constexpr int Alpha8 = VQ_PIXEL_FORMAT_ALPHA8;
constexpr int RGB565 = VQ_PIXEL_FORMAT_RGB565;
constexpr int Fill = VQ_TASKID_FILL_RECTANGLE;
constexpr int Copy = VQ_TASKID_COPY_SURFACE;
constexpr int Tile = VQ_TASKID_TILE_SURFACE;

// Many rows come in pairs on both sides of a limit: a native copy to the screen is accelerated up
// to mode 3 and not at 4, an RGB565 copy to a native surface up to 1 and not at 2. The suite has
// no name function, so googletest numbers the cases and a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Table, DriverTableTest,
    testing::Values(DriverCase{Screen, Fill, -2, 2, true},
                    DriverCase{Screen, Fill, -2, 3, false},
                    DriverCase{Screen, Fill, -2, 4, false},
                    DriverCase{Native, Fill, -2, 2, false},
                    DriverCase{Native, Copy, Native, 0, true},
                    DriverCase{Native, Copy, Native, 1, false},
                    DriverCase{Native, Copy, Native, 2, false},
                    DriverCase{Native, Copy, RGB565, 0, true},
                    DriverCase{Native, Copy, RGB565, 1, true},
                    DriverCase{Native, Copy, RGB565, 2, false},
                    DriverCase{Native, Copy, Index8, 0, false},
                    DriverCase{Screen, Copy, Native, 0, true},
                    DriverCase{Screen, Copy, Native, 1, true},
                    DriverCase{Screen, Copy, Native, 2, true},
                    DriverCase{Screen, Copy, Native, 3, true},
                    DriverCase{Screen, Copy, Native, 4, false},
                    DriverCase{Screen, Copy, RGB565, 3, true},
                    DriverCase{Screen, Copy, RGB565, 5, false},
                    DriverCase{Screen, Copy, Alpha8, 2, false},
                    DriverCase{Screen, Copy, Index8, 0, false},
                    DriverCase{Screen, Tile, Native, 0, true},
                    DriverCase{Native, Tile, RGB565, 1, true},
                    DriverCase{Screen, VQ_TASKID_DRAW_LINE, -2, 2, false},
                    DriverCase{Screen, VQ_TASKID_DRAW_TEXT, -2, 2, false},
                    DriverCase{Screen, VQ_TASKID_FILL_POLYGON, -2, 2, false},
                    DriverCase{Screen, VQ_TASKID_WARP_SCALE_SURFACE, -2, 0,
                               false},
                    DriverCase{RGB565, Copy, Native, 0, false},
                    DriverCase{Alpha8, Fill, -2, 2, false}));

} // namespace
} // namespace gfx_test
