// A new heap starts the runtime afresh. The previous run may have ended
// anywhere, even in the middle of a pass, and left its records in pools
// that are gone: each module forgets its lists without touching them, and
// the random generator seeds itself again.
#pragma once

void VqForgetObjects();
void VqForgetCollection();
void VqForgetSignals();
void VqForgetStrings();
void VqForgetStringCache();
void VqForgetResources();
void VqForgetDecompressBuffers();
void VqForgetTimers();
void VqForgetRandomSeed();
// The counters and their peaks back at zero, then all of the above.
void VqForgetRuntimeRecords();
