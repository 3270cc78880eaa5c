#pragma once

#include <string>

// The application's folders. Results are computed on each call.

// The bundle's "Data" folder: $VEZER_DATA_PATH when set (a relative one under the working
// directory, PlatformAbsolutePath), else the bundle folder (GetBundlePath,
// cached at its first call) joined with "Data".
std::string DataFolderPath();
// DataFolderPath joined with "Raw".
std::string StreamingAssetsPath();
// The user's Documents and Caches folders, created with their parents when missing; empty when
// the platform names no folder or it cannot be created.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();
