/*
 * Wraps stdio streams in File, which remembers its position so that reads and writes in sequence
 * need no seek, and adds whole-file helpers, questions about paths and folder operations. FileOpen
 * must succeed before a File is read or written; the read and write functions report a closed one
 * and do nothing. The recursive delete and lock walks run on absolute paths made by their public
 * entry points. WriteFileAtomically works on descriptors instead, because it has to sync the data
 * before it renames the new file over the old one.
 */
#include "Runtime/Utilities/File.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Thread.h"
#include "Runtime/Utilities/Word.h"

static const int kFileOpenAttempts = 5;
static const double kFileOpenRetrySeconds = 0.2;
// The buffer of a file opened for reading: reads go through it in steps of this size, far fewer
// system calls than the stream's own page-sized buffer for the block-wise reads of data files.
static const size_t kFileReadBufferSize = 64 * 1024;

// The result of this close is lost, so a writer that must know whether its data was kept calls
// FileClose itself.
File::~File()
{
    if (m_Stream != nullptr)
        FileClose(*this);
}

FILE* OpenFileWithMode(const std::string& path, int mode)
{
    // The mode is the index, so the order here must follow the values of the mode constants.
    static const char* const kModes[] = { "rb", "wb", "r+b", "ab" };
    if (mode < kReadPermission || mode > kAppendPermission)
        return nullptr;
    return std::fopen(MakeAbsolutePath(path).c_str(), kModes[mode]);
}

bool FileOpen(File& file, const std::string& path, int mode, int flags)
{
    FileClose(file);
    file.m_Path = path;

    // With the retry flag there are 5 attempts with 4 pauses of 0.2 s between them, so a failure
    // takes at least 0.8 s.
    const int attempts = (flags & kFileFlagRetry) ? kFileOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt)
    {
        if (attempt > 0)
            Thread::SleepSeconds(kFileOpenRetrySeconds);
        file.m_Stream = OpenFileWithMode(path, mode);
        if (file.m_Stream != nullptr)
        {
            if (mode == kReadPermission)
            {
                // Without this buffer the stream keeps its own, so a failed allocation does not
                // fail the open. setvbuf has to come before the first read.
                file.m_ReadBuffer = static_cast<char*>(VEZER_MALLOC_NULL(kMemFile, kFileReadBufferSize));
                if (file.m_ReadBuffer != nullptr)
                    setvbuf(file.m_Stream, file.m_ReadBuffer, _IOFBF, kFileReadBufferSize);
            }
            file.m_Position = 0;
            if (mode == kAppendPermission)
            {
                // A position of -1 means unknown and makes the next access by offset seek.
                const off_t offset = ftello(file.m_Stream);
                file.m_Position = offset >= 0 ? int64_t(offset) : -1;
            }
            return true;
        }
    }

    if (!(flags & kFileFlagSilent))
        ErrorString(("Failed to open file at path: " + path).c_str());
    return false;
}

bool FileClose(File& file)
{
    bool closed = true;
    if (file.m_Stream != nullptr)
    {
        // fclose flushes the buffered writes; when it fails they may be lost, so this is a failure.
        if (std::fclose(file.m_Stream) != 0)
        {
            ErrorString(("Closing file " + file.m_Path).c_str());
            closed = false;
        }
        file.m_Stream = nullptr;
    }
    // Freed only once the stream that used it is closed.
    if (file.m_ReadBuffer != nullptr)
    {
        VEZER_FREE(kMemFile, file.m_ReadBuffer);
        file.m_ReadBuffer = nullptr;
    }
    file.m_Path.clear();
    return closed;
}

size_t FileRead(File& file, void* buffer, size_t n)
{
    if (file.m_Stream == nullptr)
    {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    // Clears an earlier end-of-file or error, so ferror below speaks of this read alone.
    std::clearerr(file.m_Stream);
    const size_t count = std::fread(buffer, 1, n, file.m_Stream);
    if (count != n && std::ferror(file.m_Stream))
        return 0;
    file.m_Position += int64_t(count);
    return count;
}

size_t FileReadAt(File& file, int64_t offset, void* buffer, size_t n)
{
    if (file.m_Stream == nullptr)
    {
        ErrorString("Reading failed because the file was not opened");
        return 0;
    }
    // Seeks only when the stream is elsewhere, which keeps its buffer useful: after 100 bytes read
    // at offset 0, a read at 100 goes straight on.
    if (offset != file.m_Position)
    {
        if (fseeko(file.m_Stream, off_t(offset), SEEK_SET) != 0)
        {
            file.m_Position = -1;
            return 0;
        }
        file.m_Position = offset;
    }
    std::clearerr(file.m_Stream);
    const size_t count = std::fread(buffer, 1, n, file.m_Stream);
    // At the end of the file the shorter count is returned as it is; an error gives 0 and an
    // unknown position, so the next call seeks.
    if (count != n && std::ferror(file.m_Stream))
    {
        file.m_Position = -1;
        return 0;
    }
    file.m_Position += int64_t(count);
    return count;
}

bool FileWrite(File& file, const void* data, size_t n)
{
    if (file.m_Stream == nullptr)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    const size_t count = std::fwrite(data, 1, n, file.m_Stream);
    file.m_Position += int64_t(count);
    return count == n;
}

bool FileWriteAt(File& file, int64_t offset, const void* data, size_t n)
{
    if (file.m_Stream == nullptr)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    if (offset != file.m_Position)
    {
        if (fseeko(file.m_Stream, off_t(offset), SEEK_SET) != 0)
        {
            file.m_Position = -1;
            return false;
        }
        file.m_Position = offset;
    }
    const size_t count = std::fwrite(data, 1, n, file.m_Stream);
    // A short write leaves the stream at an uncertain place. Success only means that the stream
    // took the bytes, since they may stay in its buffer until the file is closed.
    if (count != n)
    {
        file.m_Position = -1;
        return false;
    }
    file.m_Position += int64_t(count);
    return true;
}

// 0 stands for an empty file as well as for one that cannot be opened or is not regular.
size_t GetFileLength(const std::string& path)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return 0;
    struct stat status;
    size_t length = 0;
    if (fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode))
        length = size_t(status.st_size);
    std::fclose(stream);
    return length;
}

bool ReadFileIntoBuffer(const std::string& path, void* buffer, size_t n)
{
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return false;
    const size_t count = std::fread(buffer, 1, n, stream);
    std::fclose(stream);
    return count == n;
}

bool ReadTextFile(std::string& text, const std::string& path)
{
    text.clear();
    FILE* stream = OpenFileWithMode(path, kReadPermission);
    if (stream == nullptr)
        return false;
    // Read to the end rather than trusting a length taken beforehand: the file may change, and
    // special files report none.
    char chunk[16384];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof(chunk), stream)) > 0)
        text.append(chunk, count);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the stream is closed. A text cut short by an error is dropped.
    const bool complete = std::ferror(stream) == 0;
    std::fclose(stream);
    if (!complete)
        text.clear();
    return complete;
}

bool WriteBytesToFile(const void* data, size_t n, const std::string& path)
{
    File file;
    if (!FileOpen(file, path, kWritePermission, kFileFlagSilent))
        return false;
    const bool written = FileWrite(file, data, n);
    // Closed here rather than by the destructor, because the last bytes may fail only when the
    // stream is flushed.
    const bool closed = FileClose(file);
    return written && closed;
}

// stat follows links, so the questions built on this are answered for the link's target.
static bool StatusOf(const std::string& path, struct stat& status)
{
    return stat(MakeAbsolutePath(path).c_str(), &status) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISREG(status.st_mode);
}

const char* NonRegularFileKind(const std::string& path)
{
    struct stat status;
    if (stat(MakeAbsolutePath(path).c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return nullptr;
    if (S_ISDIR(status.st_mode))
        return "a directory";
    if (S_ISFIFO(status.st_mode))
        return "a FIFO";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "a device";
    return "no regular file";
}

std::string FileReadProblem(const std::string& path)
{
    const std::string absolute = MakeAbsolutePath(path);
    struct stat status;
    if (stat(absolute.c_str(), &status) != 0)
    {
        // Saved at once, because the lstat and readlink calls below may overwrite errno.
        const int error = errno;
        struct stat link;
        char target[1024];
        if (lstat(absolute.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        {
            // readlink writes no terminator, so one byte is kept free for it; a failure gives an
            // empty target.
            const ssize_t n = readlink(absolute.c_str(), target, sizeof(target) - 1);
            target[n > 0 ? n : 0] = '\0';
            return Format("it is a link to '%s', which cannot be reached (%s)", target, std::strerror(error));
        }
        return std::strerror(error);
    }
    if (const char* kind = NonRegularFileKind(absolute))
        return std::string("it is ") + kind;
    // O_NONBLOCK keeps the open from hanging should the path have become a FIFO since the check.
    const int fd = open(absolute.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::strerror(errno);
    char byte;
    // Some errors appear only when reading, so one byte is tried. An empty file gives n = 0, which
    // is no problem, and the result is the empty string.
    const ssize_t n = read(fd, &byte, 1);
    const int error = errno;
    close(fd);
    return n < 0 ? std::string(std::strerror(error)) : std::string();
}

bool IsDirectory(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISDIR(status.st_mode);
}

bool EnsureDirectory(const std::string& path)
{
    struct stat status;
    if (StatusOf(path, status))
    {
        if (S_ISREG(status.st_mode))
            return false;
        if (S_ISDIR(status.st_mode))
            return true;
    }
    return mkdir(MakeAbsolutePath(path).c_str(), 0755) == 0;
}

bool MakeDirectories(const std::string& path)
{
    if (IsDirectory(ParentPath(path)))
    {
        if (IsDirectory(path))
            return true;
        if (IsRegularFile(path))
            return false;
        return EnsureDirectory(path);
    }
    const size_t slash = path.rfind('/');
    // A relative name alone: its parent is the current directory.
    if (slash == std::string::npos)
        return !path.empty() && !IsRegularFile(path) && EnsureDirectory(path);
    // The parent of "/x" is the root folder, whose text is empty here.
    if (slash == 0)
        return EnsureDirectory(path);
    // The first call makes the parent, the second then finds it and creates the last level: with
    // only /a present, /a/b/c makes /a/b and then c.
    return MakeDirectories(path.substr(0, slash)) && MakeDirectories(path);
}

bool IsSkippedFileName(const std::string& name)
{
    if (name.empty() || name[0] == '.' || name.back() == '~')
        return true;
    if (CompareIgnoringCase(name, "cvs") == 0)
        return true;
    return name.size() >= 4 && CompareIgnoringCase(name.c_str() + name.size() - 4, ".tmp") == 0;
}

bool ListFolder(const std::string& path, std::set<std::string>& entries)
{
    DIR* folder = opendir(MakeAbsolutePath(path).c_str());
    if (folder == nullptr)
        return false;
    while (dirent* entry = readdir(folder))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || IsSkippedFileName(name))
            continue;
        // Entries are added to what the set already holds, and carry the caller's path, not the
        // absolute one.
        entries.insert(JoinPath(path, name));
    }
    closedir(folder);
    return true;
}

static int DeleteTreeAbsolute(const std::string& path)
{
    struct stat status;
    // lstat does not follow links, so a link is itself unlinked and the folder it points to is
    // left alone.
    if (lstat(path.c_str(), &status) != 0)
        return -1;
    if (!S_ISDIR(status.st_mode))
        return unlink(path.c_str());

    DIR* folder = opendir(path.c_str());
    if (folder == nullptr)
        return -1;
    int result = 0;
    while (dirent* entry = readdir(folder))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        result = DeleteTreeAbsolute(JoinPath(path, name));
        // rmdir needs an empty folder, so the first failure ends the walk; what was deleted before
        // it stays deleted.
        if (result != 0)
            break;
    }
    closedir(folder);
    if (result != 0)
        return result;
    return rmdir(path.c_str());
}

int DeleteTree(const std::string& path)
{
    return DeleteTreeAbsolute(MakeAbsolutePath(path));
}

bool DeletePathRecursively(const std::string& path)
{
    return DeleteTree(path) == 0;
}

// Tries to take an exclusive lock without waiting; a shared lock held elsewhere refuses it as
// well. A file that cannot be opened counts as not locked.
static bool IsFileLocked(const std::string& absolutePath)
{
    const int fd = open(absolutePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(fd, LOCK_UN);
    close(fd);
    return locked;
}

// Links are followed; each folder is visited once, so a link back to a parent cannot recurse forever.
static bool IsPathLockedAbsolute(const std::string& path, std::set<std::pair<dev_t, ino_t>>& visitedFolders)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return false;
    if (S_ISREG(status.st_mode))
        return IsFileLocked(path);
    if (!S_ISDIR(status.st_mode))
        return false;
    // Device and inode identify a folder whatever path led to it. Answering false on a second
    // visit loses nothing, as the first visit reports its locks.
    if (!visitedFolders.insert({status.st_dev, status.st_ino}).second)
        return false;

    DIR* folder = opendir(path.c_str());
    if (folder == nullptr)
        return false;
    bool locked = false;
    while (!locked)
    {
        dirent* entry = readdir(folder);
        if (entry == nullptr)
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        locked = IsPathLockedAbsolute(JoinPath(path, name), visitedFolders);
    }
    closedir(folder);
    return locked;
}

bool IsPathLocked(const std::string& path)
{
    std::set<std::pair<dev_t, ino_t>> visitedFolders;
    return IsPathLockedAbsolute(MakeAbsolutePath(path), visitedFolders);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
static bool WriteAll(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0)
    {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    if (path.empty())
    {
        error = "no preferences folder is known";
        return false;
    }
    std::string folder = path.find('/') == std::string::npos ? std::string(".") : ParentPath(path);
    if (folder.empty())
        folder = "/";
    if (!MakeDirectories(folder))
    {
        error = "cannot create the folder '" + folder + "'";
        return false;
    }
    // The temporary file lies in the target's folder because rename cannot move a file to another
    // file system. mkostemp writes the final name into this string.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
    {
        error = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name
    // with incomplete contents.
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // The close and unlink below may change errno, and the message must name the first failure.
    int savedErrno = errno;
    if (close(fd) != 0 && ok)
    {
        ok = false;
        savedErrno = errno;
    }
    // rename replaces the target in one step, so readers see the old file or the new one whole,
    // and a failure up to here leaves the old one as it was.
    if (ok && rename(temporary.c_str(), path.c_str()) != 0)
    {
        ok = false;
        savedErrno = errno;
    }
    if (!ok)
    {
        unlink(temporary.c_str());
        error = std::strerror(savedErrno);
        return false;
    }
    // Make the rename itself durable.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        // The new file is already in place, so a failure here does not turn the result into an
        // error.
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}
