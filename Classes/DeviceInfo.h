#pragma once

// Facts of the device and the system, most read once and cached.
int GetProcessorCount();
// Seconds since the first call, on a monotonic clock; the clock of every engine timer.
double GetTimeSinceStartup();
