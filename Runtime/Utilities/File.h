#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

// Files and folders. Every path is first made absolute against the current directory
// (MakeAbsolutePath, PathNameUtility.h). A File belongs to one thread at a time.

enum FilePermission
{
    kReadPermission = 0,      // "rb"
    kWritePermission = 1,     // "wb"
    kReadWritePermission = 2, // "r+b"
    kAppendPermission = 3,    // "ab"
};

enum FileOpenFlags
{
    kFileFlagSilent = 1, // no message when the open fails
    kFileFlagRetry = 2,  // up to 4 more attempts, 0.2 seconds apart
};

// A file stream with the byte position it is at (-1 after a failed seek, read or write at an
// offset) and its path (kept for messages, emptied on close). Closed on destruction.
class File
{
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const { return m_Stream != nullptr; }
    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }

private:
    friend bool FileOpen(File&, const std::string&, int, int);
    friend bool FileClose(File&);
    friend size_t FileRead(File&, void*, size_t);
    friend size_t FileReadAt(File&, int64_t, void*, size_t);
    friend bool FileWrite(File&, const void*, size_t);
    friend bool FileWriteAt(File&, int64_t, const void*, size_t);

    int64_t m_Position = 0;
    std::string m_Path;
    FILE* m_Stream = nullptr;
    // The stream's buffer while it is open for reading; null otherwise.
    char* m_ReadBuffer = nullptr;
};

// The stream for path in the given FilePermission mode, or null.
FILE* OpenFileWithMode(const std::string& path, int mode);

// Closes the file if open, then opens path (FilePermission mode, FileOpenFlags flags). The
// position starts at 0, or at the end of the file in append mode. A final failure logs
// "Failed to open file at path: <path>" unless silent.
bool FileOpen(File& file, const std::string& path, int mode, int flags = 0);
// False (after logging "Closing file <path>") when the close fails, since buffered data may be
// lost then; true otherwise, also for a file that was not open.
bool FileClose(File& file);
// Bytes read: n, or fewer at the end of the file; 0 on a stream error.
size_t FileRead(File& file, void* buffer, size_t n);
size_t FileReadAt(File& file, int64_t offset, void* buffer, size_t n);
// True when all n bytes were written.
bool FileWrite(File& file, const void* data, size_t n);
bool FileWriteAt(File& file, int64_t offset, const void* data, size_t n);

// Size in bytes; 0 when the path cannot be opened or is not a regular file.
size_t GetFileLength(const std::string& path);
// True when the file holds at least n bytes and the first n were read into buffer.
bool ReadFileIntoBuffer(const std::string& path, void* buffer, size_t n);
// True when the whole file was read into text (emptied otherwise).
bool ReadTextFile(std::string& text, const std::string& path);
// True when a new file ("wb") was written completely and closed without error.
bool WriteBytesToFile(const void* data, size_t n, const std::string& path);

// By the file-system status (links followed).
bool IsRegularFile(const std::string& path);
// What is at the path when it is there but no regular file (links followed): "a directory", "a
// FIFO", "a socket", "a device", "no regular file"; null for a regular file or nothing there.
const char* NonRegularFileKind(const std::string& path);
// Why the path cannot be read as a regular file, for messages: the system's error text ("No such
// file or directory", "Permission denied"), "it is a directory" (a FIFO, a socket, a device, not a
// regular file), "it is a link to '<target>', which cannot be reached (<error text>)"; empty when
// a byte of it can be read (or it is empty).
std::string FileReadProblem(const std::string& path);
bool IsDirectory(const std::string& path);
// False when a regular file is there, true when a directory is; otherwise creates the directory
// (0755) and answers whether that worked.
bool EnsureDirectory(const std::string& path);
// Creates the directory and any missing parents.
bool MakeDirectories(const std::string& path);
// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over `path`,
// so that `path` always holds either the old or the new text whole. On failure the new file is
// removed and `error` is set.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);
// Adds JoinPath(path, name) of every entry but ".", ".." and skipped names; false when the folder
// cannot be opened.
bool ListFolder(const std::string& path, std::set<std::string>& entries);
// Empty, hidden (leading '.'), "cvs" (any case), ending in '~' or ".tmp" (any case).
bool IsSkippedFileName(const std::string& name);
// Removes the tree at path without following links: 0, or the -1 of the first failing call.
int DeleteTree(const std::string& path);
bool DeletePathRecursively(const std::string& path);
// A regular file: another holder has an exclusive lock on it. A folder: some entry inside is
// locked, at any depth. Anything else, or a file that cannot be opened: false.
bool IsPathLocked(const std::string& path);
