#pragma once

// The once-per-installation hardware report: a form post of the device's hardware and software to
// a statistics endpoint, whose answer is never read. It is off unless both settings of the
// information dictionary are given: "HardwareStatsURL" (an https URL) and "HardwareStatsSalt" (the
// endpoint's 28-character digest salt). Unconfigured, nothing is sent and the "StatsDone" marker
// is left alone.

#include <string>

class WWW;

struct HardwareStatsRequest
{
    WWW* download = nullptr;
};

struct HardwareStatsValues
{
    std::string operatingSystem;
    std::string processorType;
    std::string rendererName;
    std::string vendorName;
    std::string version; // the graphics version text, driver text still in it
    std::string driver;
    int processorCount = 0;
    int memoryMB = 0;
    int videoMemoryMB = 0;
    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    std::string bundleIdentifier;
    std::string uniqueIdentifier;
    std::string model;
    std::string buildVersion;
};

constexpr size_t kHardwareStatsSaltLength = 28;

// Space to '+'; control and non-ASCII bytes and the form's special characters to %xx (lower case).
std::string FormEncode(const std::string& text);
// The version without " <driver>" when the driver text occurs at position 2 or later.
std::string CleanGraphicsVersion(const std::string& version, const std::string& driver);
// The form body, its digest salted with salt.
std::string BuildHardwareStatsReport(const HardwareStatsValues& values, const std::string& salt);
// This device's values (the graphics strings from the current device's capabilities).
HardwareStatsValues CollectHardwareStatsValues();

// The destination when the report is configured: an https URL and a salt of the right length.
// Otherwise empty, with a log line when something was set but not usable.
std::string GetHardwareStatsDestination(std::string& salt);

// Checks and starts the report; the request is stored in *request when one was started.
void SendHardwareStats(HardwareStatsRequest** request);
void ReleaseStatsRequest(HardwareStatsRequest** request);
