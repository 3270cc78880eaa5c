#pragma once

// The engine's class list, which the player owns: makes the RegisterClassCallbacks call of every
// engine class built into this program, fills the module registrar list when it is empty, then
// CallModuleClassRegistrars. The class list of the object model's start (ObjectModelStart.h).
void RegisterEngineClasses();
