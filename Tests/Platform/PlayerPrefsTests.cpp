/*
 * Checks PlayerPrefs and the yes/no preference helpers on top of the UserDefaults store, including
 * what reaches the file. The fixture gives each test a preferences folder of its own, and Restart
 * drops the in-memory store so that the next read comes from disk. Values set are visible at once,
 * but survive Restart only if Sync ran after them. Some tests write through UserDefaults directly,
 * to cover entries PlayerPrefs did not make.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <unistd.h>

#include "Common/ScopedPreferencesFolder.h"
#include "Platform/PlayerPrefs.h"
#include "Platform/UserDefaults.h"

namespace
{
// Points the application's store at a fresh folder of its own for each test.
class PlayerPrefsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Built here and not with the fixture, so the folder is in place just before the test body
        // and TearDown can end it explicitly.
        m_Preferences.emplace("playerprefs");
        ASSERT_FALSE(m_Preferences->Folder().empty());
    }
    void TearDown() override { m_Preferences.reset(); }

    // What a new process sees: the store read again from the file.
    static void Restart() { UserDefaults::ResetStandard(); }

    std::optional<ScopedPreferencesFolder> m_Preferences;
};
} // namespace

TEST_F(PlayerPrefsTest, ReadsAnswerTheDefaultUnlessTheStoredKindMatches)
{
    // Integers, bools and unsigned values answer GetInt, floats and doubles answer GetFloat, and
    // strings answer GetString. Nothing is converted between these groups: the string "42" still
    // gives GetInt's default of -7.
    const struct
    {
        const char* stored;
        std::function<void()> store;
        int expectedInt;      // GetInt(key, -7)
        float expectedFloat;  // GetFloat(key, -7.5f)
        std::string expectedString; // GetString(key, "default")
    } cases[] = {
        {"int 5", [] { PlayerPrefs::SetInt("k", 5); }, 5, -7.5f, "default"},
        {"int min", [] { PlayerPrefs::SetInt("k", INT32_MIN); }, INT32_MIN, -7.5f, "default"},
        {"float 1.5", [] { PlayerPrefs::SetFloat("k", 1.5f); }, -7, 1.5f, "default"},
        {"string", [] { PlayerPrefs::SetString("k", "text"); }, -7, -7.5f, "text"},
        {"numeric string", [] { PlayerPrefs::SetString("k", "42"); }, -7, -7.5f, "42"},
        {"empty string", [] { PlayerPrefs::SetString("k", ""); }, -7, -7.5f, ""},
        {"missing", [] {}, -7, -7.5f, "default"},
        // Written by other code of the application.
        {"bool true", [] { UserDefaults::Standard().SetBool("k", true); }, 1, -7.5f, "default"},
        {"bool false", [] { UserDefaults::Standard().SetBool("k", false); }, 0, -7.5f, "default"},
        {"double", [] { UserDefaults::Standard().SetDouble("k", 0.25); }, -7, 0.25f, "default"},
        {"unsigned short", [] { UserDefaults::Standard().SetObject("k", UserDefaultsValue::MakeUnsigned('S', 9)); }, 9, -7.5f, "default"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Removes the previous row's value; without this the "missing" row would find the unsigned
        // 9 or any other leftover.
        PlayerPrefs::DeleteAll();
        c.store();
        EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.expectedInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", -7.5f), c.expectedFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "default"), c.expectedString);
    }
}

TEST_F(PlayerPrefsTest, AtSignsInKeysNameTheSameEntryAsUnderscores)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("player@level@", 5));
    EXPECT_EQ(PlayerPrefs::GetInt("player_level_", 0), 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("player_level@"));
    // The stored name has the underscores, and both spellings share this single entry.
    EXPECT_EQ(UserDefaults::Standard().AllKeys(), std::vector<std::string>{"player_level_"});

    PlayerPrefs::DeleteKey("player_level_");
    EXPECT_FALSE(PlayerPrefs::HasKey("player@level@"));
    // Each at sign becomes one underscore, so two in a row stay two.
    EXPECT_EQ(PlayerPrefsKeyToUserDefaultsKey("@a@@b"), "_a__b");
}

TEST_F(PlayerPrefsTest, SyncedPreferencesSurviveARestartAndUnsyncedOnesDoNot)
{
    PlayerPrefs::SetInt("gold", 120);
    PlayerPrefs::SetFloat("volume", 0.8f);
    // Non-ASCII bytes, quotes and a line break must all come through the file format unchanged.
    PlayerPrefs::SetString("hero", "Ar\xC3\xA9n \"the\nbold\"");
    PlayerPrefs::Sync();
    PlayerPrefs::SetInt("unsaved", 1);
    Restart();

    EXPECT_EQ(PlayerPrefs::GetInt("gold", 0), 120);
    // An exact comparison, so the file must hold enough digits to give back the very same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0), 0.8f);
    EXPECT_EQ(PlayerPrefs::GetString("hero", ""), "Ar\xC3\xA9n \"the\nbold\"");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // The type stays an integer across the restart.
    EXPECT_EQ(PlayerPrefs::GetFloat("gold", -1.0f), -1.0f);
}

TEST_F(PlayerPrefsTest, DeleteAllRemovesTheApplicationsKeysButNotOtherDomains)
{
    const std::string path = UserDefaults::Standard().GetFilePath();
    {
        // The suite is a second domain in the same file as the application's own.
        UserDefaults suite(path, "com.test.plugin-suite");
        suite.SetString("token", "kept");
        ASSERT_TRUE(suite.Synchronize());
    }
    // Makes the application's store read the file again, now with the suite's token in it, before
    // it writes to that file itself.
    Restart();
    PlayerPrefs::SetInt("engine key", 1);
    // Goes round PlayerPrefs on purpose: DeleteAll must clear the application's whole domain, not
    // just keys set through PlayerPrefs.
    UserDefaults::Standard().SetString("written by a plug-in", "x");
    PlayerPrefs::Sync();

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("engine key"));
    EXPECT_FALSE(PlayerPrefs::HasKey("written by a plug-in"));
    // The removal has to reach the file too, or the keys synced earlier would be back after
    // Restart.
    PlayerPrefs::Sync();
    Restart();

    EXPECT_TRUE(UserDefaults::Standard().AllKeys().empty());
    UserDefaultsValue v;
    ASSERT_TRUE(UserDefaults(path, "com.test.plugin-suite").ObjectForKey("token", &v));
    EXPECT_EQ(v.stringValue, "kept");
}

TEST_F(PlayerPrefsTest, PreferenceBoolsAreYesOrNoTexts)
{
    // Just the exact lower-case texts count. "YES" appears with both defaults and returns each of
    // them, which shows that it is ignored and not read as true.
    const struct
    {
        const char* stored; // nullptr: missing
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"yes", false, true}, {"no", true, false}, {"YES", false, false}, {"YES", true, true},
        {"No", true, true},   {"", true, true},    {nullptr, true, true}, {nullptr, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(missing)");
        PlayerPrefs::DeleteAll();
        if (c.stored != nullptr)
            SetPreferenceString("flag", c.stored);
        EXPECT_EQ(GetPreferenceBool("flag", c.defaultValue), c.expected);
    }

    // An integer under the key reads as an empty string, so the bool falls back to its default,
    // even though GetInt would answer 1.
    PlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(GetPreferenceBool("flag", true));
    EXPECT_EQ(GetPreferenceString("flag"), "");

    SetPreferenceBool("flag", true);
    EXPECT_EQ(GetPreferenceString("flag"), "yes");
    SetPreferenceBool("flag", false);
    EXPECT_EQ(PlayerPrefs::GetString("flag", ""), "no");
}
