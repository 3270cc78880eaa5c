/*
 * Checks how the bundle, data, streaming assets and per-user folders are derived from environment
 * variables and the executable's place. Each test sets the variables through ScopedEnv objects and
 * then compares the paths returned by the platform and engine getters. The fixture supplies a
 * fresh directory under /tmp, so tests that create folders or files stay out of the user's own
 * data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits.h>
#include <string>
#include <unistd.h>

#include "Common/ScopedEnv.h"
#include "Platform/ApplicationFolders.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
    std::string ExecutableFolder()
    {
        char buffer[PATH_MAX];
        // readlink adds no terminating null, so the string is built from the returned length; a
        // failure (-1) gives an empty path.
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
        return ParentPath(std::string(buffer, length > 0 ? size_t(length) : 0));
    }

    class ApplicationFoldersTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // mkdtemp rewrites the X's in place, so this must be a writable array, and m_Root can
            // copy it only afterwards.
            char pattern[] = "/tmp/VezerFolders.XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            m_Root = pattern;
        }
        void TearDown() override { DeletePathRecursively(m_Root); }
        std::string m_Root;
    };
}

TEST_F(ApplicationFoldersTest, DataFolderIsBesideTheExecutableUnlessOverridden)
{
    ScopedEnv noData("VEZER_DATA_PATH", nullptr);
    {
        ScopedEnv noBundle("VEZER_BUNDLE_PATH", nullptr);
        EXPECT_EQ(PlatformGetBundlePath(), ExecutableFolder());
        EXPECT_EQ(DataFolderPath(), ExecutableFolder() + "/Data");
        EXPECT_EQ(StreamingAssetsPath(), ExecutableFolder() + "/Data/Raw");
    }
    {
        // The trailing slash is dropped, so callers can append "/Data" without doubling it.
        ScopedEnv bundle("VEZER_BUNDLE_PATH", "/opt/game/");
        EXPECT_EQ(PlatformGetBundlePath(), "/opt/game");
    }
    {
        // A relative bundle is under the working directory, as a shell user means it.
        char working[PATH_MAX];
        ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
        ScopedEnv bundle("VEZER_BUNDLE_PATH", "build/Demo/");
        EXPECT_EQ(PlatformGetBundlePath(), std::string(working) + "/build/Demo");
    }
    ScopedEnv data("VEZER_DATA_PATH", "/srv/fixture/Data");
    EXPECT_EQ(DataFolderPath(), "/srv/fixture/Data");
    EXPECT_EQ(StreamingAssetsPath(), "/srv/fixture/Data/Raw");
}

// A relative data folder is under the working directory too, like a relative bundle folder (above).
TEST_F(ApplicationFoldersTest, ARelativeDataFolderIsUnderTheWorkingDirectory)
{
    char working[PATH_MAX];
    ASSERT_NE(getcwd(working, sizeof(working)), nullptr);
    const std::string here(working);
    ScopedEnv data("VEZER_DATA_PATH", "fixture/Data");
    EXPECT_EQ(DataFolderPath(), here + "/fixture/Data");
    EXPECT_EQ(PlatformAbsolutePath("/srv/fixture"), "/srv/fixture");
    // Empty stays empty instead of turning into the working directory.
    EXPECT_EQ(PlatformAbsolutePath(""), "");
}

TEST_F(ApplicationFoldersTest, UserFoldersLiveUnderTheApplicationDataFolderAndAreCreated)
{
    ScopedEnv dataHome("XDG_DATA_HOME", m_Root.c_str());
    EXPECT_EQ(PlatformGetUserLibraryPath(), m_Root + "/Vezer/Library");

    const std::string documents = GetPersistentDataPath();
    EXPECT_EQ(documents, m_Root + "/Vezer/Documents");
    // m_Root starts out empty, so the getter itself must have created the whole chain of folders.
    EXPECT_TRUE(IsDirectory(documents));

    const std::string caches = GetTemporaryCachePath();
    EXPECT_EQ(caches, m_Root + "/Vezer/Library/Caches");
    EXPECT_TRUE(IsDirectory(caches));
}

TEST_F(ApplicationFoldersTest, HomeServesWhenDataHomeIsNotAbsolute)
{
    ScopedEnv dataHome("XDG_DATA_HOME", "relative/share");
    ScopedEnv home("HOME", m_Root.c_str());
    EXPECT_EQ(PlatformGetApplicationDataPath(), m_Root + "/.local/share/Vezer");
    EXPECT_EQ(GetPersistentDataPath(), m_Root + "/.local/share/Vezer/Documents");
}

TEST_F(ApplicationFoldersTest, FolderThatCannotBeCreatedGivesEmptyPath)
{
    // A regular file stands where the data home should be. Creating a folder below it fails even
    // for root, which a permission-based setup would not ensure.
    const std::string blocker = m_Root + "/blocker";
    ASSERT_TRUE(WriteBytesToFile("x", 1, blocker));
    ScopedEnv dataHome("XDG_DATA_HOME", blocker.c_str());
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}
