#pragma once

#include <string>

// Where the application's folders are on Linux. Nothing is cached: overrides set by a test or at
// start-up take effect on the next call. Results have no trailing '/'; empty when unknown.

// The folder that holds "Data": $VEZER_BUNDLE_PATH when set (a relative one under the working
// directory), else the folder of the executable.
std::string PlatformGetBundlePath();

// The per-application data folder: $XDG_DATA_HOME/Vezer when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/Vezer (the password database's home when HOME is unset).
std::string PlatformGetApplicationDataPath();

// <application data>/Documents, <application data>/Library and <application data>/Library/Caches.
// These name the folders; they do not create them.
std::string PlatformGetUserDocumentsPath();
std::string PlatformGetUserLibraryPath();
std::string PlatformGetUserCachesPath();
