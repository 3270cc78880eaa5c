/*
 * Checks the file helpers against a real folder on disk: whole-file reads and writes, positioned
 * access through an open File, folder creation and listing, deletion, and lock detection. The
 * fixture makes a new temporary folder per test and sets it as the current directory, so relative
 * paths given to the helpers land inside it. Where a failure should be logged, a ConsoleCapture is
 * alive around the call and OnlyMessage compares the single print. Raw system calls get absolute
 * paths from Under.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ConsoleCapture.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
    // A fresh temporary folder, also the current directory, removed afterwards.
    class FileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not
            // a string literal.
            char pattern[] = "/tmp/VezerFileTest.XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            m_Root = pattern;
            SetCurrentDirectory(m_Root);
        }
        void TearDown() override
        {
            // The current directory is cleared first, so it no longer names the folder when that
            // is deleted.
            ClearCurrentDirectory();
            DeletePathRecursively(m_Root);
        }

        std::string Under(const std::string& relative) const { return m_Root + "/" + relative; }

        // A failed assertion in here leaves this helper but not the calling test, which goes on
        // without the file.
        void Write(const std::string& relative, const std::string& contents)
        {
            ASSERT_TRUE(WriteBytesToFile(contents.data(), contents.size(), relative));
        }

        // The first line of the only message printed, and its kind.
        static std::string OnlyMessage(const ConsoleCapture& console, int expectedKind)
        {
            // With no print or several, the result is a text such as "<2 prints>", which equals no
            // expected message, so the caller's comparison fails and shows the count.
            if (console.Prints().size() != 1)
                return "<" + std::to_string(console.Prints().size()) + " prints>";
            EXPECT_EQ(console.Prints()[0].kind, expectedKind);
            const std::string& text = console.Prints()[0].text;
            // For a text without a line break, find gives npos and substr keeps all of it.
            return text.substr(0, text.find('\n'));
        }

        std::string m_Root;
    };
}

TEST_F(FileTest, WholeFileHelpersRoundTripRelativeToTheCurrentDirectory)
{
    Write("a.txt", "hello world");
    EXPECT_TRUE(IsRegularFile(Under("a.txt")));
    EXPECT_EQ(GetFileLength("a.txt"), 11u);

    // The old content shows that a read replaces the string, and below that a failed read leaves
    // it empty rather than stale.
    std::string text = "stale";
    EXPECT_TRUE(ReadTextFile(text, "a.txt"));
    EXPECT_EQ(text, "hello world");

    char buffer[12] = {};
    EXPECT_TRUE(ReadFileIntoBuffer("a.txt", buffer, 11));
    EXPECT_EQ(std::string(buffer, 11), "hello world");
    // Asking for one byte more than the file's 11 is a failure, not a short read.
    EXPECT_FALSE(ReadFileIntoBuffer("a.txt", buffer, 12));

    // A missing file and a folder both give length 0, so the length alone cannot tell them from an
    // empty file.
    EXPECT_EQ(GetFileLength("missing"), 0u);
    EXPECT_EQ(GetFileLength("."), 0u);
    EXPECT_FALSE(ReadTextFile(text, "missing"));
    EXPECT_EQ(text, "");
    text = "stale";
    EXPECT_FALSE(ReadTextFile(text, "."));
    EXPECT_EQ(text, "");
}

TEST_F(FileTest, ReadsAndWritesTrackThePosition)
{
    File file;
    ASSERT_TRUE(FileOpen(file, "rw.bin", kWritePermission));
    EXPECT_TRUE(FileWrite(file, "hello world", 11));
    EXPECT_EQ(file.GetPosition(), 11);
    ASSERT_TRUE(FileClose(file));
    EXPECT_EQ(file.GetPath(), "");

    // Opening for reading and writing keeps the contents and starts at 0, unlike append, which
    // starts at the end.
    ASSERT_TRUE(FileOpen(file, "rw.bin", kReadWritePermission));
    EXPECT_EQ(file.GetPosition(), 0);
    char buffer[16] = {};
    // Reads bytes 6 to 10, so the position moves to 6 + 5 = 11.
    EXPECT_EQ(FileReadAt(file, 6, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file.GetPosition(), 11);

    EXPECT_TRUE(FileWriteAt(file, 0, "HELLO", 5));
    EXPECT_EQ(file.GetPosition(), 5);
    // The read continues at 5, straight after a write with no explicit seek between. It asks for
    // 16 bytes and gets the 6 that are left, so a short count at the end of the file is a normal
    // result.
    EXPECT_EQ(FileRead(file, buffer, 16), 6u);
    EXPECT_EQ(std::string(buffer, 6), " world");
    EXPECT_EQ(file.GetPosition(), 11);

    // A failed seek leaves the position unknown.
    EXPECT_EQ(FileReadAt(file, -4, buffer, 1), 0u);
    EXPECT_EQ(file.GetPosition(), -1);
    // A read at a valid offset works again after the failed seek, because it does not depend on
    // the unknown position.
    EXPECT_EQ(FileReadAt(file, 0, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "HELLO");
    ASSERT_TRUE(FileClose(file));

    ASSERT_TRUE(FileOpen(file, "rw.bin", kAppendPermission));
    EXPECT_EQ(file.GetPosition(), 11);
    EXPECT_TRUE(FileWrite(file, "!", 1));
    ASSERT_TRUE(FileClose(file));
    std::string text;
    ASSERT_TRUE(ReadTextFile(text, "rw.bin"));
    EXPECT_EQ(text, "HELLO world!");
}

TEST_F(FileTest, OperationsOnAnUnopenedFileLogAndFail)
{
    File file;
    char buffer[4];
    // call returns true when the operation failed as it should, which lets one loop serve reads
    // that return a count and writes that return a bool.
    struct Case { std::function<bool()> call; const char* message; };
    const Case cases[] = {
        {[&] { return FileRead(file, buffer, 4) == 0; }, "Reading failed because the file was not opened"},
        {[&] { return FileReadAt(file, 0, buffer, 4) == 0; }, "Reading failed because the file was not opened"},
        {[&] { return !FileWrite(file, "x", 1); }, "Writing failed because the file was not opened"},
        {[&] { return !FileWriteAt(file, 0, "x", 1); }, "Writing failed because the file was not opened"},
    };
    for (const Case& c : cases)
    {
        // Made anew in each pass, since OnlyMessage accepts exactly one print.
        ConsoleCapture console;
        EXPECT_TRUE(c.call());
        EXPECT_EQ(OnlyMessage(console, kConsolePrintError), c.message);
    }
    // Closing a file that was never opened counts as success.
    EXPECT_TRUE(FileClose(file));
}

TEST_F(FileTest, FailedOpenLogsThePathUnlessSilent)
{
    File file;
    {
        ConsoleCapture console;
        EXPECT_FALSE(FileOpen(file, "no/such.file", kReadPermission));
        // The message shows the path as it was passed in, not the absolute one.
        EXPECT_EQ(OnlyMessage(console, kConsolePrintError), "Failed to open file at path: no/such.file");
        EXPECT_FALSE(file.IsOpen());
    }
    {
        ConsoleCapture console;
        EXPECT_FALSE(FileOpen(file, "no/such.file", kReadPermission, kFileFlagSilent));
        EXPECT_TRUE(console.Prints().empty());
    }
}

TEST_F(FileTest, RetryingOpenTriesFiveTimesOverAboutEightTenthsOfASecond)
{
    File file;
    ConsoleCapture console;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(FileOpen(file, "never.file", kReadPermission, kFileFlagRetry));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five tries have four waits between them, together at least 0.8 seconds. There is no upper
    // bound, as a busy machine may take longer.
    EXPECT_GE(seconds, 0.8);
    EXPECT_EQ(OnlyMessage(console, kConsolePrintError), "Failed to open file at path: never.file");

    // A file that appears while the open is retrying is opened.
    std::thread writer([this] {
        // 100 ms is well inside the retry time of about 800 ms, so the first try finds nothing and
        // a later one succeeds.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Write("late.file", "x");
    });
    EXPECT_TRUE(FileOpen(file, "late.file", kReadPermission, kFileFlagRetry | kFileFlagSilent));
    // The thread must be joined before it goes out of scope, or its destructor would end the
    // program.
    writer.join();
}

TEST_F(FileTest, FailedCloseIsReportedAsFailure)
{
    // /dev/full takes buffered writes and fails when they are flushed at close.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    File file;
    ASSERT_TRUE(FileOpen(file, "/dev/full", kWritePermission));
    // The four bytes stay in the buffer, so the write itself still reports success; the error
    // surfaces at the close.
    EXPECT_TRUE(FileWrite(file, "data", 4));
    ConsoleCapture console;
    EXPECT_FALSE(FileClose(file));
    EXPECT_EQ(OnlyMessage(console, kConsolePrintError), "Closing file /dev/full");
    // Even a failed close leaves the File closed and without a path, so it can be opened again.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), "");

    console.Clear();
    // The whole-file helper must pass on the late error too, or lost data would look like a
    // finished write.
    EXPECT_FALSE(WriteBytesToFile("data", 4, "/dev/full"));
}

TEST_F(FileTest, EnsureAndMakeDirectories)
{
    Write("plain", "x");
    // A plain file of that name is not a folder, so this fails, while an existing folder below is
    // a success.
    EXPECT_FALSE(EnsureDirectory("plain"));
    EXPECT_TRUE(EnsureDirectory("made"));
    EXPECT_TRUE(IsDirectory(Under("made")));
    EXPECT_TRUE(EnsureDirectory("made"));
    struct stat status;
    ASSERT_EQ(stat(Under("made").c_str(), &status), 0);
    // Only the owner's bits are compared, because the process's umask may remove those of group
    // and others.
    EXPECT_EQ(status.st_mode & 0700, 0700u);

    EXPECT_TRUE(MakeDirectories("a/b/c"));
    EXPECT_TRUE(IsDirectory(Under("a/b/c")));
    EXPECT_TRUE(MakeDirectories(Under("x/y")));
    EXPECT_TRUE(IsDirectory(Under("x/y")));
    EXPECT_TRUE(MakeDirectories("a/b"));
    EXPECT_FALSE(MakeDirectories("plain"));
    // A file in the middle of the path stops the creation, and the file is left as it was.
    EXPECT_FALSE(MakeDirectories("plain/sub"));
    EXPECT_FALSE(IsDirectory("plain"));
}

TEST_F(FileTest, ListFolderLeavesOutSkippedNames)
{
    // Five of these must be left out: a leading dot, a trailing tilde, CVS, and the ending .tmp in
    // either case. b.txt and z.tmp2 remain.
    for (const char* name : {"b.txt", ".hidden", "backup~", "CVS", "notes.TMP", "z.tmp2", "t.tmp"})
        Write(name, "x");
    ASSERT_TRUE(EnsureDirectory("a"));

    std::set<std::string> entries;
    ASSERT_TRUE(ListFolder(m_Root, entries));
    // Entries carry the path of the listed folder in front, and subfolders are listed beside
    // files.
    EXPECT_EQ(entries, (std::set<std::string>{m_Root + "/a", m_Root + "/b.txt", m_Root + "/z.tmp2"}));

    std::set<std::string> relative;
    ASSERT_TRUE(ListFolder("a", relative));
    // An empty folder succeeds with no entries; a missing one is the failure.
    EXPECT_TRUE(relative.empty());
    EXPECT_FALSE(ListFolder("missing", relative));

    struct Case { const char* name; bool skipped; };
    // The near misses mark the borders: "cvsx" is not the whole name, "tmp" has no dot, and
    // "file.tmpl" goes on after the ending. The empty name counts as skipped.
    const Case cases[] = {
        {"", true}, {".git", true}, {"cvs", true}, {"Cvs", true}, {"cvsx", false}, {"a~", true},
        {".tmp", true}, {"x.Tmp", true}, {"tmp", false}, {"file.tmpl", false}, {"ok.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSkippedFileName(c.name), c.skipped) << c.name;
}

TEST_F(FileTest, DeleteTreeRemovesEverythingWithoutFollowingLinks)
{
    ASSERT_TRUE(MakeDirectories("outside"));
    Write("outside/keep", "x");
    ASSERT_TRUE(MakeDirectories("tree/a/b"));
    Write("tree/a/b/f", "x");
    Write("tree/.hidden", "x");
    // A link inside the tree to a folder beside it. Deleting must remove the link itself;
    // following it would delete outside/keep.
    ASSERT_EQ(symlink(Under("outside").c_str(), Under("tree/link").c_str()), 0);

    EXPECT_EQ(DeleteTree("tree"), 0);
    EXPECT_FALSE(IsDirectory("tree"));
    EXPECT_TRUE(IsRegularFile("outside/keep"));

    // DeleteTree returns 0 for success, whereas DeletePathRecursively returns true, so the two
    // results read in opposite ways.
    EXPECT_NE(DeleteTree("tree"), 0);
    EXPECT_FALSE(DeletePathRecursively("tree"));
    EXPECT_TRUE(DeletePathRecursively("outside/keep"));
    EXPECT_FALSE(IsRegularFile("outside/keep"));
}

TEST_F(FileTest, IsPathLockedSeesExclusiveLocksOfOtherHolders)
{
    ASSERT_TRUE(MakeDirectories("cache/bundle/inner"));
    Write("cache/bundle/inner/__lock", "");
    Write("cache/other", "");

    // A file named __lock is not enough; it counts once someone holds a lock on it.
    EXPECT_FALSE(IsPathLocked("cache/bundle/inner/__lock"));
    EXPECT_FALSE(IsPathLocked("cache"));

    const int holder = open(Under("cache/bundle/inner/__lock").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // flock belongs to the open file description, so a separate open in this same process still
    // conflicts, and no second process is needed. LOCK_NB makes the call fail rather than wait.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsPathLocked("cache/bundle/inner/__lock"));
    EXPECT_TRUE(IsPathLocked("cache/bundle"));
    // For a folder the search goes down through its subfolders, here two levels to the lock file.
    EXPECT_TRUE(IsPathLocked("cache"));
    EXPECT_FALSE(IsPathLocked("cache/other"));
    EXPECT_FALSE(IsPathLocked("missing"));

    flock(holder, LOCK_UN);
    close(holder);
    EXPECT_FALSE(IsPathLocked("cache"));
}

TEST_F(FileTest, IsPathLockedEndsOnALinkBackToAParentFolder)
{
    ASSERT_TRUE(MakeDirectories("loop/inner"));
    // The link makes a cycle, loop/inner/back leading to loop again. A search that followed it
    // without a limit would never return, so reaching the next check is part of the test.
    ASSERT_EQ(symlink(Under("loop").c_str(), Under("loop/inner/back").c_str()), 0);
    Write("loop/inner/__lock", "");
    EXPECT_FALSE(IsPathLocked("loop"));

    const int holder = open(Under("loop/inner/__lock").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    // The path asked about is the link itself, so it has to be followed once to find the locked
    // file under it.
    EXPECT_TRUE(IsPathLocked("loop/inner/back"));
    flock(holder, LOCK_UN);
    close(holder);
}
