/* A library whose constructor, which the dynamic loader runs while it holds its lock, calls the
   function whose address the environment variable VEZER_LOADER_LOCK_PROBE gives (a test's). */
#include <stdint.h>
#include <stdlib.h>

typedef void (*Probe)(void);

__attribute__((constructor)) static void RunProbe(void)
{
    const char* address = getenv("VEZER_LOADER_LOCK_PROBE");
    if (address != NULL)
        ((Probe)(uintptr_t)strtoull(address, NULL, 16))();
}
