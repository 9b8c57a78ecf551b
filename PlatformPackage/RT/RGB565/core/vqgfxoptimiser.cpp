// The task optimiser: drops or clips what later opaque tasks hide, and puts
// the list in execution order with accelerated work grouped in front of
// software work it does not overlap.
#include "vqgfxtasks.h"

// Accelerated drivers of the target adaptation. Tile tasks use the copy
// entries; text and polygons would use them with an ALPHA8 source, which
// has none.
struct XDriverEntry {
  XInt16 Token;
  XInt16 Screen;    // destination is the screen, else a native surface
  XInt16 SrcFormat; // NoSource for fills
  XUInt16 Modes;    // bit per mode
  XAccelDriver Driver;
};

constexpr int NoSource = -2;

constexpr XUInt16 Mode(int aMode) {
  return static_cast<XUInt16>(1 << aMode);
}

constexpr XDriverEntry DriverTable[] = {
    {VQ_TASKID_FILL_RECTANGLE, 1, NoSource, Mode(2), XAccelDriver::Fill},
    {VQ_TASKID_COPY_SURFACE, 0, VQ_PIXEL_FORMAT_NATIVE, Mode(0),
     XAccelDriver::Copy},
    {VQ_TASKID_COPY_SURFACE, 0, VQ_PIXEL_FORMAT_RGB565, Mode(0) | Mode(1),
     XAccelDriver::Copy},
    {VQ_TASKID_COPY_SURFACE, 1, VQ_PIXEL_FORMAT_NATIVE, Mode(0) | Mode(2),
     XAccelDriver::Copy},
    {VQ_TASKID_COPY_SURFACE, 1, VQ_PIXEL_FORMAT_NATIVE, Mode(1) | Mode(3),
     XAccelDriver::Blend},
    {VQ_TASKID_COPY_SURFACE, 1, VQ_PIXEL_FORMAT_RGB565,
     Mode(0) | Mode(1) | Mode(2), XAccelDriver::Copy},
    {VQ_TASKID_COPY_SURFACE, 1, VQ_PIXEL_FORMAT_RGB565, Mode(3),
     XAccelDriver::Blend},
};

static int SourceFormatOf(const XTask* aTask) {
  switch (aTask->Token) {
  case VQ_TASKID_COPY_SURFACE:
    return static_cast<const XCopySurfaceData*>(aTask->Data)->Surface->Format;
  case VQ_TASKID_TILE_SURFACE:
    return static_cast<const XTileSurfaceData*>(aTask->Data)->Surface->Format;
  default:
    return NoSource;
  }
}

XAccelDriver FindAcceleratedDriver(const XSurface* aDst,
                                   const XTask* aTask) {
  const int screen = aDst->Format == VQ_PIXEL_FORMAT_SCREEN;
  if (!screen && aDst->Format != VQ_PIXEL_FORMAT_NATIVE)
    return XAccelDriver::None;
  const int token = aTask->Token == VQ_TASKID_TILE_SURFACE
                        ? VQ_TASKID_COPY_SURFACE
                        : aTask->Token;
  if (token != VQ_TASKID_FILL_RECTANGLE && token != VQ_TASKID_COPY_SURFACE)
    return XAccelDriver::None;

  const int source = SourceFormatOf(aTask);
  const int mode = aTask->Flags & VQ_TASK_MODE_MASK;
  for (const XDriverEntry& entry : DriverTable)
    if (entry.Token == token && entry.Screen == screen &&
        entry.SrcFormat == source && (entry.Modes & (1 << mode)))
      return entry.Driver;
  return XAccelDriver::None;
}

int HasAcceleratedDriver(const XSurface* aDst, const XTask* aTask) {
  return FindAcceleratedDriver(aDst, aTask) != XAccelDriver::None;
}

static bool IsOccluder(const XTask* aTask) {
  return (aTask->Flags & VQ_TASK_ENTIRE_AREA) &&
         !(aTask->Flags & VQ_TASK_ALPHABLEND) &&
         aTask->X2 - aTask->X1 >= VQ_ELIMINATE_MIN_EDGE &&
         aTask->Y2 - aTask->Y1 >= VQ_ELIMINATE_MIN_EDGE;
}

static bool Overlap(const XTask* aA, const XTask* aB) {
  return aA->X1 < aB->X2 && aA->Y1 < aB->Y2 && aB->X1 < aA->X2 &&
         aB->Y1 < aA->Y2;
}

// What remains of a task around an occluder, by the sides it sticks out:
// left 1, top 2, right 4, bottom 8. Each piece picks its edges from
// x = {T.X1, O.X1, O.X2, T.X2} and y = {T.Y1, O.Y1, O.Y2, T.Y2}; the first
// piece is the task itself, the others are clones.
struct XPiece {
  XUInt8 X1, Y1, X2, Y2;
};

struct XPieces {
  XUInt8 Count;
  XPiece Piece[4];
};

constexpr XPieces PiecesBySides[16] = {
    {0, {}},                                           // inside: removed
    {1, {{0, 0, 1, 3}}},                               // L
    {1, {{0, 0, 3, 1}}},                               // T
    {2, {{0, 0, 3, 1}, {0, 1, 1, 3}}},                 // L+T
    {1, {{2, 0, 3, 3}}},                               // R
    {2, {{0, 0, 1, 3}, {2, 0, 3, 3}}},                 // L+R
    {2, {{0, 0, 3, 1}, {2, 1, 3, 3}}},                 // T+R
    {3, {{0, 0, 3, 1}, {0, 1, 1, 3}, {2, 1, 3, 3}}},   // L+T+R
    {1, {{0, 2, 3, 3}}},                               // B
    {2, {{0, 2, 3, 3}, {0, 0, 1, 2}}},                 // L+B
    {2, {{0, 0, 3, 1}, {0, 2, 3, 3}}},                 // T+B
    {3, {{0, 0, 1, 3}, {1, 0, 3, 1}, {1, 2, 3, 3}}},   // L+T+B
    {2, {{0, 2, 3, 3}, {2, 0, 3, 2}}},                 // R+B
    {3, {{0, 2, 3, 3}, {0, 0, 1, 2}, {2, 0, 3, 2}}},   // L+R+B
    {3, {{2, 0, 3, 3}, {0, 0, 2, 1}, {0, 2, 2, 3}}},   // T+R+B
    {4, {{0, 0, 3, 1}, {0, 2, 3, 3}, {0, 1, 1, 2}, {2, 1, 3, 2}}}, // all
};

static int Min(int aA, int aB) {
  return aA < aB ? aA : aB;
}

static int Max(int aA, int aB) {
  return aA > aB ? aA : aB;
}

static void SetPiece(XTask* aTask, const XPiece& aPiece, const XInt16* aXs,
                     const XInt16* aYs) {
  aTask->X1 = aXs[aPiece.X1];
  aTask->Y1 = aYs[aPiece.Y1];
  aTask->X2 = aXs[aPiece.X2];
  aTask->Y2 = aYs[aPiece.Y2];
}

// Clips aTask by the occluder; returns the number of list elements now
// standing for it (0: removed, else the task and its clones).
static int ClipByOccluder(XIssue* aIssue, XTask* aTask, const XTask* aOcc) {
  if (!Overlap(aTask, aOcc))
    return 1;

  const int sides = (aTask->X1 < aOcc->X1 ? 1 : 0) |
                    (aTask->Y1 < aOcc->Y1 ? 2 : 0) |
                    (aTask->X2 > aOcc->X2 ? 4 : 0) |
                    (aTask->Y2 > aOcc->Y2 ? 8 : 0);
  const XPieces& pieces = PiecesBySides[sides];
  if (!pieces.Count)
    return 0;

  // Splitting multiplies tasks; small overlaps are not worth it.
  const int clones = pieces.Count - 1;
  if (clones) {
    const int width = Min(aTask->X2, aOcc->X2) - Max(aTask->X1, aOcc->X1);
    const int height = Min(aTask->Y2, aOcc->Y2) - Max(aTask->Y1, aOcc->Y1);
    if (width < VQ_ELIMINATE_MIN_EDGE || height < VQ_ELIMINATE_MIN_EDGE ||
        !VqAllocTasks(aIssue, clones, aTask))
      return 1;
  }

  const XInt16 xs[4] = {aTask->X1, aOcc->X1, aOcc->X2, aTask->X2};
  const XInt16 ys[4] = {aTask->Y1, aOcc->Y1, aOcc->Y2, aTask->Y2};
  XTask* piece = aTask;
  for (int i = 0; i < pieces.Count; i++, piece = piece->Next)
    SetPiece(piece, pieces.Piece[i], xs, ys);
  return pieces.Count;
}

// Newest first: each occluder hides parts of the tasks behind it. Tasks
// removed here stay in the issue heap, so completion still releases what
// they hold.
void VqEliminateTasks(XIssue* aIssue) {
  for (XTask* occluder = aIssue->Tasks; occluder; occluder = occluder->Next) {
    if (!IsOccluder(occluder))
      continue;
    XTask** link = &occluder->Next;
    while (XTask* task = *link) {
      const int count = ClipByOccluder(aIssue, task, occluder);
      if (!count) {
        *link = task->Next;
        continue;
      }
      for (int i = 0; i < count; i++)
        link = &(*link)->Next;
    }
  }
}

static bool IsEmulated(const XTask* aTask) {
  return static_cast<XUInt16>(aTask->Flags) & VQ_TASK_EMULATION;
}

// Reverses the list into execution order; a software task sinks behind the
// accelerated tasks it does not overlap, so that the accelerator's work is
// grouped.
void VqReorderTasks(XIssue* aIssue) {
  XSurface* dst = aIssue->Surface;
  XTask* ordered = nullptr;
  for (XTask* task = aIssue->Tasks; task;) {
    XTask* next = task->Next;
    if (!HasAcceleratedDriver(dst, task))
      task->Flags = static_cast<XInt16>(task->Flags | VQ_TASK_EMULATION);

    XTask** link = &ordered;
    if (IsEmulated(task))
      while (*link && !IsEmulated(*link) && !Overlap(task, *link))
        link = &(*link)->Next;
    task->Next = *link;
    *link = task;
    task = next;
  }
  aIssue->Tasks = ordered;
}

void VqReverseTasks(XIssue* aIssue) {
  XTask* ordered = nullptr;
  for (XTask* task = aIssue->Tasks; task;) {
    XTask* next = task->Next;
    task->Next = ordered;
    ordered = task;
    task = next;
  }
  aIssue->Tasks = ordered;
}
