#include "Runtime/Misc/ApplicationShell.h"

namespace
{
ApplicationShell* gShell = nullptr;
}

ApplicationShell* GetApplicationShell() { return gShell; }
void SetApplicationShell(ApplicationShell* shell) { gShell = shell; }
