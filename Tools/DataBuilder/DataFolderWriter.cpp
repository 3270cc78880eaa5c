/*
 * Builds a data folder in a staging folder beside the target and puts it in place in one step, so
 * the target keeps its data files until the new set is complete. Begin examines the target and
 * makes the staging folder, WriteFile fills it, and Commit moves the target's other entries over
 * and swaps the two. The calls must come in that order; a non-empty m_Staging marks a build in
 * progress. Failures are appended to the caller's error list and returned as false.
 */
#include "Tools/DataBuilder/DataFolderWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Reads errno, so it must run before another system call can overwrite the failure being reported.
std::string SystemError() { return std::strerror(errno); }

// Expects a mode from lstat: stat follows links, and the first case could then never match.
const char* KindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string WithoutTrailingSlashes(std::string path)
{
    // The size check keeps the root: "/data//" becomes "/data", but "/" stays. A slash left at the
    // end would make lstat follow a link, and Begin's link check would see the folder behind it.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// write may take fewer bytes than asked: with 10 to write and 4 taken, the next round offers the
// remaining 6. A call interrupted by a signal is repeated, and a size of 0 succeeds without any
// call.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}
} // namespace

// A writer that goes away without a successful Commit takes its staging folder with it.
DataFolderWriter::~DataFolderWriter() { Abandon(); }

void DataFolderWriter::Abandon()
{
    if (!m_Staging.empty())
        DeleteTree(m_Staging);
    m_Staging.clear();
}

bool DataFolderWriter::Begin(const std::string& folder, const DataFileNamePredicate& isDataFileName, std::vector<std::string>& errors)
{
    // A second Begin drops an unfinished build. On every failure below m_Staging stays empty, so
    // WriteFile and Commit refuse to run.
    Abandon();
    m_Carried.clear();
    if (folder.empty())
    {
        errors.push_back("data folder: no path given");
        return false;
    }
    m_Target = WithoutTrailingSlashes(MakeAbsolutePath(folder));
    // The folder that holds the target: the working folder for a name alone (the engine's current
    // directory is not set in the builder), the root for a folder at the root.
    std::string parent = ParentPath(m_Target);
    if (parent.empty())
        parent = IsAbsoluteFilePath(m_Target) ? "/" : ".";

    struct stat status;
    if (lstat(m_Target.c_str(), &status) != 0)
    {
        // Only ENOENT shows that the target is absent; after another error, such as a denied
        // search permission, it may well exist.
        if (errno != ENOENT)
        {
            errors.push_back(m_Target + ": the data folder cannot be examined (" + SystemError() + ")");
            return false;
        }
        m_TargetExists = false;
        m_TargetMode = 0755;
        if (!IsDirectory(parent) && !MakeDirectories(parent))
        {
            errors.push_back(parent + ": the folder to hold the data folder could not be made");
            return false;
        }
    }
    else if (S_ISLNK(status.st_mode))
    {
        errors.push_back(m_Target + ": the data folder is a symbolic link; the builder writes no data through a link it did not make");
        return false;
    }
    else if (!S_ISDIR(status.st_mode))
    {
        errors.push_back(m_Target + Format(": the data folder is %s, not a folder", KindOf(status.st_mode)));
        return false;
    }
    else
    {
        m_TargetExists = true;
        // Keeps the permission, set-ID and sticky bits and drops the file type: 040755 becomes
        // 0755. Commit gives this mode to the new folder.
        m_TargetMode = status.st_mode & 07777;
        DIR* entries = opendir(m_Target.c_str());
        if (entries == nullptr)
        {
            errors.push_back(m_Target + ": the data folder cannot be read (" + SystemError() + ")");
            return false;
        }
        // The loop goes on after a bad entry, so one run reports them all.
        bool good = true;
        while (const dirent* entry = readdir(entries))
        {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // A name with '/' appended asks whether it is a data folder (it holds data files).
            const bool dataFolder = isDataFileName(name + "/");
            if (!dataFolder && !isDataFileName(name))
            {
                // Only the name is noted; the entry stays where it is until Commit. A data folder
                // is not carried, so its whole old content goes with the previous data.
                m_Carried.push_back(name);
                continue;
            }
            // A data file of the old folder is replaced or dropped: only a regular file may be.
            const std::string path = JoinPath(m_Target, name);
            struct stat file;
            if (lstat(path.c_str(), &file) != 0)
            {
                errors.push_back(path + ": cannot be examined (" + SystemError() + ")");
                good = false;
            }
            else if (dataFolder ? !S_ISDIR(file.st_mode) : !S_ISREG(file.st_mode))
            {
                errors.push_back(path + Format(": %s where a data file goes; remove it first (the builder writes no data through a link "
                                               "it did not make, and replaces only regular files)",
                                               KindOf(file.st_mode)));
                good = false;
            }
        }
        closedir(entries);
        if (!good)
            return false;
    }

    // For "/srv/game" this gives "/srv/.game.building-" and six characters that mkdtemp fills into
    // the string itself. The folder lies beside the target because rename cannot cross file
    // systems.
    std::string pattern = JoinPath(parent, "." + LastPathComponent(m_Target) + ".building-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
    {
        errors.push_back(parent + ": the new data folder could not be made beside " + m_Target + " (" + SystemError() + ")");
        return false;
    }
    m_Staging = pattern;
    m_IsDataFileName = isDataFileName;
    return true;
}

bool DataFolderWriter::WriteFile(const std::string& name, const void* data, size_t size, std::vector<std::string>& errors)
{
    const std::string shownPath = JoinPath(m_Target, name);
    // Begin carries over only names the predicate rejects, and only accepted ones are written
    // here, so a carried entry cannot replace a written file.
    if (m_Staging.empty() || !m_IsDataFileName || !m_IsDataFileName(name))
    {
        errors.push_back(shownPath + ": not a data file of this folder");
        return false;
    }
    const std::string path = JoinPath(m_Staging, name);
    // A file inside a data folder of its own: the folder is made in the new data folder.
    const std::string folder = ParentPath(path);
    // EEXIST is expected from the second file of the same folder on. mkdir makes one level only.
    if (folder != m_Staging && mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
    {
        errors.push_back(shownPath + ": its folder could not be made (" + SystemError() + "); the data folder is left as it was");
        return false;
    }
    // O_EXCL makes a second write of the same name fail instead of replacing the first.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        errors.push_back(shownPath + ": the file could not be made (" + SystemError() + "); the data folder is left as it was");
        return false;
    }
    bool written = WriteAll(fd, static_cast<const uint8_t*>(data), size);
    // The reason is taken at once, since the close below may change errno.
    std::string reason = written ? std::string() : SystemError();
    // The bytes are flushed to storage before Commit can let this file replace an old one.
    if (written && fsync(fd) != 0)
    {
        written = false;
        reason = SystemError();
    }
    // close runs after a failed write too, to release the descriptor, but its error counts only
    // when there was none before.
    if (close(fd) != 0 && written)
    {
        written = false;
        reason = SystemError();
    }
    // The staging folder stays after a failure, so the caller must not go on to Commit, which
    // would put the incomplete set in place.
    if (!written)
        errors.push_back(shownPath + ": the file could not be written (" + reason + "); the data folder is left as it was");
    return written;
}

bool DataFolderWriter::Commit(std::vector<std::string>& errors, std::vector<std::string>& warnings)
{
    if (m_Staging.empty())
    {
        errors.push_back(m_Target + ": no data folder is being written");
        return false;
    }
    // mkdtemp makes the folder with mode 0700. The mode is set before the renames, so the folder
    // appears at the target with its final permissions.
    chmod(m_Staging.c_str(), mode_t(m_TargetMode));

    if (!m_TargetExists)
    {
        if (rename(m_Staging.c_str(), m_Target.c_str()) != 0)
        {
            errors.push_back(m_Target + ": the new data folder could not be put in place (" + SystemError() + ")");
            Abandon();
            return false;
        }
        m_Staging.clear();
        return true;
    }

    // What the old folder holds besides data files goes into the new one, each entry by one rename.
    size_t moved = 0;
    // Undoes exactly the renames that succeeded: when the third entry fails, moved is 2 and
    // entries 0 and 1 go back.
    auto moveBack = [&] {
        for (size_t i = 0; i < moved; ++i)
            rename(JoinPath(m_Staging, m_Carried[i]).c_str(), JoinPath(m_Target, m_Carried[i]).c_str());
    };
    for (; moved < m_Carried.size(); ++moved)
    {
        const std::string& name = m_Carried[moved];
        if (rename(JoinPath(m_Target, name).c_str(), JoinPath(m_Staging, name).c_str()) != 0)
        {
            errors.push_back(JoinPath(m_Target, name) + ": could not be moved into the new data folder (" + SystemError() +
                             "); the data folder is left as it was");
            // This must come before Abandon, which deletes the staging folder with everything
            // still in it.
            moveBack();
            Abandon();
            return false;
        }
    }

    // One rename swaps the folders; where the file system cannot swap, the old one goes aside first.
    std::string old = m_Staging;
    // After a successful exchange the staging path holds the previous folder, which is why old
    // starts out as that path.
    if (renameat2(AT_FDCWD, m_Staging.c_str(), AT_FDCWD, m_Target.c_str(), RENAME_EXCHANGE) != 0)
    {
        const int exchangeError = errno;
        old = m_Staging + ".old";
        bool placed = false;
        // Only errors that mean the exchange is not supported lead to the two-step way; others are
        // reported as they are.
        if (exchangeError == EINVAL || exchangeError == ENOSYS || exchangeError == EOPNOTSUPP)
        {
            if (rename(m_Target.c_str(), old.c_str()) == 0)
            {
                if (rename(m_Staging.c_str(), m_Target.c_str()) == 0)
                    placed = true;
                else
                {
                    // The rename that restores the old folder may overwrite errno, and the message
                    // below needs the cause of the failed placement.
                    const int placeError = errno;
                    rename(old.c_str(), m_Target.c_str());
                    errno = placeError;
                }
            }
        }
        else
            errno = exchangeError;
        if (!placed)
        {
            errors.push_back(m_Target + ": the new data folder could not be put in place (" + SystemError() + "); the data folder is left as it was");
            moveBack();
            Abandon();
            return false;
        }
    }
    m_Staging.clear();
    // The new folder is already in place, so leftovers are only a warning. The carried entries
    // have left the old folder by now and are not deleted with it.
    if (DeleteTree(old) != 0)
        warnings.push_back(old + ": the previous data files could not all be removed");
    return true;
}
