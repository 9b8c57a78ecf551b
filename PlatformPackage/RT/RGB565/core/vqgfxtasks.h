// Issues and drawing tasks: drawing operations record tasks in the issue of
// their destination surface; a flush optimises the batch, runs it on the
// accelerator or in software and releases what the tasks referenced.
// Everything is synchronous: a flush returns with its tasks completed.
#pragma once

#include <stddef.h>

#include "vqgfxcore.h"
#include "vqtypes.h"

// Task tokens.
constexpr int VQ_TASKID_FILL_RECTANGLE = 1;
constexpr int VQ_TASKID_COPY_SURFACE = 2;
constexpr int VQ_TASKID_TILE_SURFACE = 3;
constexpr int VQ_TASKID_WARP_PERSP_SURFACE = 4;
constexpr int VQ_TASKID_WARP_AFFINE_SURFACE = 5;
constexpr int VQ_TASKID_WARP_SCALE_SURFACE = 6;
constexpr int VQ_TASKID_DRAW_LINE = 7;
constexpr int VQ_TASKID_DRAW_TEXT = 8;
constexpr int VQ_TASKID_FILL_POLYGON = 9;

// Task flags; the low four bits form the mode (0 to 15).
constexpr int VQ_TASK_ALPHABLEND = 0x0001;
constexpr int VQ_TASK_SOLID = 0x0002;
constexpr int VQ_TASK_GRADIENT = 0x0004;
constexpr int VQ_TASK_LINEAR_GRADIENT = 0x0006;
constexpr int VQ_TASK_HIGH_QUALITY = 0x0008;
constexpr int VQ_TASK_MODE_MASK = 0x000F;
constexpr int VQ_TASK_ENTIRE_AREA = 0x0100;
constexpr int VQ_TASK_OVERLAP = 0x0200;
constexpr int VQ_TASK_EMULATION = 0x8000;

// Optimiser configuration.
#ifndef VQ_ELIMINATE_TASKS
#define VQ_ELIMINATE_TASKS 1
#endif
#ifndef VQ_ELIMINATE_MIN_EDGE
#define VQ_ELIMINATE_MIN_EDGE 16
#endif
#ifndef VQ_REORDER_TASKS
#define VQ_REORDER_TASKS 1
#endif

struct XIssues;

// One drawing task. Flags is read as unsigned: VQ_TASK_EMULATION is its top
// bit.
struct XTask {
  XTask* Next;
  XInt16 Token;
  XInt16 Flags;
  XInt16 X1; // area the task may touch; X2, Y2 exclusive
  XInt16 Y1;
  XInt16 X2;
  XInt16 Y2;
  void* Data; // parameter record inside the issue heap
};
static_assert(sizeof(XTask) == 20);
static_assert(offsetof(XTask, X1) == 8 && offsetof(XTask, Data) == 16);

// One open or queued batch of tasks for one surface. Its heap follows the
// record: task data grows upwards from LowerHeap, task records downwards
// from UpperEnd.
struct XIssue {
  XIssues* List;
  XIssue* Next; // towards the tail (older)
  XIssue* Prev; // towards the head (newer)
  XSurface* Surface;
  XTask* Tasks; // newest first while recording, execution order once flushed
  XUInt8* LowerHeap;
  XUInt8* UpperHeap;
  XUInt8* UpperEnd;
  XInt32 Usage; // heap bytes in use when last re-opened
  XInt32 Peak;  // largest growth of heap use beyond Usage
};
static_assert(sizeof(XIssue) == 40);

// Queues are consumed from the tail: first in, first out.
struct XIssues {
  XIssue* Head;
  XIssue* Tail;
};

// Task data records. Colours are packed (red in bits 0..7), ordered
// top-left, top-right, bottom-right, bottom-left.
struct XFillRectangleData {
  XInt16 X1, Y1, X2, Y2; // the whole fill (gradient area)
  XUInt32 Colors[4];
};
static_assert(sizeof(XFillRectangleData) == 24);

struct XCopySurfaceData {
  XInt16 X1, Y1, X2, Y2;
  XInt16 SrcX, SrcY; // source position of the rectangle's top-left
  XSurface* Surface;
  XUInt32 Colors[4];
};
static_assert(sizeof(XCopySurfaceData) == 32);

struct XTileSurfaceData {
  XInt16 X1, Y1, X2, Y2;
  XInt16 SrcX1, SrcY1, SrcX2, SrcY2;
  XInt16 OfsX, OfsY; // scroll offset
  XSurface* Surface;
  XUInt32 Colors[4];
};
static_assert(sizeof(XTileSurfaceData) == 40);

// Destination corners x, y and the perspective divisor w (1 for affine and
// scaling warps), corner 1 receiving the source's top-left, clockwise.
struct XWarpSurfaceData {
  XFloat X1, Y1, W1, X2, Y2, W2, X3, Y3, W3, X4, Y4, W4;
  XInt16 SrcX1, SrcY1, SrcX2, SrcY2;
  XSurface* Surface;
  XUInt32 Colors[4];
};
static_assert(sizeof(XWarpSurfaceData) == 76);

struct XDrawLineData {
  XInt16 X1, Y1, X2, Y2;
  XUInt32 Color1, Color2;
};
static_assert(sizeof(XDrawLineData) == 16);

struct XTextGlyph {
  XInt32 Offset; // kerning before the glyph
  XCachedGlyph* Glyph;
};

// Followed by NoOfGlyphs XTextGlyph entries.
struct XDrawTextData {
  XInt16 X1, Y1, X2, Y2; // the text block (gradient area)
  XInt16 PenX;           // pen start, relative to X1
  XInt16 BaselineY;      // baseline, relative to Y1
  XInt32 SpaceWidth;     // extra width per space, 16.16; 0 for none
  XInt32 SpaceFraction;  // initial fraction of the space sum
  XInt16 NoOfGlyphs;
  XInt16 Orientation; // 0, 90, 180 or 270
  XUInt32 Colors[4];
};
static_assert(sizeof(XDrawTextData) == 40 && sizeof(XTextGlyph) == 8);

// Followed by the edge list of the software rasteriser.
struct XFillPolygonData {
  XInt16 X1, Y1, X2, Y2; // bounding rectangle (gradient area)
  XInt16 NonZero;        // 0: even-odd rule
  XInt16 Reserved;
  XUInt32 Colors[4];
};
static_assert(sizeof(XFillPolygonData) == 28);

typedef void (*XTraceTasksProc)(XSurface* aSurface, XTask* aTask,
                                XHandle aArg1, XHandle aArg2);

extern XIssues VqIssuesUsed;
extern XIssues VqIssuesPending;
extern XIssues VqIssuesRunning;
extern XIssues VqIssuesFinished;
extern XIssues VqIssuesReady;

// Limit of tasks per issue and the sizes derived from it by VqInitGfxCore.
extern XInt32 VqMaxIssueTasks;
extern XInt32 VqIssueHeapSize;
extern XInt32 VqIssueFlushThreshold;

extern XTraceTasksProc VqTraceTasksProc;
extern XHandle VqTraceTasksArg1;
extern XHandle VqTraceTasksArg2;

// Surfaces the executor holds locked between consecutive tasks.
extern XSurface* VqDstSurface;
extern XSurface* VqSrcSurface;

XIssue* VqInitIssue(XSurface* aSurface);
void* VqAllocTaskData(XIssue* aIssue, int aSize);
void VqFreeTaskData(XIssue* aIssue, void* aData);
XTask* VqAllocTask(XIssue* aIssue, XTask* aAfter);
XTask* VqAllocTasks(XIssue* aIssue, int aCount, XTask* aAfter);
void VqDoneIssue(XSurface* aSurface);
int VqFlushTasks(XSurface* aSurface);
int VqWaitForSurface(XSurface* aSurface, int aWrite);

void VqEliminateTasks(XIssue* aIssue);
void VqReorderTasks(XIssue* aIssue);
void VqReverseTasks(XIssue* aIssue);
void VqExecuteTasks(XIssue* aIssue);
void VqCompleteTasks(XIssue* aIssue);
void VqCountTasks(XIssue* aIssue, int* aNoOfTasks, int* aOpaqueArea,
                  int* aBlendedArea);
void VqTraceTasks(XTraceTasksProc aProc, XHandle aArg1, XHandle aArg2);
int VqGfxTasksInit();

// Steps shared with the surface cache (vqgfxcore).
void InitIssueLimits();
void ProcessIssues();
void FreeIssue(XIssue* aIssue);
void LinkIssue(XIssues* aList, XIssue* aIssue);
void UnlinkIssue(XIssue* aIssue);
// The accelerated driver for the task on this destination, if any.
enum class XAccelDriver { None, Fill, Copy, Blend };
XAccelDriver FindAcceleratedDriver(const XSurface* aDst, const XTask* aTask);
int HasAcceleratedDriver(const XSurface* aDst, const XTask* aTask);
