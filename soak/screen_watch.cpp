#include "screen_watch.h"

#include "CoreDialogContext.h"
#include "CoreGroup.h"
#include "CoreRoot.h"
#include "CoreTaskQueue.h"
#include "vqobject.h"

static bool FadersIdle(CoreGroup aGroup) {
  const CoreTaskQueue queue = aGroup->fadersQueue;
  return !aGroup->pendingFader &&
         (!queue || (!queue->current && !queue->first));
}

// The root, or else the first of its child groups, that shows a dialog.
static CoreGroup DialogGroup(CoreRoot aRoot) {
  const CoreGroup root = aRoot;
  if (root->dialogStack)
    return root;
  for (CoreView view = root->first; view; view = view->next)
    if (const CoreGroup group = VqCastObjectTo(view, CoreGroup))
      if (group->dialogStack)
        return group;
  return nullptr;
}

void ScreenWatch::Look(CoreRoot aRoot) {
  const CoreGroup group = aRoot ? DialogGroup(aRoot) : nullptr;
  if (!group) {
    current = nullptr, shownBy = nullptr, top = nullptr;
    settled = true;
    return;
  }
  const XObject dialog = group->dialogStack->group;
  settled = FadersIdle(group);
  // A new screen object of the same class is a new visit too.
  if (group == shownBy && dialog == top)
    return;
  shownBy = group, top = dialog;
  current = dialog ? VqClassOf(dialog)->_Name : nullptr;
  if (current)
    visited[current]++;
}
