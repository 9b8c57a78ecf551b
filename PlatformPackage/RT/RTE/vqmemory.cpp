// What every module that allocates uses: the memory counters, which it
// keeps through these helpers so that the peaks never miss an increase,
// and the emergency reclamation that failed allocations may ask for.
#include <initializer_list>

#include "vqforget.h"
#include "vqobject.h"

XInt32 VqObjectsMemory;
XInt32 VqNoOfObjects;
XInt32 VqObjectsMemoryPeak;
XInt32 VqStringsMemory;
XInt32 VqNoOfStrings;
XInt32 VqStringsMemoryPeak;
XInt32 VqResourcesMemory;
XInt32 VqResourcesMemoryPeak;
XInt32 VqOffScreenMemory;
XInt32 VqOffScreenMemoryPeak;
XInt32 VqMemoryPeak;

XInt32 VqNoOfDiscardedSurfaces;
XInt32 VqDiscardedSurfacesMemory;

// Peaks only ever rise, and only when something was allocated.
static void Count(XInt32& aCounter, XInt32& aPeak, int aDelta) {
  aCounter += aDelta;
  if (aDelta <= 0) return;

  if (aCounter > aPeak) aPeak = aCounter;
  const XInt32 total = VqObjectsMemory + VqStringsMemory + VqResourcesMemory;
  if (total > VqMemoryPeak) VqMemoryPeak = total;
}

void VqCountObjectsMemory(int aDelta) {
  Count(VqObjectsMemory, VqObjectsMemoryPeak, aDelta);
}

void VqCountStringsMemory(int aDelta) {
  Count(VqStringsMemory, VqStringsMemoryPeak, aDelta);
}

void VqCountResourcesMemory(int aDelta) {
  Count(VqResourcesMemory, VqResourcesMemoryPeak, aDelta);
}

// The off-screen buffer is graphics-engine memory like any other; the
// statistics show it apart.
void VqCountOffScreenMemory(int aDelta) {
  VqOffScreenMemory += aDelta;
  if (VqOffScreenMemory > VqOffScreenMemoryPeak)
    VqOffScreenMemoryPeak = VqOffScreenMemory;
  VqCountResourcesMemory(aDelta);
}

void VqForgetRuntimeRecords() {
  for (XInt32* counter :
       {&VqObjectsMemory, &VqNoOfObjects, &VqObjectsMemoryPeak,
        &VqStringsMemory, &VqNoOfStrings, &VqStringsMemoryPeak,
        &VqResourcesMemory, &VqResourcesMemoryPeak, &VqOffScreenMemory,
        &VqOffScreenMemoryPeak, &VqMemoryPeak, &VqNoOfDiscardedSurfaces,
        &VqDiscardedSurfacesMemory})
    *counter = 0;
  VqForgetObjects();
  VqForgetCollection();
  VqForgetSignals();
  VqForgetStrings();
  VqForgetStringCache();
  VqForgetResources();
  VqForgetDecompressBuffers();
  VqForgetTimers();
  VqForgetRandomSeed();
}

// There is no emergency collection in this system: locals are not roots,
// so nothing can be collected in the middle of an allocation.
int VqImmediateReclaimMemory(int) {
  return 0;
}

int VqTestImmediateReclaimMemory() {
  return 0;
}
