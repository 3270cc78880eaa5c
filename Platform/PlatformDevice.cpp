/*
 * Answers questions about the host from environment variables, system calls and /proc, and keeps a
 * few process-wide device settings in atomics. Queries that fail give an empty string, 0 or false
 * instead of an error. The /proc readers only fetch the text and pass it to separate parsers,
 * which work on any string. The identifier functions build on each other: a stored identifier is
 * read and checked, and a random one is made and saved if it does not pass.
 */
#include "Platform/PlatformDevice.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>

const char* const kDefaultMachineIdentifier = "iPhone5,1";

namespace
{
std::atomic<float> g_MainScreenScale{1.0f};
std::atomic<bool> g_IdleTimerDisabled{false};
std::atomic<int> g_VibrationCount{0};

// Streams to the end without asking for the size, which /proc files report as 0. When the file
// cannot be opened, text is left as it was.
bool ReadWholeFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// A variable that is set but empty counts as unset, so callers fall through to their next choice.
const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}
} // namespace

std::string PlatformGetMachineIdentifier()
{
    const char* model = NonEmptyEnv("VEZER_DEVICE_MODEL");
    return model != nullptr ? model : kDefaultMachineIdentifier;
}

// Relaxed order is enough because the scale stands alone: no other data is published through it.
float PlatformGetMainScreenScale() { return g_MainScreenScale.load(std::memory_order_relaxed); }
void PlatformSetMainScreenScale(float scale) { g_MainScreenScale.store(scale, std::memory_order_relaxed); }

std::string PlatformGetDeviceName()
{
    char name[256] = {};
    // One byte is held back from the zeroed array, so a name cut to fit still ends in a null.
    if (gethostname(name, sizeof(name) - 1) != 0)
        return std::string();
    return name;
}

std::string PlatformGetSystemName()
{
    utsname u;
    return uname(&u) == 0 ? std::string(u.sysname) : std::string();
}

std::string PlatformGetSystemVersion()
{
    utsname u;
    return uname(&u) == 0 ? std::string(u.release) : std::string();
}

bool PlatformGetProcessorType(std::string& type)
{
    utsname u;
    if (uname(&u) != 0 || u.machine[0] == '\0')
        return false;
    type = u.machine;
    return true;
}

uint64_t PlatformGetPhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell. Both factors are widened before multiplying, so
    // the product is formed in 64 bits: 262144 pages of 4096 bytes give 1073741824.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

uint64_t PlatformParseMemInfoTotalBytes(const char* meminfoText)
{
    if (meminfoText == nullptr)
        return 0;
    const char* line = meminfoText;
    while (line != nullptr && *line != '\0')
    {
        // The label is matched at line starts only. "MemTotal: 2048 kB" gives 2048 * 1024 =
        // 2097152; strtoull skips the blanks and stops at the unit.
        if (std::strncmp(line, "MemTotal:", 9) == 0)
        {
            char* end = nullptr;
            const unsigned long long kilobytes = std::strtoull(line + 9, &end, 10);
            // No digits were read, so the line holds no number.
            if (end == line + 9)
                return 0;
            return uint64_t(kilobytes) * 1024u;
        }
        line = std::strchr(line, '\n');
        if (line != nullptr)
            ++line;
    }
    return 0;
}

uint64_t PlatformReadMemInfoTotalBytes()
{
    std::string text;
    if (!ReadWholeFile("/proc/meminfo", text))
        return 0;
    return PlatformParseMemInfoTotalBytes(text.c_str());
}

std::string PlatformGetPreferredLanguage()
{
    // The first non-empty variable wins, in the order the C library uses for messages. Its value
    // is returned untouched, so a codeset suffix as in "de_DE.UTF-8" stays on.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = NonEmptyEnv(name))
            return value;
    return std::string();
}

// Looks for a default route: an interface that is up, is not the loopback, and has destination and
// mask both zero. "eth0 00000000 0100A8C0 0003 0 0 100 00000000" gives 2; with destination
// 0000A8C0 and mask 00FFFFFF the same line is only a local network and is passed over. The result
// is 2 or 0, and no packet is sent.
int PlatformReachabilityFromRouteTable(const char* routeText)
{
    if (routeText == nullptr)
        return 0;
    std::istringstream in(routeText);
    std::string line;
    std::getline(in, line); // column titles
    while (std::getline(in, line))
    {
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; addresses in hexadecimal.
        std::istringstream fields(line);
        std::string iface, destination, gateway, refCount, use, metric, mask;
        unsigned flags = 0;
        // Lines with fewer than eight fields, or flags that are not hexadecimal, are skipped.
        if (!(fields >> iface >> destination >> gateway >> std::hex >> flags >> std::dec >> refCount >> use >> metric >> mask))
            continue;
        const bool up = (flags & 0x1) != 0; // RTF_UP
        if (up && iface != "lo" && std::strtoul(destination.c_str(), nullptr, 16) == 0 &&
            std::strtoul(mask.c_str(), nullptr, 16) == 0)
            return 2;
    }
    return 0;
}

int PlatformGetInternetReachability()
{
    std::string text;
    if (!ReadWholeFile("/proc/net/route", text))
        return 0;
    return PlatformReachabilityFromRouteTable(text.c_str());
}

int PlatformSetFileAttributeByte(const char* path, const char* name, uint8_t value)
{
    // Flags of 0 create the attribute or replace an existing one. The result is 0, or -1 with the
    // reason in errno.
    return setxattr(path, name, &value, 1, 0);
}

int PlatformRemoveFileAttribute(const char* path, const char* name) { return removexattr(path, name); }

bool PlatformMakeRandomUuid(std::string& uuid)
{
    uint8_t bytes[16];
    size_t filled = 0;
    while (filled < sizeof(bytes))
    {
        // The call may be interrupted or return fewer bytes than asked, so the loop continues from
        // what is filled.
        const ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += size_t(got);
    }
    if (filled < sizeof(bytes))
    {
        // getrandom is missing only on very old kernels; the device file gives the same bytes.
        int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        // Starts over, so all sixteen bytes come from the device file.
        filled = 0;
        while (filled < sizeof(bytes))
        {
            const ssize_t got = read(fd, bytes + filled, sizeof(bytes) - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            filled += size_t(got);
        }
        close(fd);
        if (filled < sizeof(bytes))
            return false;
    }
    // The fixed bits replace random ones: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8 becomes
    // 0xBF.
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80); // variant 10xx
    // 32 hexadecimal digits, 4 dashes and the closing null.
    char text[37];
    std::snprintf(text, sizeof(text), "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    uuid = text;
    return true;
}

// Checks the shape only: 36 characters, dashes at the four fixed places, hexadecimal digits of
// either case elsewhere. Version and variant bits are not looked at.
bool PlatformIsUuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            if (c != '-')
                return false;
        }
        else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

namespace
{
// Trailing line ends and spaces are cut because the file is written with a newline, which would
// fail the length check. exists tells an unusable file from one that could not be opened.
std::string ReadIdentifierFile(const std::string& path, bool& exists)
{
    std::string text;
    exists = ReadWholeFile(path.c_str(), text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}
} // namespace

std::string PlatformLoadOrCreateIdentifierFile(const std::string& path)
{
    bool exists = false;
    std::string stored = ReadIdentifierFile(path, exists);
    if (PlatformIsUuidText(stored))
        return stored;

    std::string made;
    if (!PlatformMakeRandomUuid(made))
        return std::string();

    const std::filesystem::path target(path);
    // A failure here shows up as mkstemp failing below.
    std::error_code ignored;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);

    // Written whole into a temporary beside the target, then linked into place, so a reader
    // never sees a partial identifier and two processes starting together agree on one.
    std::string temporary = path + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so temporary names the real file from here on.
    // Being in the target's folder keeps link and rename within one file system.
    const int fd = mkstemp(temporary.data());
    // From here on a failure to save still returns the new identifier, but it is not kept, so a
    // later call may return another.
    if (fd < 0)
        return made;
    const std::string line = made + "\n";
    const bool written = write(fd, line.data(), line.size()) == ssize_t(line.size());
    // close can report a write error that write itself did not.
    const bool closed = close(fd) == 0;
    if (!written || !closed)
    {
        unlink(temporary.c_str());
        return made;
    }
    if (!exists)
    {
        // Unlike rename, link fails when the target already exists, so it cannot overwrite an
        // identifier another process has just stored.
        if (link(temporary.c_str(), path.c_str()) == 0)
        {
            unlink(temporary.c_str());
            return made;
        }
        if (errno == EEXIST)
        {
            // Another process made it first: use its identifier.
            unlink(temporary.c_str());
            stored = ReadIdentifierFile(path, exists);
            return PlatformIsUuidText(stored) ? stored : made;
        }
    }
    // The file held no identifier (or linking is not supported): replace it.
    if (rename(temporary.c_str(), path.c_str()) != 0)
        unlink(temporary.c_str());
    return made;
}

void PlatformSetIdleTimerDisabled(bool disabled) { g_IdleTimerDisabled.store(disabled); }
bool PlatformIsIdleTimerDisabled() { return g_IdleTimerDisabled.load(); }
// Only counts the request, which PlatformGetVibrationCount reads back.
void PlatformVibrate() { g_VibrationCount.fetch_add(1); }
int PlatformGetVibrationCount() { return g_VibrationCount.load(); }
