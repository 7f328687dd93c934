#pragma once
// The peak resident memory of the test process, for benchmarks that report it beside time.

// Peak resident set size in MiB since the last reset (or the start).
double peakMiB();
// Starts a new peak from the current size.
void resetPeak();
