// Records tasks the way the drawing operations do, and watches the executor
// through the trace hook.
#pragma once

#include <array>
#include <vector>

#include "surface_fixture.h"

namespace gfx_test {

using Area = std::array<int, 4>; // X1, Y1, X2, Y2

// Builds tasks by hand on a surface's issue and logs what the executor does with them. RecordFill
// and RecordCopy follow the same order: NewData opens the issue and allocates the data, NewTask
// adds the record that points to it, and VqDoneIssue closes the issue. Areas and Count read the
// list back without changing it. StartTrace empties the shared log and installs TraceTask, so it
// has to run before the flush that a test wants to observe.
inline Area AreaOf(const XTask* aTask) {
  return {aTask->X1, aTask->Y1, aTask->X2, aTask->Y2};
}

// Lists the areas in list order, which is newest first until the issue is reversed or reordered.
// The issue must not be null, as it is on a surface after a flush.
inline std::vector<Area> Areas(const XIssue* aIssue) {
  std::vector<Area> areas;
  for (const XTask* task = aIssue->Tasks; task; task = task->Next)
    areas.push_back(AreaOf(task));
  return areas;
}

inline int Count(const XIssue* aIssue) {
  int count = 0;
  for (const XTask* task = aIssue->Tasks; task; task = task->Next)
    count++;
  return count;
}

// Both flags are needed for a fill to hide what is behind it; solid alone does not make it an
// occluder.
constexpr int Opaque = VQ_TASK_SOLID | VQ_TASK_ENTIRE_AREA;

inline XUInt32 Packed(int aRed, int aGreen, int aBlue, int aAlpha = 255) {
  return VqPackColor(aRed, aGreen, aBlue, aAlpha);
}

// Needs an issue on the surface already, so NewData has to come first.
inline XTask* NewTask(XSurface* aDst, int aToken, int aFlags, Area aArea,
                      void* aData) {
  XTask* task = VqAllocTask(aDst->Tasks, nullptr);
  task->Token = static_cast<XInt16>(aToken);
  task->Flags = static_cast<XInt16>(aFlags);
  task->X1 = static_cast<XInt16>(aArea[0]);
  task->Y1 = static_cast<XInt16>(aArea[1]);
  task->X2 = static_cast<XInt16>(aArea[2]);
  task->Y2 = static_cast<XInt16>(aArea[3]);
  task->Data = aData;
  return task;
}

// Leaves the issue open, so the caller must end with VqDoneIssue. The aExtra bytes behind the
// structure are not initialised here.
template <typename XData>
XData* NewData(XSurface* aDst, int aExtra = 0) {
  XIssue* issue = VqInitIssue(aDst);
  EXPECT_TRUE(issue);
  auto* data = static_cast<XData*>(
      VqAllocTaskData(issue, static_cast<int>(sizeof(XData)) + aExtra));
  EXPECT_TRUE(data);
  *data = XData{};
  return data;
}

template <typename XData> void SetRect(XData* aData, Area aArea) {
  aData->X1 = static_cast<XInt16>(aArea[0]);
  aData->Y1 = static_cast<XInt16>(aArea[1]);
  aData->X2 = static_cast<XInt16>(aArea[2]);
  aData->Y2 = static_cast<XInt16>(aArea[3]);
}

template <typename XData> void SetColors(XData* aData, XUInt32 aColor) {
  for (XUInt32& color : aData->Colors)
    color = aColor;
}

// One drawing operation: a fill over its whole area.
inline XTask* RecordFill(XSurface* aDst, Area aArea, XUInt32 aColor,
                         int aFlags = Opaque) {
  auto* data = NewData<XFillRectangleData>(aDst);
  SetRect(data, aArea);
  SetColors(data, aColor);
  XTask* task = NewTask(aDst, VQ_TASKID_FILL_RECTANGLE, aFlags, aArea, data);
  VqDoneIssue(aDst);
  return task;
}

// A copy holds one use of its source until it completes.
inline XTask* RecordCopy(XSurface* aDst, XSurface* aSrc, Area aArea,
                         int aSrcX, int aSrcY, int aFlags,
                         XUInt32 aColor = 0xFFFFFFFF) {
  auto* data = NewData<XCopySurfaceData>(aDst);
  SetRect(data, aArea);
  data->SrcX = static_cast<XInt16>(aSrcX);
  data->SrcY = static_cast<XInt16>(aSrcY);
  data->Surface = aSrc;
  SetColors(data, aColor);
  // The data holds a bare pointer, so the use is counted by hand. Without it, the release on
  // completion would take the creator's own use.
  aSrc->Used++;
  XTask* task = NewTask(aDst, VQ_TASKID_COPY_SURFACE, aFlags, aArea, data);
  VqDoneIssue(aDst);
  return task;
}

// What the executor carried out, in order.
struct Executed {
  XSurface* surface;
  int token;
  int flags;
  Area area;
};

// A static inside an inline function is one object for the whole program, so entries stay until
// the next StartTrace.
inline std::vector<Executed>& ExecutedLog() {
  static std::vector<Executed> log;
  return log;
}

inline void TraceTask(XSurface* aSurface, XTask* aTask, XHandle, XHandle) {
  // Copies the values, so the log does not depend on the task record after the flush.
  ExecutedLog().push_back({aSurface, aTask->Token,
                           static_cast<XUInt16>(aTask->Flags),
                           AreaOf(aTask)});
}

inline void StartTrace() {
  ExecutedLog().clear();
  VqTraceTasks(TraceTask, 0, 0);
}

} // namespace gfx_test
