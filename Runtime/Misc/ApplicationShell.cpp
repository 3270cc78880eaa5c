/*
 * Keeps the single installed shell as a plain pointer; replacing it neither deletes nor notifies
 * the old one.
 */
#include "Runtime/Misc/ApplicationShell.h"

namespace
{
ApplicationShell* gShell = nullptr;
}

const char* const kVezerViewWillRotate = "kVezerViewWillRotate";
const char* const kVezerViewDidRotate = "kVezerViewDidRotate";

ApplicationShell* GetApplicationShell() { return gShell; }
void SetApplicationShell(ApplicationShell* shell) { gShell = shell; }
