/*
 * Catches fatal signals, saves a small binary report to a folder, and lists, reads, formats and
 * deletes such reports. InstallCrashReporter prepares static storage and registers Handler, which
 * has WriteReport fill g_Buffer and write it out, then restores the earlier signal actions so the
 * signal can strike again. ParseCrashReport reads the same layout back, so it, WriteReport and
 * kHeaderSize must change together, with the version. Loading and deleting accept a name only when
 * ListCrashReports returns it.
 */
#include "External/CrashReporter/CrashReport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
const char kPrefix[] = "crash-";
const char kSuffix[] = ".vzcrash";
// Magic, version, signal and code (4 bytes each), fault address and time (8 each), process id and
// frame count (4 each): 40 bytes.
const size_t kHeaderSize = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4;

// Everything the handler needs is made before any signal: the folder path, the message, the
// buffer and an alternate stack (a stack overflow leaves no room on the thread's own).
char g_Folder[1024];
char g_Message[kMaxCrashMessage];
uint32_t g_MessageLength = 0;
// Sized for the largest report: header, the most frames at 8 bytes each, the message length and
// the longest message. WriteReport relies on this and checks no bounds.
uint8_t g_Buffer[kHeaderSize + 8 * kMaxCrashFrames + 4 + kMaxCrashMessage];
void* g_Frames[kMaxCrashFrames];
// Slot i holds the action that kSignals[i] had before installation.
struct sigaction g_Previous[sizeof(kSignals) / sizeof(kSignals[0])];
bool g_Installed = false;
alignas(16) uint8_t g_AltStack[64 * 1024];

// Writes the low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00. The
// returned width lets callers advance their pointer.
size_t Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
    return 4;
}

size_t Put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
    return 8;
}

uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t Get64(const uint8_t* p) { return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32; }

// Decimal digits of v at p; the count written.
size_t PutDecimal(char* p, uint64_t v)
{
    // Formats by hand because snprintf is not async-signal-safe. The largest 64-bit value has 20
    // digits, so 24 are enough.
    char digits[24];
    size_t n = 0;
    // A do loop, so that 0 still yields one digit. For 120 it collects 0, 2, 1, and the loop below
    // reverses them.
    do
    {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (size_t i = 0; i < n; ++i)
        p[i] = digits[n - 1 - i];
    return n;
}

// Copies no terminator; WriteReport adds one when the path is complete.
size_t PutText(char* p, const char* text)
{
    size_t n = std::strlen(text);
    std::memcpy(p, text, n);
    return n;
}

// Runs inside the signal handler: it works on static and stack storage and makes no allocation of
// its own, since the crash may have interrupted the allocator.
void WriteReport(int signal, siginfo_t* info)
{
    const uint64_t now = uint64_t(time(nullptr)); // async-signal-safe
    const uint32_t pid = uint32_t(getpid());
    int frameCount = backtrace(g_Frames, int(kMaxCrashFrames));
    if (frameCount < 0)
        frameCount = 0;

    uint8_t* p = g_Buffer;
    std::memcpy(p, "VZCR", 4);
    p += 4;
    p += Put32(p, kCrashReportVersion);
    p += Put32(p, uint32_t(signal));
    p += Put32(p, uint32_t(info != nullptr ? info->si_code : 0));
    p += Put64(p, info != nullptr ? uint64_t(reinterpret_cast<uintptr_t>(info->si_addr)) : 0);
    p += Put64(p, now);
    p += Put32(p, pid);
    p += Put32(p, uint32_t(frameCount));
    for (int i = 0; i < frameCount; ++i)
        p += Put64(p, uint64_t(reinterpret_cast<uintptr_t>(g_Frames[i])));
    p += Put32(p, g_MessageLength);
    std::memcpy(p, g_Message, g_MessageLength);
    p += g_MessageLength;

    // The extra 64 bytes cover the slash, prefix (6), time (up to 20 digits), dash, process id (up
    // to 10), suffix (8) and terminator: 47 at most. A name looks like
    // crash-1700000000-42.vzcrash.
    char path[sizeof(g_Folder) + 64];
    size_t n = PutText(path, g_Folder);
    n += PutText(path + n, "/");
    n += PutText(path + n, kPrefix);
    n += PutDecimal(path + n, now);
    path[n++] = '-';
    n += PutDecimal(path + n, pid);
    n += PutText(path + n, kSuffix);
    path[n] = '\0';

    // O_EXCL leaves an existing report of the same second and process untouched; no new one is
    // written then.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const uint8_t* data = g_Buffer;
    size_t left = size_t(p - g_Buffer);
    // A write may take part of the data or be interrupted, so the rest is retried. Another error
    // leaves a short file, which ParseCrashReport rejects.
    while (left > 0)
    {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        data += written;
        left -= size_t(written);
    }
    fsync(fd);
    close(fd);
}

void Handler(int signal, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    WriteReport(signal, info);
    // Back to what the signal did before (the default ends the process) and let it happen again
    // as it returns, or now for a signal that was sent rather than caused.
    UninstallCrashReporter();
    errno = savedErrno;
    // The signal is blocked while its handler runs, so raise leaves it pending and the restored
    // action receives it as Handler returns.
    if (info == nullptr || info->si_code <= 0)
        raise(signal);
}

bool IsReportName(const std::string& name)
{
    const size_t prefix = sizeof(kPrefix) - 1, suffix = sizeof(kSuffix) - 1;
    // At least one character must stand between prefix and suffix, so "crash-.vzcrash" fails here.
    // The loop below then admits digits and dashes, which also rules out a slash.
    if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
        name.compare(name.size() - suffix, suffix, kSuffix) != 0)
        return false;
    for (size_t i = prefix; i < name.size() - suffix; ++i)
        if (!(name[i] >= '0' && name[i] <= '9') && name[i] != '-')
            return false;
    return true;
}
} // namespace

bool InstallCrashReporter(const std::string& folder, const std::string& message)
{
    // The path must leave room for its terminator in g_Folder, so 1023 characters is the longest
    // accepted.
    if (folder.empty() || folder.size() >= sizeof(g_Folder))
        return false;
    // The folder and the folders above it: on a first run none of them exists yet.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    // The loop above starts past a leading slash: "/a/b/c" makes "/a" and "/a/b" there and the
    // last folder here. Results are ignored because an existing folder is normal.
    mkdir(folder.c_str(), 0700);
    std::memcpy(g_Folder, folder.c_str(), folder.size() + 1);
    // A longer message is cut to the space reserved in g_Buffer.
    g_MessageLength = uint32_t(std::min<size_t>(message.size(), kMaxCrashMessage));
    std::memcpy(g_Message, message.data(), g_MessageLength);
    // The first backtrace loads the unwinder, which may allocate: done here, not in the handler.
    backtrace(g_Frames, 1);

    stack_t stack = {};
    stack.ss_sp = g_AltStack;
    stack.ss_size = sizeof(g_AltStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = &Handler;
    // SA_ONSTACK makes the handler use the alternate stack set above; SA_SIGINFO supplies the
    // fault address and code.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // A repeated install does not save the actions again: it would record Handler as its own
    // predecessor, and restoring would bring it back.
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        if (sigaction(kSignals[i], &action, g_Installed ? nullptr : &g_Previous[i]) != 0)
            return false;
    g_Installed = true;
    return true;
}

void UninstallCrashReporter()
{
    if (!g_Installed)
        return;
    for (size_t i = 0; i < sizeof(kSignals) / sizeof(kSignals[0]); ++i)
        sigaction(kSignals[i], &g_Previous[i], nullptr);
    // Lets a later install save the then current actions afresh.
    g_Installed = false;
}

// Checks each length before reading what it covers. On failure the error says why, and the report
// may be partly filled.
bool ParseCrashReport(const uint8_t* data, size_t size, CrashReportData& report, std::string& error)
{
    report = CrashReportData();
    if (data == nullptr || size < kHeaderSize)
    {
        error = "the report is shorter than its header";
        return false;
    }
    if (std::memcmp(data, "VZCR", 4) != 0)
    {
        error = "not a crash report";
        return false;
    }
    if (Get32(data + 4) != kCrashReportVersion)
    {
        error = "unknown report version " + std::to_string(Get32(data + 4));
        return false;
    }
    report.signal = Get32(data + 8);
    // The cast restores the sign lost in storage: a code of -6 is stored as 0xFFFFFFFA and comes
    // back as -6.
    report.code = int32_t(Get32(data + 12));
    report.faultAddress = Get64(data + 16);
    report.time = Get64(data + 24);
    report.processID = Get32(data + 32);
    const uint32_t frames = Get32(data + 36);
    if (frames > kMaxCrashFrames)
    {
        error = "too many frames";
        return false;
    }
    size_t offset = kHeaderSize;
    // The header check above keeps this subtraction from wrapping. Two frames need 2 * 8 + 4 = 20
    // more bytes, the last 4 being the message length.
    if (size - offset < size_t(frames) * 8 + 4)
    {
        error = "the frames are cut off";
        return false;
    }
    for (uint32_t i = 0; i < frames; ++i, offset += 8)
        report.frames.push_back(Get64(data + offset));
    const uint32_t length = Get32(data + offset);
    offset += 4;
    // Requires an exact fit, so trailing bytes fail as well as missing ones. Two frames and a
    // 5-byte message make 40 + 16 + 4 + 5 = 65 bytes.
    if (length > kMaxCrashMessage || size - offset != length)
    {
        error = "the message length does not match the report";
        return false;
    }
    report.message.assign(reinterpret_cast<const char*>(data + offset), length);
    return true;
}

std::vector<std::string> ListCrashReports(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list, not an error.
    if (dir == nullptr)
        return names;
    while (dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        struct stat info;
        if (IsReportName(name) && stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Plain text order would put "crash-1000-5" before "crash-999-5"; comparing lengths first
        // avoids that.
        return a.size() != b.size() ? a.size() < b.size() : a < b; // equal-length seconds sort as numbers
    });
    return names;
}

bool LoadCrashReport(const std::string& folder, const std::string& name, CrashReportData& report, std::string& error)
{
    const std::vector<std::string> names = ListCrashReports(folder);
    if (std::find(names.begin(), names.end(), name) == names.end())
    {
        error = "no crash report named '" + name + "'";
        return false;
    }
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    ssize_t n;
    // Stops once the data exceeds the largest possible report, so a huge file is not read whole;
    // the parser's exact length check then refuses it.
    while ((n = read(fd, chunk, sizeof(chunk))) > 0 && bytes.size() < sizeof(g_Buffer) + 1)
        bytes.insert(bytes.end(), chunk, chunk + n);
    close(fd);
    if (!ParseCrashReport(bytes.data(), bytes.size(), report, error))
    {
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

// False covers both an unlisted name and a failed unlink.
bool DeleteCrashReport(const std::string& folder, const std::string& name)
{
    const std::vector<std::string> names = ListCrashReports(folder);
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    return unlink((folder + "/" + name).c_str()) == 0;
}

std::string FormatCrashReport(const CrashReportData& report)
{
    const char* name = nullptr;
    // The number is printed beside the name, so a signal outside this list can still be
    // identified.
    switch (report.signal)
    {
    case SIGSEGV: name = "SIGSEGV"; break;
    case SIGBUS: name = "SIGBUS"; break;
    case SIGILL: name = "SIGILL"; break;
    case SIGFPE: name = "SIGFPE"; break;
    case SIGABRT: name = "SIGABRT"; break;
    case SIGTRAP: name = "SIGTRAP"; break;
    default: name = "unknown signal"; break;
    }
    char line[128];
    // An empty message adds no blank line at the top.
    std::string text = report.message.empty() ? std::string() : report.message + "\n";
    std::snprintf(line, sizeof(line), "Signal: %u (%s), code %d\n", report.signal, name, report.code);
    text += line;
    std::snprintf(line, sizeof(line), "Fault address: 0x%016llx\n", static_cast<unsigned long long>(report.faultAddress));
    text += line;
    std::snprintf(line, sizeof(line), "Process: %u\nTime: %llu\nFrames:\n", report.processID, static_cast<unsigned long long>(report.time));
    text += line;
    for (size_t i = 0; i < report.frames.size(); ++i)
    {
        std::snprintf(line, sizeof(line), "%3zu  0x%016llx\n", i, static_cast<unsigned long long>(report.frames[i]));
        text += line;
    }
    return text;
}
