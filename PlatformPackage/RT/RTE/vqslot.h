// Slots, signals and observers. A slot is a method of an object that takes
// the sender as its one argument. Signals call slots now or postponed to the
// main loop's signal step; observers turn announcements into postponed
// signals.
#pragma once

#include <type_traits>

#include "vqtypes.h"

typedef void (*XSlotProc)(XObject aThis, XObject aSender);
static_assert(std::is_same_v<decltype(XSlot::SlotProc), XSlotProc>);

XSlot VqNewSlot(void* aObject, XSlotProc aSlotProc);

// 0 when object and procedure are equal, else 1.
int VqCompSlot(XSlot aSlot1, XSlot aSlot2);

// Calls the slot right away; the null slot does nothing.
void VqSignal(XSlot aSlot, XObject aSender);

// Queue the slot for the next signal step (posted) or the one after it
// (idle). A slot is at most once in each queue: queueing it again moves it
// to the end with the latest sender.
void VqPostSignal(XSlot aSlot, XObject aSender);
void VqIdleSignal(XSlot aSlot, XObject aSender);

// Delivers the posted signals, those posted meanwhile included, then makes
// the idle signals the posted ones. Returns whether anything was posted.
int VqProcessSignals();
int VqAnyPendingSignals();
void VqDiscardSignals();

// Collector hooks. Signals never keep their receiver alive; a live
// receiver keeps the senders of its pending signals alive.
XObject VqMarkSignals(XObject aLast);
void VqDisposeSignals();
void VqDisposeObservers();

// Observers: each returns 1 when a record was added or removed, else 0.
int VqAttachObserver(XSlot aSlot, XUInt32 aId);
int VqAttachObjObserver(XSlot aSlot, XObject aObject, XUInt32 aId);
int VqAttachRefObserver(XSlot aSlot, XRef aRef, XUInt32 aId);
int VqDetachObserver(XSlot aSlot, XUInt32 aId);
int VqDetachObjObserver(XSlot aSlot, XObject aObject, XUInt32 aId);
int VqDetachRefObserver(XSlot aSlot, XRef aRef, XUInt32 aId);

// Post every matching observer's slot with a null sender, the most recently
// attached first.
void VqNotifyObservers(XUInt32 aId);
void VqNotifyObjObservers(XObject aObject, XUInt32 aId);
void VqNotifyRefObservers(XRef aRef, XUInt32 aId);
