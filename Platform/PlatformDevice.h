#pragma once

// The operating system's answers to the device queries of DeviceInfo: plain reads with no
// caching (DeviceInfo caches). Facts a desktop does not have (the handheld's model, its screen
// scale, the idle timer, the vibrator) are settings and stand-ins kept here.

#include <cstdint>
#include <string>

// The machine identifier a desktop reports when VEZER_DEVICE_MODEL is not set.
extern const char* const kDefaultMachineIdentifier;

// VEZER_DEVICE_MODEL when set and not empty, else kDefaultMachineIdentifier.
std::string PlatformGetMachineIdentifier();

// Pixels per point of the main screen; 1 until the display layer sets it.
float PlatformGetMainScreenScale();
void PlatformSetMainScreenScale(float scale);

// The host name, the kernel name ("Linux") and its release; empty when the system does not say.
std::string PlatformGetDeviceName();
std::string PlatformGetSystemName();
std::string PlatformGetSystemVersion();
// The processor architecture name ("x86_64"); false when the system does not say.
bool PlatformGetProcessorType(std::string& type);

// Installed memory in bytes from the page counts; 0 when unknown.
uint64_t PlatformGetPhysicalMemoryBytes();
// The MemTotal line of a /proc/meminfo text in bytes; 0 when absent or unreadable.
uint64_t PlatformParseMemInfoTotalBytes(const char* meminfoText);
uint64_t PlatformReadMemInfoTotalBytes();

// The user's message language as the locale names it ("pt_BR.UTF-8"): LC_ALL, else LC_MESSAGES,
// else LANG, the first that is set and not empty; empty when none is.
std::string PlatformGetPreferredLanguage();

// Reachability of the internet from the routing table, without sending anything:
// 0 not reachable, 2 reachable through a local network (a desktop has no carrier network, 1).
int PlatformGetInternetReachability();
// The same rule applied to the text of /proc/net/route: an up default route (destination and
// mask 0) on an interface other than loopback.
int PlatformReachabilityFromRouteTable(const char* routeText);

// Extended attributes in the "user." namespace. The results are the system calls' (0 or -1 with
// errno, ENOTSUP on file systems without user attributes).
int PlatformSetFileAttributeByte(const char* path, const char* name, uint8_t value);
int PlatformRemoveFileAttribute(const char* path, const char* name);

// A random (version 4) UUID as 36 lower-case characters; false when no random bytes could be read.
bool PlatformMakeRandomUuid(std::string& uuid);
// True for 8-4-4-4-12 hexadecimal digits (either case).
bool PlatformIsUuidText(const std::string& text);
// The installation's identifier kept in the file of that path: read when it holds a UUID, else a
// new random one written there (folders created). When the file cannot be written the new one is
// still returned; empty only when no random bytes could be read.
std::string PlatformLoadOrCreateIdentifierFile(const std::string& path);

// Stand-ins for the handheld's idle timer (screen dimming) and vibrator: state a shell or a test
// can observe.
void PlatformSetIdleTimerDisabled(bool disabled);
bool PlatformIsIdleTimerDisabled();
void PlatformVibrate();
int PlatformGetVibrationCount();
