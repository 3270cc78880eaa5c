/*
 * Exercises the preferences store against real files: values go in through one store object,
 * Synchronize writes them, and a second store built on the same path shows what reached the disk.
 * The fixture gives its tests a new temporary folder, and small file helpers plant damaged content
 * or read the raw bytes back. Loading happens in the store's constructor, so tests about messages
 * start capturing stdout before they build the store. The folder tests at the end change
 * process-wide state, the environment and the application identifier, and put it back before they
 * finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/UserDefaults.h"
#include "Common/CountInText.h"

namespace
{
// Binary mode keeps the bytes exact for comparisons with the file format. A file that can't be
// opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. It doesn't create folders, so the parent must exist already; the
// buffered bytes reach the file when the stream is destroyed at return, before the caller builds a
// store on it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Sorted because readdir returns entries in no defined order. A folder that can't be opened gives
// an empty list.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* e = readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class UserDefaultsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place with the name it picked, so this must be a
        // writable array and not a pointer to a literal.
        char folderTemplate[] = "/tmp/vezer-userdefaults-XXXXXX";
        ASSERT_NE(mkdtemp(folderTemplate), nullptr);
        m_Folder = folderTemplate;
        // SetUp doesn't create prefs/nested: the first successful Synchronize has to make both
        // levels itself, and tests that plant a file by hand must create them first.
        m_Path = m_Folder + "/prefs/nested/" + kUserDefaultsFileName;
    }
    void TearDown() override { std::system(("rm -rf '" + m_Folder + "'").c_str()); }

    std::string m_Folder;
    std::string m_Path;
};

struct StoredCase
{
    std::string key;
    UserDefaultsValue value;
};

// The keys are distinct, so the number of stored keys equals the number of cases. NaN is left out
// because it compares unequal to itself; the round-trip test handles it separately.
std::vector<StoredCase> AwkwardValues()
{
    // These values break careless encodings: the integer limits, floats that short decimal text
    // would round, strings holding newlines, commas or text shaped like the file's own records.
    // The "nul" case passes its length, 3, because building it from the literal alone would stop
    // at the zero byte and store just "a".
    return {
        {"int", UserDefaultsValue::MakeSigned('i', -5)},
        {"int max", UserDefaultsValue::MakeSigned('q', std::numeric_limits<int64_t>::max())},
        {"int min", UserDefaultsValue::MakeSigned('q', std::numeric_limits<int64_t>::min())},
        {"bool", UserDefaultsValue::MakeSigned('c', 1)},
        {"unsigned max", UserDefaultsValue::MakeUnsigned('Q', std::numeric_limits<uint64_t>::max())},
        {"float", UserDefaultsValue::MakeFloat(0.1f)},
        {"negative zero", UserDefaultsValue::MakeFloat(-0.0f)},
        {"denormal", UserDefaultsValue::MakeFloat(std::numeric_limits<float>::denorm_min())},
        {"infinity", UserDefaultsValue::MakeFloat(-std::numeric_limits<float>::infinity())},
        {"double", UserDefaultsValue::MakeDouble(1.0 / 3.0)},
        {"empty string", UserDefaultsValue::MakeString("")},
        {"lines and quotes", UserDefaultsValue::MakeString("line one\nline \"two\"\r\n'three',\n")},
        {"utf-8", UserDefaultsValue::MakeString("h\xC3\xA9ros \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x97\xA1")},
        {"format lookalike", UserDefaultsValue::MakeString("3:abc,\nend 0\n")},
        {"nul", UserDefaultsValue::MakeString(std::string("a\0b", 3))},
        {"", UserDefaultsValue::MakeString("empty key")},
        {"key\nwith 12:, \"odd\" \xC3\xBC bytes", UserDefaultsValue::MakeSigned('i', 7)},
    };
}
} // namespace

TEST_F(UserDefaultsTest, ValuesRoundTripExactlyThroughAFreshStore)
{
    {
        UserDefaults writer(m_Path, "com.test.app");
        for (const StoredCase& c : AwkwardValues())
            writer.SetObject(c.key, c.value);
        ASSERT_TRUE(writer.Synchronize());
    }
    UserDefaults reader(m_Path, "com.test.app");
    std::vector<std::string> expectedKeys;
    for (const StoredCase& c : AwkwardValues())
    {
        UserDefaultsValue read;
        ASSERT_TRUE(reader.ObjectForKey(c.key, &read)) << c.key;
        EXPECT_TRUE(read == c.value) << c.key;
        // The type letter is compared by itself, so a number that comes back under a different
        // letter fails here whatever operator== looks at.
        EXPECT_EQ(read.objCType, c.value.objCType) << c.key;
        expectedKeys.push_back(c.key);
    }
    // The cases aren't listed in key order, while AllKeys is expected to return sorted keys; the
    // empty key sorts first.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(reader.AllKeys(), expectedKeys);

    float nanRead = 0;
    {
        // This store opens the file that already holds the values above and adds one key to it.
        UserDefaults writer(m_Path, "com.test.app");
        writer.SetFloat("nan", std::nanf(""));
        ASSERT_TRUE(writer.Synchronize());
        UserDefaults again(m_Path, "com.test.app");
        UserDefaultsValue v;
        ASSERT_TRUE(again.ObjectForKey("nan", &v));
        nanRead = v.FloatValue();
    }
    EXPECT_TRUE(std::isnan(nanRead));
}

// Pins the exact bytes on disk. A change to the format fails here even if reader and writer still
// agree with each other.
TEST_F(UserDefaultsTest, FileIsTheDocumentedLengthPrefixedText)
{
    UserDefaults store(m_Path, "app");
    store.SetInteger("Level", 5);
    store.SetFloat("Gain", 1.5f);
    store.SetString("Name", "a,b\n");
    store.SetBool("On", true);
    ASSERT_TRUE(store.Synchronize());
    // A record is a type letter, then domain, key and value, each as byte length, colon, bytes and
    // comma. The value "a,b" plus newline is 4 bytes, so its comma and newline are read as data
    // and not as separators. The float 1.5 is stored as its bit pattern, 3fc00000. Records come
    // out in key order, Gain before Level, although Level was set first, and the last line gives
    // the number of records, 4.
    EXPECT_EQ(ReadFile(m_Path),
              "Vezer preferences 1\n"
              "f 3:app,4:Gain,8:3fc00000,\n"
              "q 3:app,5:Level,1:5,\n"
              "@ 3:app,4:Name,4:a,b\n,\n"
              "c 3:app,2:On,1:1,\n"
              "end 4\n");
}

TEST_F(UserDefaultsTest, ChangesStayInMemoryUntilSynchronized)
{
    UserDefaults store(m_Path, "app");
    store.SetInteger("k", 1);
    EXPECT_TRUE(store.HasKey("k"));
    // The unnamed store loads the file anew, so it sees what is on disk and not what the first
    // store holds in memory.
    EXPECT_FALSE(UserDefaults(m_Path, "app").HasKey("k"));
    ASSERT_TRUE(store.Synchronize());
    EXPECT_TRUE(UserDefaults(m_Path, "app").HasKey("k"));

    // A removal is a pending change like a new value: it has to reach the file through Synchronize
    // too.
    store.RemoveObjectForKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    ASSERT_TRUE(store.Synchronize());
    EXPECT_FALSE(UserDefaults(m_Path, "app").HasKey("k"));
}

TEST_F(UserDefaultsTest, SynchronizeWithoutChangesWritesNothing)
{
    UserDefaults store(m_Path, "app");
    EXPECT_TRUE(store.Synchronize());
    // Looks at the top folder and not at the file's parent, so even creating an empty prefs folder
    // would fail the test.
    EXPECT_TRUE(FolderEntries(m_Folder).empty());
}

TEST_F(UserDefaultsTest, OtherDomainsKeepTheirKeys)
{
    UserDefaults suite(m_Path, "com.test.suite");
    suite.SetString("shared", "suite value");
    ASSERT_TRUE(suite.Synchronize());

    UserDefaults app(m_Path, "com.test.app");
    // Both domains share one file, yet the suite's key must not show up in the application's
    // store.
    EXPECT_TRUE(app.AllKeys().empty());
    app.SetString("shared", "app value");
    app.SetInteger("mine", 3);
    ASSERT_TRUE(app.Synchronize());

    // The suite writes again after the application did: the application's keys survive too.
    suite.SetInteger("later", 1);
    // The suite store loaded the file before the application wrote to it. Synchronize therefore
    // has to merge its own changes into the current file; writing back what it loaded would erase
    // "mine" and the application's "shared".
    ASSERT_TRUE(suite.Synchronize());
    EXPECT_EQ(UserDefaults(m_Path, "com.test.app").AllKeys(), (std::vector<std::string>{"mine", "shared"}));

    for (const std::string& key : app.AllKeys())
        app.RemoveObjectForKey(key);
    // The application store hasn't seen "later", which the suite wrote after it. Removing the
    // application's keys must still leave that record and the suite's own "shared" in the file.
    ASSERT_TRUE(app.Synchronize());

    UserDefaults appAgain(m_Path, "com.test.app");
    UserDefaults suiteAgain(m_Path, "com.test.suite");
    EXPECT_TRUE(appAgain.AllKeys().empty());
    UserDefaultsValue v;
    ASSERT_TRUE(suiteAgain.ObjectForKey("shared", &v));
    EXPECT_EQ(v.stringValue, "suite value");
    EXPECT_TRUE(suiteAgain.HasKey("later"));
}

// The leftover sits beside the real file under a longer name. Its last field announces 3 bytes and
// holds 2, so a store that picked it up would not return "old".
TEST_F(UserDefaultsTest, LeftoverTemporaryFileIsIgnored)
{
    {
        UserDefaults store(m_Path, "app");
        store.SetString("name", "old");
        ASSERT_TRUE(store.Synchronize());
    }
    // What a crash halfway through a write leaves behind.
    WriteFile(m_Path + ".tmp-Ab12Cd", "Vezer preferences 1\n@ 3:app,4:name,3:ne");

    UserDefaults store(m_Path, "app");
    UserDefaultsValue v;
    ASSERT_TRUE(store.ObjectForKey("name", &v));
    EXPECT_EQ(v.stringValue, "old");
}

TEST_F(UserDefaultsTest, FailedWriteKeepsTheOldFileAndThePendingChanges)
{
    {
        UserDefaults store(m_Path, "app");
        store.SetString("name", "old");
        ASSERT_TRUE(store.Synchronize());
    }
    const std::string before = ReadFile(m_Path);
    const std::string folder = m_Path.substr(0, m_Path.rfind('/'));

    UserDefaults store(m_Path, "app");
    // 4096 bytes is twice the limit set below, so the new file can't be written whole.
    store.SetString("name", std::string(4096, 'n'));

    // A file-size limit makes the write stop partway, as a full disk would.
    rlimit oldLimit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // Just the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again without privileges.
    rlimit small = oldLimit;
    small.rlim_cur = 2048; // above the log line's size: the captured console is a file too
    // Exceeding the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write call fails with an error instead, which is the path under test.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStdout();
    const bool written = store.Synchronize();
    const std::string log = testing::internal::GetCapturedStdout();
    // The limit applies to the whole process, so it is lifted before the checks, whose failures
    // may return early or write output of their own.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(log.find("Could not write the preferences file '" + m_Path + "'"), std::string::npos) << log;
    EXPECT_EQ(ReadFile(m_Path), before);
    // The preferences file must be the sole entry: a failed write has to remove its partly written
    // temporary file.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{kUserDefaultsFileName});

    // The change is still pending and lands with the next successful write.
    ASSERT_TRUE(store.Synchronize());
    UserDefaultsValue v;
    ASSERT_TRUE(UserDefaults(m_Path, "app").ObjectForKey("name", &v));
    EXPECT_EQ(v.stringValue, std::string(4096, 'n'));
}

// A damaged file keeps the records read whole before the damage, with a log line naming the file.
TEST_F(UserDefaultsTest, DamagedFileKeepsTheRecordsBeforeTheDamageWithALogLine)
{
    const char* const kHeader = "Vezer preferences 1\n";
    // Each text holds at most one record, k, and keepsK says whether it survives. "q
    // 3:app,1:k,1:5," is whole, so a missing end line, a wrong count or extra bytes behind it cost
    // nothing. A fault inside the record loses it: "10:abc" announces 10 bytes and has 3, "2:5x"
    // has the right length but is no integer, and "3fc0" is 4 hex digits where a float takes 8.
    const struct
    {
        const char* what;
        std::string text;
        bool keepsK;
    } cases[] = {
        {"empty file", "", false},
        {"other format", "<?xml version=\"1.0\"?><plist/>", false},
        {"no end line", std::string(kHeader) + "q 3:app,1:k,1:5,\n", true},
        {"truncated field", std::string(kHeader) + "@ 3:app,1:k,10:abc", false},
        {"length past the end", std::string(kHeader) + "@ 3:app,1:k,99:abc,\nend 1\n", false},
        {"missing comma", std::string(kHeader) + "q 3:app,1:k,1:5\nend 1\n", false},
        {"unknown type", std::string(kHeader) + "x 3:app,1:k,1:5,\nend 1\n", false},
        {"bad integer", std::string(kHeader) + "q 3:app,1:k,2:5x,\nend 1\n", false},
        {"negative unsigned", std::string(kHeader) + "Q 3:app,1:k,2:-1,\nend 1\n", false},
        {"short float bits", std::string(kHeader) + "f 3:app,1:k,4:3fc0,\nend 1\n", false},
        {"count mismatch", std::string(kHeader) + "q 3:app,1:k,1:5,\nend 2\n", true},
        {"bytes after the end", std::string(kHeader) + "q 3:app,1:k,1:5,\nend 1\nq", true},
        {"signed length", std::string(kHeader) + "q 3:app,1:k,+1:5,\nend 1\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No store writes before the file is planted here, so the nested folder has to be made by
        // hand.
        std::system(("mkdir -p '" + m_Path.substr(0, m_Path.rfind('/')) + "'").c_str());
        WriteFile(m_Path, c.text);
        testing::internal::CaptureStdout();
        UserDefaults store(m_Path, "app");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(store.AllKeys(), c.keepsK ? std::vector<std::string>{"k"} : std::vector<std::string>{});
        EXPECT_NE(log.find("The preferences file '" + m_Path + "' is damaged"), std::string::npos) << log;
        // The message keeps the plural for one value too: "the 1 values before the damage are
        // kept".
        EXPECT_NE(log.find(std::string("the ") + (c.keepsK ? "1" : "0") + " values before the damage are kept"), std::string::npos) << log;
    }
}

// A file cut short (a write that never finished) loses only the values it no longer holds whole:
// the others are read, and the next write keeps the damaged file, byte for byte, beside the new
// one, which holds the kept values and the new ones.
TEST_F(UserDefaultsTest, ACutFileKeepsItsReadableValuesAndIsKeptAsABackupByTheNextWrite)
{
    {
        UserDefaults store(m_Path, "app");
        store.SetInteger("a level", 12);
        store.SetString("b name", "Ada");
        store.SetFloat("c volume", 0.5f);
        ASSERT_TRUE(store.Synchronize());
        // A second domain puts one more record in the file. The cut below must damage this one,
        // since the three "app" keys are expected to survive.
        UserDefaults other(m_Path, "other app");
        other.SetInteger("theirs", 1);
        ASSERT_TRUE(other.Synchronize());
    }
    std::string bytes = ReadFile(m_Path);
    // Without this guard, the subtraction on the next line would wrap round to a huge size for a
    // shorter file.
    ASSERT_GT(bytes.size(), 7u);
    // The end line with its one-digit count and newline is 6 bytes. Cutting 7 also takes the
    // newline that closes the last record, so the damage is a broken record and not merely a
    // missing end line.
    bytes.resize(bytes.size() - 7);
    WriteFile(m_Path, bytes);

    testing::internal::CaptureStdout();
    UserDefaults store(m_Path, "app");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("The preferences file '" + m_Path + "' is damaged (bad field at byte"), std::string::npos) << log;
    EXPECT_EQ(store.AllKeys(), (std::vector<std::string>{"a level", "b name", "c volume"}));
    UserDefaultsValue value;
    ASSERT_TRUE(store.ObjectForKey("b name", &value));
    EXPECT_EQ(value.stringValue, "Ada");

    store.SetInteger("d score", 300);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(store.Synchronize());
    log = testing::internal::GetCapturedStdout();
    const std::string backup = m_Path + ".damaged";
    EXPECT_NE(log.find("The damaged preferences file is kept as '" + backup + "'."), std::string::npos) << log;
    EXPECT_EQ(ReadFile(backup), bytes);

    testing::internal::CaptureStdout();
    UserDefaults reread(m_Path, "app");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the new file is whole";
    // The kept values and the new one were written together, so the repaired file holds four keys
    // for this domain.
    EXPECT_EQ(reread.AllKeys(), (std::vector<std::string>{"a level", "b name", "c volume", "d score"}));

    // A second damaged file does not replace the first backup.
    WriteFile(m_Path, "damaged again");
    testing::internal::CaptureStdout();
    UserDefaults again(m_Path, "app");
    // A pending change gives Synchronize something to write, and it is the write that moves the
    // damaged file aside.
    again.SetInteger("e", 1);
    ASSERT_TRUE(again.Synchronize());
    // Ends the capture and drops its text; googletest allows one stdout capture at a time.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(backup), bytes);
    // The name ".damaged" is taken by the first backup, so the second gets the suffix "-2" and
    // both survive.
    EXPECT_EQ(ReadFile(backup + "-2"), "damaged again");
}

// A FIFO or a directory in the file's place reads empty with the file named, once, at once:
// reading a FIFO would wait for a writer that never comes. The next write keeps it, as it is,
// under a name of its own and writes the new values beside it.
TEST_F(UserDefaultsTest, AFifoOrADirectoryInThePlaceOfTheFileReadsEmptyIsNamedOnceAndIsKeptByTheNextWrite)
{
    for (const char* kind : {"fifo", "directory"})
    {
        SCOPED_TRACE(kind);
        std::system(("mkdir -p '" + m_Path.substr(0, m_Path.rfind('/')) + "'").c_str());
        std::remove(m_Path.c_str());
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(m_Path.c_str(), 0600), 0);
        else
            ASSERT_EQ(mkdir(m_Path.c_str(), 0700), 0);
        // One capture spans both loading and writing, so the counts below also catch a message
        // that Synchronize repeats.
        testing::internal::CaptureStdout();
        std::string log;
        {
            UserDefaults store(m_Path, "app");
            EXPECT_TRUE(store.AllKeys().empty());
            store.SetInteger("level", 4);
            EXPECT_TRUE(store.Synchronize());
            log = testing::internal::GetCapturedStdout();
        }
        const std::string unreadable = "Could not read the preferences file '" + m_Path + "' (it is not a regular file); the preferences are empty.";
        EXPECT_NE(log.find(unreadable), std::string::npos) << log;
        EXPECT_EQ(CountInText(log, "Could not read the preferences file"), 1) << log;
        const std::string backup = m_Path + ".damaged";
        EXPECT_EQ(CountInText(log, "The unreadable preferences file is kept as '" + backup + "'."), 1) << log;
        struct stat kept;
        // lstat reads the entry's type without opening it, so the check can't block on the FIFO.
        // The type shows that the entry itself was moved aside and not replaced by a regular file.
        ASSERT_EQ(lstat(backup.c_str(), &kept), 0);
        EXPECT_TRUE(std::string(kind) == "fifo" ? S_ISFIFO(kept.st_mode) : S_ISDIR(kept.st_mode));
        testing::internal::CaptureStdout();
        UserDefaults reread(m_Path, "app");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(reread.AllKeys(), (std::vector<std::string>{"level"}));
        // Clears both names for the next kind: mkdir would fail on an existing entry, and a
        // remaining backup would push the next one to another name.
        std::system(("rm -rf '" + m_Path + "' '" + backup + "'").c_str());
    }
}

// A missing file is the normal state before the first write, so unlike a damaged or unreadable one
// it is not reported.
TEST_F(UserDefaultsTest, MissingFileReadsEmptyWithoutALogLine)
{
    testing::internal::CaptureStdout();
    UserDefaults store(m_Path, "app");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(store.AllKeys().empty());
}

// Floating-point values are cut toward zero, 1.9 to 1 and -2.5 to -2, and clamped when too large,
// 1e20 to INT32_MAX. Integers keep their low 32 bits instead: 0x100000005 becomes 5, and
// 0xFFFFFFFF becomes -1. A string isn't parsed, so "7" gives 0.
TEST(UserDefaultsValueTest, NumbersConvertAsTheirTypeSays)
{
    EXPECT_EQ(UserDefaultsValue::MakeFloat(1.9f).IntValue(), 1);
    EXPECT_EQ(UserDefaultsValue::MakeDouble(-2.5).IntValue(), -2);
    EXPECT_EQ(UserDefaultsValue::MakeDouble(1e20).IntValue(), INT32_MAX);
    EXPECT_EQ(UserDefaultsValue::MakeSigned('q', 0x100000005LL).IntValue(), 5);
    EXPECT_EQ(UserDefaultsValue::MakeUnsigned('Q', 0xFFFFFFFFull).IntValue(), -1);
    EXPECT_EQ(UserDefaultsValue::MakeSigned('i', 3).FloatValue(), 3.0f);
    EXPECT_EQ(UserDefaultsValue::MakeString("7").IntValue(), 0);
}

namespace
{
// Sets or unsets environment variables for one scope.
class ScopedEnvironment
{
public:
    // A null value unsets the variable, which differs from setting it to an empty string.
    void Set(const char* name, const char* value)
    {
        const char* old = getenv(name);
        // The old value is copied before the change, because setenv or unsetenv may invalidate the
        // pointer getenv returned. The flag keeps "was unset" apart from "was empty".
        m_Saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Undoes the changes newest first. If one name was set twice, its first saved value, the one
    // from before this object, is restored last and stays.
    ~ScopedEnvironment()
    {
        for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it)
        {
            if (it->wasSet)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved
    {
        std::string name;
        bool wasSet;
        std::string value;
    };
    std::vector<Saved> m_Saved;
};
} // namespace

TEST(UserDefaultsFolderTest, FolderIsTheOverrideElseUnderTheUserLibrary)
{
    const std::string identifier = GetUserDefaultsApplicationIdentifier();
    SetUserDefaultsApplicationIdentifier("com.test.game");
    // The override is used as it stands, without the identifier appended. An empty override counts
    // as none, a relative data folder is ignored in favour of HOME, and a trailing slash on HOME
    // must not appear twice in the result.
    const struct
    {
        const char* prefsPath;
        const char* dataHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/tmp/prefs-override", "/xdg", "/home/u", "/tmp/prefs-override"},
        {"", "/xdg", "/home/u", "/xdg/Vezer/Library/Preferences/com.test.game"},
        {nullptr, "relative/ignored", "/home/u", "/home/u/.local/share/Vezer/Library/Preferences/com.test.game"},
        {nullptr, nullptr, "/home/u/", "/home/u/.local/share/Vezer/Library/Preferences/com.test.game"},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop, so the environment is restored after each case and none leaks
        // into the next.
        ScopedEnvironment environment;
        environment.Set("VEZER_PREFS_PATH", c.prefsPath);
        environment.Set("XDG_DATA_HOME", c.dataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(GetUserDefaultsFolder(), c.expected);
        EXPECT_EQ(GetUserDefaultsFilePath(), c.expected + "/" + kUserDefaultsFileName);
    }
    // The identifier is shared by the whole process. The checks above are EXPECTs, which don't
    // return early, so this line is reached even after a failure.
    SetUserDefaultsApplicationIdentifier(identifier);
}

TEST(UserDefaultsFolderTest, StoreWithoutAFolderReadsEmptyAndRefusesToWrite)
{
    // An empty path stands for "no folder known": changes are accepted in memory, and the write is
    // what fails.
    UserDefaults store("", "app");
    store.SetInteger("k", 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store.Synchronize());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no preferences folder is known"), std::string::npos);
    // The refused write must not discard the value.
    EXPECT_TRUE(store.HasKey("k"));
}

TEST(UserDefaultsFolderTest, IdentifierThatIsNotAFolderNameIsRefused)
{
    const std::string identifier = GetUserDefaultsApplicationIdentifier();
    // The identifier becomes one folder in the preferences path, so an empty name, a dot name or
    // one with a slash would point at a different folder, as "../escape" does. A refused name
    // leaves the previous identifier in force.
    for (const char* bad : {"", ".", "..", "../escape", "a/b"})
    {
        testing::internal::CaptureStdout();
        SetUserDefaultsApplicationIdentifier(bad);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(GetUserDefaultsApplicationIdentifier(), identifier) << bad;
        EXPECT_NE(log.find("is not a plain folder name"), std::string::npos) << bad;
    }
}

TEST(UserDefaultsFolderTest, StandardStoreUsesTheApplicationFolderAndDomain)
{
    char folderTemplate[] = "/tmp/vezer-standard-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::string folder = folderTemplate;
    {
        ScopedEnvironment environment;
        // The override would win over XDG_DATA_HOME, so one set in the caller's environment has to
        // be removed for this test.
        environment.Set("VEZER_PREFS_PATH", nullptr);
        environment.Set("XDG_DATA_HOME", folder.c_str());
        const std::string identifier = GetUserDefaultsApplicationIdentifier();
        SetUserDefaultsApplicationIdentifier("com.test.standard");
        // The standard store is kept between calls. Dropping it here makes the next Standard()
        // call build one from the new environment and identifier.
        UserDefaults::ResetStandard();

        UserDefaults::Standard().SetInteger("score", 12);
        ASSERT_TRUE(UserDefaults::Standard().Synchronize());
        // Without this second reset, the checks below would read the value from memory; a new
        // standard store has to load 12 from the file.
        UserDefaults::ResetStandard();

        const std::string path = folder + "/Vezer/Library/Preferences/com.test.standard/" + kUserDefaultsFileName;
        EXPECT_EQ(UserDefaults::Standard().GetFilePath(), path);
        EXPECT_EQ(UserDefaults::Standard().GetDomain(), "com.test.standard");
        UserDefaultsValue v;
        ASSERT_TRUE(UserDefaults::Standard().ObjectForKey("score", &v));
        EXPECT_EQ(v.IntValue(), 12);
        EXPECT_TRUE(UserDefaults(path, "com.test.standard").HasKey("score"));

        // Drops the store before its folder is deleted, so later code can't receive one that still
        // points there.
        UserDefaults::ResetStandard();
        SetUserDefaultsApplicationIdentifier(identifier);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}
