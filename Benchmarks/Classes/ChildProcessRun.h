#pragma once

// Measurements in a child process of their own (the engine starts once per process), shared by the
// player's start and frame benchmarks.

#include <cstddef>
#include <functional>
#include <string>

// Forks a child that runs `measure` with the write end of a pipe; the child writes one record of
// `size` bytes there and ends (returning from `measure` ends it with status 1). The parent reads
// the record into `record` and waits for the child. False, with the reason in `failure`, when no
// pipe or child could be made, the record did not come whole, or the child did not exit with 0.
bool RunMeasurementInChild(const std::function<void(int output)>& measure, void* record, size_t size, std::string& failure);

template <typename Record>
bool RunMeasurementInChild(const std::function<void(int output)>& measure, Record& record, std::string& failure)
{
    return RunMeasurementInChild(measure, &record, sizeof(record), failure);
}

// A scratch folder "/tmp/<prefix>_<pid>", emptied first, holding a player's bundle whose "Data"
// links to the data folder ("bundle/Data") and an empty user data folder ("xdg").
std::string MakeBundleFolder(const std::string& prefix, const std::string& dataFolder);

// In the child: the environment of a headless player on the folder's bundle and user data, at the
// screen size in points (scale 2) and without a display or another preferences file; its standard
// output and error go to /dev/null.
void SetHeadlessPlayerEnvironment(const std::string& folder, const char* screenSize);
