// Issues: the task heap, the task limit, flushing (readers first), the queue,
// locking that drains pending work, and what surfaces and issues hold on
// each other while tasks are outstanding.
#include "task_recording.h"

namespace gfx_test {
namespace {

// The configured task limit, then what the engine makes of it: the limit in force, the heap bytes
// of an issue and the free bytes below which an issue is flushed.
struct LimitCase {
  int configured;
  int tasks;
  int heapSize;
  int threshold;
};

class IssueLimitTest : public GfxTest,
                       public testing::WithParamInterface<LimitCase> {
protected:
  void TearDown() override {
    // The limits are globals, so they are worked out again for the usual 100 tasks before the
    // engine stops.
    VqMaxIssueTasks = 100;
    InitIssueLimits();
    GfxTest::TearDown();
  }
};

TEST_P(IssueLimitTest, HeapAndFlushThresholdFollowTheTaskLimit) {
  VqMaxIssueTasks = GetParam().configured;
  InitIssueLimits();
  EXPECT_EQ(VqMaxIssueTasks, GetParam().tasks);
  EXPECT_EQ(VqIssueHeapSize, GetParam().heapSize);
  EXPECT_EQ(VqIssueFlushThreshold, GetParam().threshold);
}

// The limit is held to 1..8192. The heap is 64 bytes per task plus 512: 100 tasks give 6912. The
// threshold is a sixteenth of the heap, held to 128..8192: 6912 / 16 = 432, while 576 / 16 = 36 is
// raised to 128 and 256512 / 16 = 16032 is cut to 8192.
INSTANTIATE_TEST_SUITE_P(Limits, IssueLimitTest,
                         testing::Values(LimitCase{100, 100, 6912, 432},
                                         LimitCase{0, 1, 576, 128},
                                         LimitCase{-3, 1, 576, 128},
                                         LimitCase{2000, 2000, 128512, 8032},
                                         LimitCase{4000, 4000, 256512, 8192},
                                         LimitCase{9000, 8192, 524800, 8192}));

class IssueTest : public GfxTest {
protected:
  void SetUp() override {
    GfxTest::SetUp();
    dst = Native(64);
    ASSERT_TRUE(dst);
  }
  void TearDown() override {
    VqFreeSurface(dst);
    GfxTest::TearDown();
  }
  static XSurface* Native(int aSize) {
    return VqCreateSurface(VQ_PIXEL_FORMAT_NATIVE, aSize, aSize, nullptr, 0,
                           0);
  }
  // Task data grows up from LowerHeap and task records grow down from UpperHeap; the gap between
  // them is free.
  static int Free(const XIssue* aIssue) {
    return static_cast<int>(aIssue->UpperHeap - aIssue->LowerHeap);
  }

  XSurface* dst = nullptr;
};

TEST_F(IssueTest, NewIssueIsOpenOnItsSurfaceWithAnEmptyHeap) {
  // Read after the surface exists, so the difference below is the issue alone: its record and the
  // heap behind it.
  const XInt32 before = VqResourcesMemory;
  XIssue* issue = VqInitIssue(dst);
  ASSERT_TRUE(issue);
  EXPECT_EQ(dst->Tasks, issue);
  EXPECT_EQ(issue->Surface, dst);
  EXPECT_EQ(issue->List, &VqIssuesUsed);
  EXPECT_EQ(issue->Tasks, nullptr);
  EXPECT_EQ(issue->LowerHeap, reinterpret_cast<XUInt8*>(issue + 1));
  EXPECT_EQ(issue->UpperHeap, issue->UpperEnd);
  EXPECT_EQ(Free(issue), 6912);
  EXPECT_EQ(VqResourcesMemory - before, int(sizeof(XIssue)) + 6912);
  EXPECT_EQ(VqInitIssue(dst), issue); // re-opened, not a second one
}

TEST_F(IssueTest, TaskDataAlwaysLeavesRoomForOneTaskRecord) {
  XIssue* issue = VqInitIssue(dst);
  // A task record takes 20 bytes. This request would leave 19, so it is refused, while one byte
  // less just fits.
  EXPECT_EQ(VqAllocTaskData(issue, 6912 - 19), nullptr);
  XUInt8* data = static_cast<XUInt8*>(VqAllocTaskData(issue, 6912 - 20));
  EXPECT_EQ(data, reinterpret_cast<XUInt8*>(issue + 1));
  EXPECT_EQ(Free(issue), 20);
  EXPECT_EQ(issue->Peak, 6912 - 20);
  XTask* task = VqAllocTask(issue, nullptr);
  ASSERT_TRUE(task);
  EXPECT_EQ(reinterpret_cast<XUInt8*>(task), issue->UpperEnd - 20);
  EXPECT_EQ(VqAllocTask(issue, nullptr), nullptr);
  // Even an empty request fails, because no room for a task record would remain.
  EXPECT_EQ(VqAllocTaskData(issue, 0), nullptr);
  task->Token = 0; // an empty task draws nothing
  VqFreeTaskData(issue, data);
}

TEST_F(IssueTest, FreeingTaskDataOnlyWithinTheUsedArea) {
  XIssue* issue = VqInitIssue(dst);
  XUInt8* first = static_cast<XUInt8*>(VqAllocTaskData(issue, 16));
  XUInt8* second = static_cast<XUInt8*>(VqAllocTaskData(issue, 16));
  XUInt8* end = issue->LowerHeap;

  // Three pointers outside the used data: the first free byte, one before the heap and one in the
  // free gap. None of them may move LowerHeap.
  VqFreeTaskData(issue, end); // at the free end
  VqFreeTaskData(issue, first - 4);
  VqFreeTaskData(issue, issue->UpperHeap - 4);
  EXPECT_EQ(issue->LowerHeap, end);
  // Freeing sets LowerHeap back to the pointer and so drops everything above it. Blocks therefore
  // go in reverse order of allocation.
  VqFreeTaskData(issue, second);
  EXPECT_EQ(issue->LowerHeap, second);
  VqFreeTaskData(issue, first);
  EXPECT_EQ(issue->LowerHeap, first);
}

TEST_F(IssueTest, ClonesGoDirectlyBehindTheirOriginal) {
  XTask* a = RecordFill(dst, {0, 0, 4, 4}, Packed(1, 1, 1));
  XTask* b = RecordFill(dst, {8, 8, 12, 12}, Packed(1, 1, 1));
  XIssue* issue = dst->Tasks;
  // New tasks go to the head of the list, so the newest comes first.
  ASSERT_EQ(issue->Tasks, b);

  // Returns the clone right behind the original; the list is now b, two clones, a.
  XTask* last = VqAllocTasks(issue, 2, b);
  ASSERT_TRUE(last);
  EXPECT_EQ(b->Next, last);
  ASSERT_TRUE(last->Next);
  EXPECT_EQ(last->Next->Next, a);
  for (XTask* clone : {last, last->Next}) {
    // Clones point to the original's data instead of having a copy, so a change to it shows in all
    // of them.
    EXPECT_EQ(clone->Data, b->Data);
    EXPECT_EQ(AreaOf(clone), AreaOf(b));
    EXPECT_EQ(clone->Token, b->Token);
  }
  EXPECT_EQ(VqAllocTasks(issue, 0, b), nullptr);
  // 1000 records of 20 bytes do not fit into the heap of 6912. The request fails as a whole: the
  // count below is still the two originals and two clones.
  EXPECT_EQ(VqAllocTasks(issue, 1000, b), nullptr);
  EXPECT_EQ(Count(issue), 4);

  XTask* single = VqAllocTask(issue, a);
  EXPECT_EQ(a->Next, single);
  EXPECT_EQ(single->Next, nullptr);
}

TEST_F(IssueTest, TheHundredthTaskFlushesTheIssue) {
  StartTrace();
  // One pixel per task, row by row, so no task covers another. The 99 tasks stay one below the
  // limit.
  for (int i = 0; i < 99; i++)
    RecordFill(dst, {i % 64, i / 64, i % 64 + 1, i / 64 + 1},
               Packed(i, 0, 0));
  ASSERT_TRUE(dst->Tasks);
  EXPECT_EQ(Count(dst->Tasks), 99);
  EXPECT_TRUE(ExecutedLog().empty());

  RecordFill(dst, {0, 10, 1, 11}, Packed(1, 2, 3));
  EXPECT_EQ(dst->Tasks, nullptr);
  EXPECT_EQ(ExecutedLog().size(), 100u);
  // Drawn by the task with i = 5, so the early tasks were executed and not dropped.
  EXPECT_EQ(NativePixel(dst, 5, 0), VqPackClutEntry(5, 0, 0, 255));
}

TEST_F(IssueTest, AFullHeapFlushesBeforeTheTaskLimit) {
  XIssue* issue = VqInitIssue(dst);
  VqAllocTaskData(issue, 6912 - 450);
  VqDoneIssue(dst);
  EXPECT_EQ(dst->Tasks, issue); // 450 free: above the threshold of 432
  VqInitIssue(dst);
  // 450 - 20 = 430 free bytes, now below the threshold, although the issue holds no task at all.
  VqAllocTaskData(issue, 20);
  VqDoneIssue(dst);
  EXPECT_EQ(dst->Tasks, nullptr);
  // The record is kept in the ready list for the next issue instead of being freed.
  EXPECT_EQ(issue->List, &VqIssuesReady);
}

TEST_F(IssueTest, FlushedIssueRecordIsReusedForTheNextIssue) {
  RecordFill(dst, {0, 0, 4, 4}, Packed(1, 1, 1));
  XIssue* issue = dst->Tasks;
  ASSERT_EQ(VqFlushTasks(dst), 1);
  EXPECT_EQ(issue->List, &VqIssuesReady);
  EXPECT_EQ(dst->Used, 1);
  EXPECT_EQ(dst->Pending, 0);

  const XInt32 before = VqResourcesMemory;
  XSurface* other = Native(8);
  // What the new surface costs by itself, so that the check after opening the issue shows that the
  // issue took no new memory.
  const XInt32 surfaceBytes = VqResourcesMemory - before;
  EXPECT_EQ(VqInitIssue(other), issue);
  EXPECT_EQ(VqResourcesMemory - before, surfaceBytes);
  EXPECT_EQ(issue->Tasks, nullptr);
  // A reused record starts empty, with its whole heap free again.
  EXPECT_EQ(Free(issue), 6912);
  VqFlushTasks(other);
  VqFreeSurface(other);
}

TEST_F(IssueTest, FlushWithoutASurfaceTakesTheOldestOpenIssue) {
  // 0 says that there was nothing to flush.
  EXPECT_EQ(VqFlushTasks(nullptr), 0);
  XSurface* other = Native(8);
  RecordFill(dst, {0, 0, 4, 4}, Packed(1, 1, 1));
  RecordFill(other, {0, 0, 4, 4}, Packed(1, 1, 1));
  // Goes into the issue dst already has, which keeps its place in the order; dst is still flushed
  // before the other surface.
  RecordFill(dst, {4, 4, 8, 8}, Packed(1, 1, 1)); // still the older issue

  EXPECT_EQ(VqFlushTasks(nullptr), 1);
  EXPECT_EQ(dst->Tasks, nullptr);
  EXPECT_TRUE(other->Tasks);
  EXPECT_EQ(VqFlushTasks(nullptr), 1);
  EXPECT_EQ(other->Tasks, nullptr);
  EXPECT_EQ(VqFlushTasks(nullptr), 0);
  EXPECT_EQ(VqFlushTasks(dst), 0);
  VqFreeSurface(other);
}

// dst is read by another surface's open issue: whatever is drawn into dst
// must wait until that copy has seen dst's old content.
class ReaderTest : public IssueTest {
protected:
  void SetUp() override {
    IssueTest::SetUp();
    reader = Native(8);
    RecordFill(dst, {0, 0, 8, 8}, Packed(10, 20, 30));
    // Flushed so that dst really holds the old colour before the reader's copy is recorded.
    VqFlushTasks(dst);
    RecordCopy(reader, dst, {0, 0, 8, 8}, 0, 0, 0);
    // The set-up's own fill stays out of the log.
    StartTrace();
  }
  void TearDown() override {
    // Some tests leave the reader's issue open. Flushing it gives back its use of dst before
    // either surface is freed.
    VqFlushTasks(reader);
    VqFreeSurface(reader);
    IssueTest::TearDown();
  }
  XSurface* reader = nullptr;
};

TEST_F(ReaderTest, FlushingASurfaceFirstFlushesTheIssuesReadingIt) {
  RecordFill(dst, {0, 0, 8, 8}, Packed(200, 0, 0));
  // One use from creation and one from the reader's waiting copy.
  EXPECT_EQ(dst->Used, 2);
  VqFlushTasks(dst);
  ASSERT_EQ(ExecutedLog().size(), 2u);
  EXPECT_EQ(ExecutedLog()[0].surface, reader);
  EXPECT_EQ(ExecutedLog()[1].surface, dst);
  EXPECT_EQ(reader->Tasks, nullptr);
  // The copy got the colour from before the second fill. In the other order it would show (200, 0,
  // 0).
  EXPECT_EQ(NativePixel(reader, 3, 3), VqPackClutEntry(10, 20, 30, 255));
  EXPECT_EQ(NativePixel(dst, 3, 3), VqPackClutEntry(200, 0, 0, 255));
  EXPECT_EQ(dst->Used, 1);
}

TEST_F(ReaderTest, LockingForReadingLeavesTheReadersOpen) {
  XSurfaceLockRecord lock{};
  ASSERT_TRUE(VqLockSurface(dst, 0, 0, 8, 8, 0, 0, VQ_LOCK_PIXEL_READ, &lock));
  // Reading does not change dst, so the waiting copy can still run later with the right result.
  EXPECT_TRUE(reader->Tasks);
  EXPECT_TRUE(ExecutedLog().empty());
  auto* pixels = static_cast<XUInt32*>(lock.Memory.Pixel1);
  EXPECT_EQ(pixels[0], VqPackClutEntry(10, 20, 30, 255));
  VqUnlockSurface(dst, &lock);
}

TEST_F(ReaderTest, LockingForWritingDrainsTheReaders) {
  XSurfaceLockRecord lock{};
  ASSERT_TRUE(
      VqLockSurface(dst, 0, 0, 8, 8, 0, 0, VQ_LOCK_PIXEL_WRITE, &lock));
  // The caller may change pixels as soon as it has the lock, so the copy must have run by then.
  EXPECT_EQ(reader->Tasks, nullptr);
  EXPECT_EQ(NativePixel(reader, 7, 7), VqPackClutEntry(10, 20, 30, 255));
  EXPECT_EQ(dst->Owned, 2);
  // Creation and the lock; the reader's use went with its flush.
  EXPECT_EQ(dst->Used, 2);
  VqUnlockSurface(dst, &lock);
  EXPECT_EQ(dst->Owned, 1);
  EXPECT_EQ(dst->Used, 1);
}

TEST_F(ReaderTest, LockingWithoutWaitingLeavesThePendingWork) {
  RecordFill(dst, {0, 0, 8, 8}, Packed(200, 0, 0));
  XSurfaceLockRecord lock{};
  ASSERT_TRUE(VqLockSurface(dst, 0, 0, 8, 8, 0, 0,
                            VQ_LOCK_PIXEL_READ | VQ_LOCK_DONT_WAIT, &lock));
  // Even the fill waiting on dst itself is not executed, so the memory handed out still shows the
  // old content.
  EXPECT_TRUE(dst->Tasks);
  EXPECT_TRUE(ExecutedLog().empty());
  VqUnlockSurface(dst, &lock);
}

TEST_F(ReaderTest, WaitingSaysWhetherAnythingWasFlushed) {
  // With 0 the readers are left alone, and dst has no issue of its own, so nothing happens. With 1
  // the reader's copy is flushed, after which a second wait finds nothing.
  EXPECT_FALSE(VqWaitForSurface(dst, 0));
  EXPECT_TRUE(VqWaitForSurface(dst, 1));
  EXPECT_EQ(ExecutedLog().size(), 1u);
  EXPECT_FALSE(VqWaitForSurface(dst, 1));
}

TEST_F(IssueTest, UnlockingWithoutALockChangesNothing) {
  XSurfaceLockRecord lock{};
  // A zeroed record stands for no lock. After a real lock the first unlock uses the record up, so
  // the second one changes no counts.
  VqUnlockSurface(dst, &lock);
  EXPECT_EQ(dst->Owned, 1);
  ASSERT_TRUE(VqLockSurface(dst, 0, 0, 1, 1, 0, 0, VQ_LOCK_PIXEL_READ, &lock));
  VqUnlockSurface(dst, &lock);
  VqUnlockSurface(dst, &lock);
  EXPECT_EQ(dst->Owned, 1);
  EXPECT_EQ(dst->Used, 1);
}

TEST_F(IssueTest, SourceFreedWhileReadGoesOnceItsTasksComplete) {
  XSurface* src = Native(8);
  RecordCopy(dst, src, {0, 0, 8, 8}, 0, 0, VQ_TASK_SOLID); // software copy
  VqFreeSurface(src);
  // With a limit of 0 the trim throws out whatever is idle. The source stays because the waiting
  // copy still holds its one use. The fixture's constructor restores the limit for the next test.
  VqMaxSurfaceCacheSize = 0;
  TrimSurfaceCache(0);
  EXPECT_TRUE(IsListed(src));
  EXPECT_EQ(src->Used, 1);

  VqFlushTasks(dst); // the executor locks and unlocks the unowned source
  // Completion took the last use, and the cache is over its limit, so the source goes without
  // another trim.
  EXPECT_FALSE(IsListed(src));
}

TEST_F(IssueTest, DestroyedSurfaceDropsItsOpenIssueAndReleasesItsSources) {
  XSurface* src = Native(8);
  XSurface* doomed = Native(8);
  RecordCopy(doomed, src, {0, 0, 8, 8}, 0, 0, 0);
  XIssue* issue = doomed->Tasks;
  EXPECT_EQ(src->Used, 2);
  StartTrace();

  VqFreeSurface(doomed);
  VqMaxSurfaceCacheSize = 0;
  // Forces the freed surface out of the cache, open issue and all. The source is still owned and
  // survives.
  TrimSurfaceCache(0);
  EXPECT_FALSE(IsListed(doomed));
  EXPECT_EQ(issue->List, &VqIssuesReady);
  // The dropped copy gave back its use of the source although it was never executed.
  EXPECT_EQ(src->Used, 1);
  EXPECT_TRUE(ExecutedLog().empty());
  VqFreeSurface(src);
}

TEST_F(IssueTest, ShutDownWithOpenIssuesGivesEverythingBack) {
  XSurface* src = Native(8);
  RecordCopy(dst, src, {0, 0, 8, 8}, 0, 0, 0);
  XCachedGlyph* glyph = VqCreateGlyph(4, 4, nullptr, 'a');
  auto* text = NewData<XDrawTextData>(dst, sizeof(XTextGlyph));
  text->NoOfGlyphs = 1;
  // The task takes over the use the glyph got when it was created.
  reinterpret_cast<XTextGlyph*>(text + 1)->Glyph = glyph;
  NewTask(dst, VQ_TASKID_DRAW_TEXT, VQ_TASK_SOLID, {0, 0, 8, 8}, text);
  VqDoneIssue(dst);
  // Freed while the copy still reads it, and nothing is flushed here, so the engine shuts down
  // with the tasks waiting.
  VqFreeSurface(src);
  // The fixture checks that every counted byte went.
}

TEST_F(IssueTest, CompletionReleasesTheGlyphsOfTextTasks) {
  XCachedGlyph* glyph = VqCreateGlyph(4, 4, nullptr, 'a');
  glyph->Used++; // the text task's own use
  auto* text = NewData<XDrawTextData>(dst, 2 * sizeof(XTextGlyph));
  text->NoOfGlyphs = 2;
  auto* glyphs = reinterpret_cast<XTextGlyph*>(text + 1);
  glyphs[0].Glyph = glyphs[1].Glyph = glyph;
  // Uses are counted per entry, not per glyph: the same glyph twice in a text needs two, which
  // makes 3 with the one from creation.
  glyph->Used++;
  SetRect(text, {0, 0, 8, 8});
  NewTask(dst, VQ_TASKID_DRAW_TEXT, VQ_TASK_SOLID, {0, 0, 8, 8}, text);
  VqDoneIssue(dst);
  EXPECT_EQ(glyph->Used, 3);
  VqFlushTasks(dst);
  EXPECT_EQ(glyph->Used, 1);
  // Set to zero on completion, so the same entries cannot be released twice. The data can still be
  // read because the issue's memory is kept for reuse.
  EXPECT_EQ(text->NoOfGlyphs, 0);
}

TEST_F(IssueTest, NoMemoryForAnIssueReportsCode40) {
  ExhaustHeap();
  EXPECT_EQ(VqInitIssue(dst), nullptr);
  // The surface is left without an issue, as it was before the call.
  EXPECT_EQ(dst->Tasks, nullptr);
  EXPECT_EQ(Console(), "VEQA ERROR: code: 40\n");
}

TEST_F(IssueTest, IssueMemoryComesFromTheCacheFirst) {
  // 48 * 48 pixels of 4 bytes are 9216 bytes, enough for the 6912 byte heap and its record.
  XSurface* idle = Native(48); // larger than an issue
  VqFreeSurface(idle);
  // Taken after the surface went idle, so evicting it is the one way left to get memory.
  ExhaustHeap();
  EXPECT_TRUE(VqInitIssue(dst));
  EXPECT_FALSE(IsListed(idle));
  // Finding room in the cache is not an error, so nothing is reported.
  EXPECT_EQ(Console(), "");
}

TEST_F(IssueTest, CountingSumsOpaqueAndBlendedAreas) {
  RecordFill(dst, {0, 0, 4, 5}, Packed(1, 1, 1));
  RecordFill(dst, {0, 0, 2, 3}, Packed(1, 1, 1, 128),
             VQ_TASK_SOLID | VQ_TASK_ALPHABLEND);
  RecordFill(dst, {10, 10, 20, 11}, Packed(1, 1, 1));
  int tasks = 0, opaque = 0, blended = 0;
  VqCountTasks(dst->Tasks, &tasks, &opaque, &blended);
  EXPECT_EQ(tasks, 3);
  // 4 * 5 + 10 * 1. The blended area of 2 * 3 lies on top of the first fill and is not taken off.
  EXPECT_EQ(opaque, 30);
  EXPECT_EQ(blended, 6);
}

} // namespace
} // namespace gfx_test
