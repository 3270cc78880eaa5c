#pragma once

// The system log: where console lines are mirrored when standard output is not a file (a
// terminal or a pipe that nobody keeps), so that they can still be found afterwards.

#include <cstdarg>

// Opens the log under the identity (once; later calls keep the first identity).
void PlatformOpenSystemLog(const char* identity);
// One formatted entry; kind is the console's print kind (0 error, 1 assert, 2 warning, 3 log,
// 5 plain), which chooses the entry's priority.
void PlatformSystemLogV(int kind, const char* format, va_list args);
