#pragma once

#include <string>

// The process-wide copy buffer of the GUI's text fields: one text inside the process, empty at
// start, never exchanged with the system's pasteboard. Main thread.
std::string GUIUtilityGetSystemCopyBuffer();
void GUIUtilitySetSystemCopyBuffer(const std::string& text);
