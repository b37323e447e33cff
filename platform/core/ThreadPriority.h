#pragma once

// Lowers the calling thread's scheduling priority, its own nice value, by
// kBackgroundNiceness (no further than the lowest). A thread that works in
// the background then gives way at once to the application's thread when
// that one wakes on the same processor, rather than holding the processor
// for the rest of its time slice; it still gets its share and is never
// starved. Other threads of the process keep theirs. Nothing changes where
// the system refuses.
void LowerCurrentThreadPriority();

inline constexpr int kBackgroundNiceness = 10;
