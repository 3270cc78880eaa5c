#include <gtest/gtest.h>

#include <cstdlib>
#include <limits.h>
#include <string>
#include <unistd.h>

#include "Platform/ApplicationFolders.h"
#include "Platform/PlatformFolders.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
    // Sets (or, with null, removes) an environment variable for the life of the object.
    class EnvironmentOverride
    {
    public:
        EnvironmentOverride(const char* name, const char* value) : m_Name(name)
        {
            const char* old = std::getenv(name);
            m_HadValue = old != nullptr;
            if (m_HadValue)
                m_Old = old;
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        ~EnvironmentOverride()
        {
            if (m_HadValue)
                setenv(m_Name, m_Old.c_str(), 1);
            else
                unsetenv(m_Name);
        }

    private:
        const char* m_Name;
        bool m_HadValue;
        std::string m_Old;
    };

    std::string ExecutableFolder()
    {
        char buffer[PATH_MAX];
        const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
        return ParentPath(std::string(buffer, length > 0 ? size_t(length) : 0));
    }

    class ApplicationFoldersTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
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
    EnvironmentOverride noData("VEZER_DATA_PATH", nullptr);
    {
        EnvironmentOverride noBundle("VEZER_BUNDLE_PATH", nullptr);
        EXPECT_EQ(PlatformGetBundlePath(), ExecutableFolder());
        EXPECT_EQ(DataFolderPath(), ExecutableFolder() + "/Data");
        EXPECT_EQ(StreamingAssetsPath(), ExecutableFolder() + "/Data/Raw");
    }
    {
        EnvironmentOverride bundle("VEZER_BUNDLE_PATH", "/opt/game/");
        EXPECT_EQ(PlatformGetBundlePath(), "/opt/game");
    }
    EnvironmentOverride data("VEZER_DATA_PATH", "/srv/fixture/Data");
    EXPECT_EQ(DataFolderPath(), "/srv/fixture/Data");
    EXPECT_EQ(StreamingAssetsPath(), "/srv/fixture/Data/Raw");
}

TEST_F(ApplicationFoldersTest, UserFoldersLiveUnderTheApplicationDataFolderAndAreCreated)
{
    EnvironmentOverride dataHome("XDG_DATA_HOME", m_Root.c_str());
    EXPECT_EQ(PlatformGetUserLibraryPath(), m_Root + "/Vezer/Library");

    const std::string documents = GetPersistentDataPath();
    EXPECT_EQ(documents, m_Root + "/Vezer/Documents");
    EXPECT_TRUE(IsDirectory(documents));

    const std::string caches = GetTemporaryCachePath();
    EXPECT_EQ(caches, m_Root + "/Vezer/Library/Caches");
    EXPECT_TRUE(IsDirectory(caches));
}

TEST_F(ApplicationFoldersTest, HomeServesWhenDataHomeIsNotAbsolute)
{
    EnvironmentOverride dataHome("XDG_DATA_HOME", "relative/share");
    EnvironmentOverride home("HOME", m_Root.c_str());
    EXPECT_EQ(PlatformGetApplicationDataPath(), m_Root + "/.local/share/Vezer");
    EXPECT_EQ(GetPersistentDataPath(), m_Root + "/.local/share/Vezer/Documents");
}

TEST_F(ApplicationFoldersTest, FolderThatCannotBeCreatedGivesEmptyPath)
{
    const std::string blocker = m_Root + "/blocker";
    ASSERT_TRUE(WriteBytesToFile("x", 1, blocker));
    EnvironmentOverride dataHome("XDG_DATA_HOME", blocker.c_str());
    EXPECT_EQ(GetPersistentDataPath(), "");
    EXPECT_EQ(GetTemporaryCachePath(), "");
}
