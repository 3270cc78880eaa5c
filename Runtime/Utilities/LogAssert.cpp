// Stand-in until logging lands: the two-line console layout, no hooks.
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>

void LogString(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID, int identifier)
{
    if (errorNumber != 0)
        std::printf("%s \n(Error: %i Filename: %s Line: %i)\n\n", message, errorNumber, file, line);
    else
        std::printf("%s \n(Filename: %s Line: %i)\n\n", message, file, line);
    std::fflush(stdout);
}
