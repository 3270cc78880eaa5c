#pragma once

#include <string>

// Where the application's folders are on Linux. Nothing is cached: overrides set by a test or at
// start-up take effect on the next call. Results have no trailing '/'; empty when unknown.

// A relative path made absolute against the process's working directory, the folder the player
// was started from (the engine resolves its own relative paths against the data folder, which it
// makes its current directory at start-up). Absolute or empty paths are returned as they are, and
// so is a relative one when the working directory cannot be read.
std::string PlatformAbsolutePath(const std::string& path);

// The folder that holds "Data": $VEZER_BUNDLE_PATH when set (a relative one under the working
// directory), else the folder of the executable.
std::string PlatformGetBundlePath();

// The per-application data folder: $XDG_DATA_HOME/Vezer when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/Vezer (the password database's home when HOME is unset).
std::string PlatformGetApplicationDataPath();

// The line for what is not written because the per-application data folder is unknown:
// "No data folder is known (HOME and XDG_DATA_HOME name no absolute folder); <consequence>."
std::string PlatformNoDataFolderMessage(const char* consequence);

// <application data>/Documents, <application data>/Library and <application data>/Library/Caches.
// These name the folders; they do not create them.
std::string PlatformGetUserDocumentsPath();
std::string PlatformGetUserLibraryPath();
std::string PlatformGetUserCachesPath();
