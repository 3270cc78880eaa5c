#pragma once

#include <string>
#include <vector>

// The process's command line, stored once by the shell before the engine starts (main thread)
// and only read afterwards. Switch names compare ASCII letters without case.

void StoreCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& GetCommandLineArguments();

// Some argument equals "-" + name.
bool HasCommandLineSwitch(const char* name);
// Neither "-batchmode" nor "-automated" was given.
bool IsInteractiveRun();
// The arguments after the first "-" + name, up to the next argument that begins with '-'.
std::vector<std::string> GetCommandLineValues(const char* name);
// The first of those values, or empty.
std::string GetFirstCommandLineValue(const char* name);
