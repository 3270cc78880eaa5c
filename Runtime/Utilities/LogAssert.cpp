/*
 * Carries log entries and console prints to standard output, and on the way to a handler,
 * registered listeners and a print hook. LogString passes an entry through the optional preprocess
 * hook and then to WriteLogEntry, which calls the handler, then the listeners, and last prints the
 * line. Console prints made directly skip that path and go through ConsoleVPrintf, but both routes
 * end in the same print hook and the same raw write. The hooks are atomics that can be read
 * without a lock, while the listeners sit in a vector under a mutex. A per-thread flag stops an
 * entry from causing further entries on its own thread.
 */
#include "Runtime/Utilities/LogAssert.h"

#include "Runtime/Utilities/NeverDestroyed.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <stdio_ext.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Utilities/Mutex.h"
#include "Runtime/Utilities/Thread.h"

// Hooks are plain pointers in intent; atomics only keep a hook set on the main thread from
// being read torn by a logging worker.
static std::atomic<ConsolePrintHook> s_ConsolePrintHook{nullptr};
static std::atomic<LogEntryHandler> s_LogHandler{nullptr};
// Belongs to s_LogHandler: says whether the handler may run on threads other than the main one.
static std::atomic<bool> s_LogHandlerAnyThread{false};
static std::atomic<LogPreprocessHook> s_PreprocessHook{nullptr};

// Set while this thread is inside WriteLogEntry; anything logged meanwhile is dropped.
static thread_local bool t_InsideLogEntry = false;

namespace
{
    struct ListenerList
    {
        Mutex mutex;
        std::vector<LogListener> listeners;
    };

    // Built on first use and never destroyed, so messages logged by static initialisers and
    // destructors of other files still find a valid list.
    ListenerList& GetListenerList()
    {
        static NeverDestroyed<ListenerList> list;
        return *list;
    }

    // Mirrors the size of the listener vector, so that WriteLogEntry can skip the mutex and the
    // formatting while nobody listens. Stored only with the list's mutex held.
    std::atomic<int> s_ListenerCount{0};

    // Clears the flag on every way out of the scope. It clears without restoring an earlier value,
    // so it must be built only where the flag is known to be unset.
    struct ReentryGuard
    {
        ReentryGuard() { t_InsideLogEntry = true; }
        ~ReentryGuard() { t_InsideLogEntry = false; }
    };
}

// The first matching test wins, so the order ranks the types: a mode with both kLogError and
// kLogAssert set is an error, not an assert. A mode with none of the tested bits is a plain log.
LogType LogTypeFromMode(int mode)
{
    if (mode & kLogScriptingException)
        return kLogTypeException;
    if (mode & (kLogError | kLogFatal | kLogAssetImportError | kLogScriptingError | kLogScriptCompileError | kLogStickyError | kLogGraphCompileError))
        return kLogTypeError;
    if (mode & kLogAssert)
        return kLogTypeAssert;
    if (mode & (kLogAssetImportWarning | kLogScriptingWarning | kLogScriptCompileWarning))
        return kLogTypeWarning;
    return kLogTypeLog;
}

// Ranks differently from LogTypeFromMode: the log bits win over the rest, and a mode with none of
// the tested bits prints as an error rather than as a log.
ConsolePrintKind ConsolePrintKindFromMode(int mode)
{
    if (mode & (kLogLog | kLogScriptingLog))
        return kConsolePrintLog;
    if (mode & (kLogAssetImportWarning | kLogScriptingWarning))
        return kConsolePrintWarning;
    if (mode & kLogAssert)
        return kConsolePrintAssert;
    return kConsolePrintError;
}

// Standard output, taken on the first print; null when the process has none (descriptor 1 closed).
static FILE* StandardOutput()
{
    // The initialiser runs once, even when threads race to print first, and its answer is kept: a
    // descriptor closed or reopened later does not change it.
    static FILE* const out = []() -> FILE* {
        if (stdout == nullptr)
            return nullptr;
        int fd = fileno(stdout);
        if (fd < 0 || fcntl(fd, F_GETFD) == -1)
            return nullptr;
        return stdout;
    }();
    return out;
}

// Writes the bytes to standard output whole before returning, after whatever the stream still holds
// (the stream's lock keeps other printers of the stream, and other threads' lines, out meanwhile).
static void WriteToStandardOutput(FILE* out, const char* bytes, size_t length)
{
    flockfile(out);
    // The write below bypasses the stream's buffer, so text printed earlier through stdio must be
    // flushed first or it would appear after this line.
    if (__fpending(out) > 0)
        fflush_unlocked(out);
    const int fd = fileno_unlocked(out);
    // A write may take only part of the bytes, as on a pipe; the loop goes on from where it
    // stopped.
    while (length > 0)
    {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            // Any other error gives up on the rest of the text without a report.
            break;
        }
        bytes += written;
        length -= size_t(written);
    }
    funlockfile(out);
}

static void CallConsolePrintHook(int kind, const char* format, va_list args)
{
    if (ConsolePrintHook hook = s_ConsolePrintHook.load(std::memory_order_acquire))
    {
        // The hook uses up the argument list it is given, and ConsoleVPrintf still formats from
        // the same arguments afterwards.
        va_list copy;
        va_copy(copy, args);
        hook(kind, format, copy);
        va_end(copy);
    }
}

void ConsoleVPrintf(int kind, const char* format, va_list args)
{
    // Without a standard output nothing is formatted, and the print hook is not called either.
    FILE* out = StandardOutput();
    if (out == nullptr)
        return;
    CallConsolePrintHook(kind, format, args);

    // Formatted once, on the stack when it fits, and written in one go.
    char local[1024];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(local, sizeof(local), format, copy);
    va_end(copy);
    if (length < 0)
        return;
    // The returned length leaves out the terminator, so 1023 characters still fit in the 1024
    // bytes, while 1024 were cut short and are formatted again on the heap.
    if (size_t(length) < sizeof(local))
    {
        WriteToStandardOutput(out, local, size_t(length));
        return;
    }
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    WriteToStandardOutput(out, text.data(), size_t(length));
}

#define VEZER_CONSOLE_PRINTF(name, kind) \
    void name(const char* format, ...) \
    { \
        va_list args; \
        va_start(args, format); \
        ConsoleVPrintf((kind), format, args); \
        va_end(args); \
    }

VEZER_CONSOLE_PRINTF(ConsolePrintf, kConsolePrintPlain)
VEZER_CONSOLE_PRINTF(ConsolePrintfLog, kConsolePrintLog)
VEZER_CONSOLE_PRINTF(ConsolePrintfWarning, kConsolePrintWarning)
VEZER_CONSOLE_PRINTF(ConsolePrintfAssert, kConsolePrintAssert)
VEZER_CONSOLE_PRINTF(ConsolePrintfError, kConsolePrintError)
#undef VEZER_CONSOLE_PRINTF

// Prints a log entry's line: the hook receives the format and its arguments, standard output the
// same text composed by the caller (without a formatting pass).
static void PrintLogLine(int kind, const char* composed, size_t length, const char* format, ...)
{
    FILE* out = StandardOutput();
    if (out == nullptr)
        return;
    va_list args;
    va_start(args, format);
    CallConsolePrintHook(kind, format, args);
    va_end(args);
    WriteToStandardOutput(out, composed, length);
}

namespace
{
    // A line built by appending, on the stack while it fits.
    class LineText
    {
    public:
        // Text stays in m_Local until an append would pass 1024 bytes: with 1000 held, adding 30
        // moves everything to m_Heap, and later appends go there too. No terminator is kept, so
        // Data is only meaningful together with Length.
        LineText& Append(const char* text, size_t length)
        {
            if (m_Heap.empty() && m_Length + length <= sizeof(m_Local))
            {
                std::memcpy(m_Local + m_Length, text, length);
                m_Length += length;
                return *this;
            }
            if (m_Heap.empty())
                m_Heap.assign(m_Local, m_Length);
            m_Heap.append(text, length);
            m_Length = m_Heap.size();
            return *this;
        }
        LineText& Append(const char* text) { return Append(text, std::strlen(text)); }
        LineText& Append(long value)
        {
            // Room for the longest 64-bit value, 20 characters with its sign, so the conversion
            // cannot run out of space.
            char digits[24];
            const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), value);
            return Append(digits, size_t(end.ptr - digits));
        }
        const char* Data() const { return m_Heap.empty() ? m_Local : m_Heap.data(); }
        size_t Length() const { return m_Length; }

    private:
        char m_Local[1024];
        size_t m_Length = 0;
        std::string m_Heap;
    };
}

static void CallListeners(int logType, const char* format, ...)
{
    ListenerList& list = GetListenerList();
    // Held while the listeners run, so RemoveLogListener on another thread returns only once calls
    // in progress are over.
    Mutex::AutoLock lock(list.mutex);
    for (LogListener listener : list.listeners)
    {
        va_list args;
        // Restarted for each listener, since reading the arguments uses the list up.
        va_start(args, format);
        listener(logType, format, args);
        va_end(args);
    }
}

void LogString(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID, int identifier)
{
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    LogPreprocessHook hook = s_PreprocessHook.load(std::memory_order_acquire);
    if (hook == nullptr)
    {
        // Both stack-trace texts are empty: no strings need to be built (this path also serves
        // the out-of-memory report).
        WriteLogEntry(message, "", "", errorNumber, file, line, mode, instanceID, identifier);
        return;
    }

    // The hook works on copies; whatever it leaves in these strings is what gets logged.
    std::string messageText(message);
    std::string fileText(file);
    std::string stackTrace;
    std::string secondText;
    hook(messageText, stackTrace, secondText, errorNumber, fileText, line, mode, instanceID);
    WriteLogEntry(messageText.c_str(), stackTrace.c_str(), secondText.c_str(), errorNumber, fileText.c_str(), line, mode, instanceID, identifier);
}

void WriteLogEntry(const char* message, const char* stackTrace, const char* secondText, int errorNumber,
                   const char* file, int line, int mode, int instanceID, int identifier)
{
    const LogType logType = LogTypeFromMode(mode);

    if (t_InsideLogEntry)
        return;
    // Comes after the test above: a nested call that returned there must not clear the flag of the
    // outer call still running.
    ReentryGuard guard;

    if (message == nullptr)
        message = "";
    if (stackTrace == nullptr)
        stackTrace = "";
    if (file == nullptr)
        file = "";

    if (LogEntryHandler handler = s_LogHandler.load(std::memory_order_acquire))
    {
        // A handler barred from this thread is only skipped; the entry still reaches the listeners
        // and the console.
        if (s_LogHandlerAnyThread.load(std::memory_order_acquire) || CurrentThread::IsMainThread())
            handler(message, stackTrace, logType);
    }

    // The console text: message, "\n", second text; or the message alone when there is none.
    // Short texts are joined on the stack.
    const char* consoleText = message;
    char local[1024];
    std::string joined;
    if (secondText != nullptr)
    {
        const size_t messageLength = std::strlen(message);
        const size_t secondLength = std::strlen(secondText);
        // The 2 covers the newline and the terminator: lengths 600 and 422 fill the buffer
        // exactly, and one more byte goes to the string.
        if (messageLength + secondLength + 2 <= sizeof(local))
        {
            std::memcpy(local, message, messageLength);
            local[messageLength] = '\n';
            std::memcpy(local + messageLength + 1, secondText, secondLength + 1);
            consoleText = local;
        }
        else
        {
            joined.reserve(messageLength + secondLength + 1);
            joined.append(message, messageLength).append(1, '\n').append(secondText, secondLength);
            consoleText = joined.c_str();
        }
    }

    // Listeners get the message alone, without the second text.
    if (s_ListenerCount.load(std::memory_order_acquire) > 0)
    {
        if (errorNumber != 0)
            CallListeners(logType, "%s (Error: %d)\n\n", message, errorNumber);
        else
            CallListeners(logType, "%s\n\n", message);
    }

    // The line for standard output, in the layout of the format the hook is handed.
    const int kind = ConsolePrintKindFromMode(mode);
    // Looks at the joined text, so a second text that is not null always selects the multi-line
    // layout through its newline.
    const bool multiLine = std::strchr(consoleText, '\n') != nullptr;
    LineText text;
    text.Append(consoleText);
    text.Append(multiLine ? " \n(" : " (");
    if (errorNumber != 0)
        text.Append("Error: ").Append(long(errorNumber)).Append(" ");
    text.Append("Filename: ").Append(file).Append(" Line: ").Append(long(line));
    text.Append(multiLine ? ")\n\n" : ")\n");
    if (errorNumber != 0)
    {
        if (multiLine)
            PrintLogLine(kind, text.Data(), text.Length(), "%s \n(Error: %li Filename: %s Line: %li)\n\n", consoleText, long(errorNumber), file, long(line));
        else
            PrintLogLine(kind, text.Data(), text.Length(), "%s (Error: %li Filename: %s Line: %li)\n", consoleText, long(errorNumber), file, long(line));
    }
    else
    {
        if (multiLine)
            PrintLogLine(kind, text.Data(), text.Length(), "%s \n(Filename: %s Line: %li)\n\n", consoleText, file, long(line));
        else
            PrintLogLine(kind, text.Data(), text.Length(), "%s (Filename: %s Line: %li)\n", consoleText, file, long(line));
    }
}

// Prints the text in pieces of at most width bytes, also cut at line breaks. Runs of breaks count
// as one, so empty lines vanish: width 4 and "abcdef\n\ngh" print "abcd", "ef" and "gh".
void PrintLongText(const char* text, int width)
{
    if (text == nullptr)
        return;
    // A width of 0 would never advance; anything below 1 takes the default.
    const size_t maxLine = width > 0 ? size_t(width) : 1023;
    auto isBreak = [](char c) { return c == '\r' || c == '\n'; };

    const char* p = text;
    while (isBreak(*p))
        ++p;
    std::string line;
    while (*p != '\0')
    {
        // At least one character is taken per round, because breaks were skipped beforehand and
        // maxLine is never 0; that is what ends the outer loop.
        size_t n = 0;
        while (p[n] != '\0' && !isBreak(p[n]) && n < maxLine)
            ++n;
        line.assign(p, n);
        ConsolePrintf("%s\n", line.c_str());
        p += n;
        while (isBreak(*p))
            ++p;
    }
}

void SetConsolePrintHook(ConsolePrintHook hook)
{
    s_ConsolePrintHook.store(hook, std::memory_order_release);
}

void SetLogHandler(LogEntryHandler handler, bool callableFromAnyThread)
{
    // Stored before the handler, so a thread that reads the new handler also sees the flag that
    // came with it.
    s_LogHandlerAnyThread.store(callableFromAnyThread, std::memory_order_release);
    s_LogHandler.store(handler, std::memory_order_release);
}

void SetLogPreprocessHook(LogPreprocessHook hook)
{
    s_PreprocessHook.store(hook, std::memory_order_release);
}

void AddLogListener(LogListener listener)
{
    if (listener == nullptr)
        return;
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    // Duplicates are kept: a listener added twice is called twice per entry and needs two
    // removals.
    list.listeners.push_back(listener);
    s_ListenerCount.store(int(list.listeners.size()), std::memory_order_release);
}

void RemoveLogListener(LogListener listener)
{
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    for (size_t i = 0; i < list.listeners.size(); ++i)
    {
        if (list.listeners[i] == listener)
        {
            list.listeners.erase(list.listeners.begin() + i);
            break;
        }
    }
    s_ListenerCount.store(int(list.listeners.size()), std::memory_order_release);
}

void ClearLogListeners()
{
    ListenerList& list = GetListenerList();
    Mutex::AutoLock lock(list.mutex);
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<LogListener>().swap(list.listeners);
    s_ListenerCount.store(0, std::memory_order_release);
}

std::string GetConsoleLogPath()
{
    return std::string();
}
