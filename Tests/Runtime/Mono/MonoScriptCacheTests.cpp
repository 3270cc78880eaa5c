/*
 * Each test builds the cache for one managed class through Build, which hands back the cache
 * together with what the build printed. The tests then read the same result from several sides:
 * the method table by index, the method map by name, the script type and the log of rejected
 * methods. A cache is reference counted, so a test reads what it needs and calls Release on it
 * last; methods found in a cache are only compared while that cache is still held.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "ScriptHostTestSupport.h"
#include "Common/CountInText.h"

namespace
{
using MonoScriptCacheTest = ScriptHostTest;

// A cache whose build is captured from the console; released by the test.
struct BuiltCache
{
    // Carries one reference, which the copy returned by Build does not increase, so one Release
    // balances one Build.
    MonoScriptCache* cache = nullptr;
    std::string console;
};

// The console capture lives only as long as this call, so the text is copied out before it ends. A
// null class is a valid input: it still yields a cache, with the class-not-found type.
BuiltCache Build(MonoClass* klass)
{
    BuiltCache built;
    ConsoleOutput console;
    built.cache = BuildMonoScriptCache(klass, false, nullptr);
    built.console = console.Text();
    return built;
}

// Engine messages sit behind the fixed entries of the same table: the message with ID 3 is found
// three places after kEngineMessageEntryBase. The fixed messages are used as indices directly.
int MessageEntry(const EngineMessage& message) { return kEngineMessageEntryBase + message.messageID; }
}

TEST_F(MonoScriptCacheTest, FixedMessagesFollowTheirParameterAndCoroutineRules)
{
    // Present entries must hold a method and absent ones must be null. A null message demands that
    // the build logs no script error whatever.
    struct Case
    {
        const char* className;
        std::vector<int> present;
        std::vector<int> absent;
        const char* message;  // logged this many times
        int times;
    };
    // Start has two entries. The TablePlainStart row fills both, the TableCoroutineStart row only
    // the coroutine one, and a Start with a parameter leaves both empty and has its error logged
    // twice. Update has no coroutine form, so there a coroutine is an error.
    const Case cases[] = {
        {"TableNoUpdate", {kAwakeMessage}, {kUpdateMessage, kStartMessage, kCoroutineStartMessage}, nullptr, 0},
        {"TableCoroutineStart", {kCoroutineStartMessage}, {kStartMessage}, nullptr, 0},
        {"TablePlainStart", {kStartMessage, kCoroutineStartMessage}, {}, nullptr, 0},
        {"TableUpdateCoroutine", {}, {kUpdateMessage}, "Script error: Update() can not be a coroutine.", 1},
        {"TableUpdateWithParameter", {}, {kUpdateMessage}, "Script error: Update() can not take parameters.", 1},
        {"TableStartWithParameter", {}, {kStartMessage, kCoroutineStartMessage}, "Script error: Start() can not take parameters.", 2},
        {"TableRenderImageOneParameter", {}, {kRenderImageMessage},
         "Script error: OnRenderImage.\nThe function must have exactly 2 parameters.\nThe function will be ignored.", 1},
        {"TableRenderImageObjects", {kRenderImageMessage}, {}, nullptr, 0},
        {"TableAudioFilterWrongTypes", {}, {kAudioFilterReadMessage},
         "Script error: OnAudioFilterRead.\nThe function parameters have to be of type: Single[] and Int32.\nThe function will be ignored.", 1},
        {"TableAudioFilter", {kAudioFilterReadMessage}, {}, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        BuiltCache built = Build(TestClass(c.className));
        ASSERT_NE(built.cache, nullptr);
        // A rejected method costs only its own entry: the class keeps its script type and its
        // other messages.
        EXPECT_EQ(built.cache->scriptType, kScriptTypeMonoBehaviourDerived);
        for (int index : c.present)
            EXPECT_NE(built.cache->GetMethod(index), nullptr) << "entry " << index;
        for (int index : c.absent)
            EXPECT_EQ(built.cache->GetMethod(index), nullptr) << "entry " << index;
        if (c.message != nullptr)
            EXPECT_EQ(CountInText(built.console, c.message), c.times) << built.console;
        else
            EXPECT_EQ(built.console.find("Script error"), std::string::npos) << built.console;
        built.cache->Release();
    }
}

TEST_F(MonoScriptCacheTest, EngineMessageMethodsAreCheckedAgainstTheMessageParameter)
{
    BuiltCache built = Build(TestClass("TableMessages"));
    MonoScriptCache& cache = *built.cache;
    // The table has exactly one entry for each registered message after the fixed ones. This is an
    // assertion because the lookups below index up to that size.
    ASSERT_EQ(cache.methods.size(), size_t(kEngineMessageEntryBase + GetMessageRegistry().GetMessageCount()));

    EXPECT_NE(cache.GetMethod(MessageEntry(kOnLevelWasLoaded)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageEntry(kOnApplicationPause)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageEntry(kOnConnectedToServer)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageEntry(kOnParticleCollision)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageEntry(kOnControllerColliderHit)), nullptr);
    EXPECT_EQ(cache.GetMethod(MessageEntry(kOnApplicationFocus)), nullptr);
    EXPECT_EQ(cache.GetMethod(MessageEntry(kOnApplicationQuit)), nullptr);
    EXPECT_EQ(cache.GetMethod(MessageEntry(kOnJointBreak)), nullptr);

    const std::string& log = built.console;
    EXPECT_EQ(CountInText(log, "Script error: OnApplicationFocus\nThis message parameter has to be of type: \nThe message will be ignored."), 1) << log;
    EXPECT_EQ(CountInText(log, "Script error: OnApplicationQuit\nThe message may not have any parameters.\nThe message will be ignored."), 1) << log;
    EXPECT_EQ(CountInText(log, "Script error: OnJointBreak\nThe message must have 0 or 1 parameters.\nThe message will be ignored."), 1) << log;
    // The three errors above, once each, make up the whole total of 3, so no accepted message
    // logged anything.
    EXPECT_EQ(CountInText(log, "Script error"), 3) << log;
    cache.Release();

    BuiltCache component = Build(TestClass("TableParticleCollisionComponent"));
    EXPECT_EQ(component.cache->GetMethod(MessageEntry(kOnParticleCollision)), nullptr);
    EXPECT_EQ(CountInText(component.console, "Script error: OnParticleCollision\nThis message parameter has to be of type: GameObject\nThe message will be ignored."), 1)
        << component.console;
    component.cache->Release();
}

TEST_F(MonoScriptCacheTest, DerivedClassMethodsHideBaseClassMethodsOfTheirName)
{
    BuiltCache inherited = Build(TestClass("TableDerivedWithoutUpdate"));
    ScriptingMethod* baseUpdate = inherited.cache->GetMethod(kUpdateMessage);
    ASSERT_NE(baseUpdate, nullptr);
    // Mono reports the class that declares the method, which shows that the entry was inherited
    // and not made for the derived class.
    EXPECT_EQ(mono_method_get_class(baseUpdate->monoMethod), TestClass("TableBase"));
    EXPECT_NE(inherited.cache->GetMethod(kLateUpdateMessage), nullptr);

    BuiltCache own = Build(TestClass("TableDerivedWithUpdate"));
    ScriptingMethod* ownUpdate = own.cache->GetMethod(kUpdateMessage);
    ASSERT_NE(ownUpdate, nullptr);
    EXPECT_EQ(mono_method_get_class(ownUpdate->monoMethod), TestClass("TableDerivedWithUpdate"));
    // The table and the map share one method object, so the pointers can be compared.
    EXPECT_EQ(own.cache->FindMethod("Update"), ownUpdate);
    // Every instance method of the class and its bases is in the name map, the base class's
    // methods down to VezerEngine.Object's.
    EXPECT_NE(own.cache->FindMethod("LateUpdate"), nullptr);
    EXPECT_NE(own.cache->FindMethod("GetInstanceID"), nullptr);
    EXPECT_EQ(own.cache->FindMethod("Nothing"), nullptr);
    inherited.cache->Release();
    own.cache->Release();
}

TEST_F(MonoScriptCacheTest, FindMethodAnswersEveryNameOfTheMapAndNoOther)
{
    BuiltCache built = Build(TestClass("TableDerivedWithUpdate"));
    const MonoScriptCache& cache = *built.cache;
    // Guards against a loop that passes because it has almost nothing to visit.
    ASSERT_GT(cache.methodsByName.size(), 8u);
    for (const auto& entry : cache.methodsByName)
    {
        SCOPED_TRACE(entry.first);
        // The misses are made from this copy: "Update" gives "Updat", "Updatex", "Update" with a
        // trailing byte 1, and "update", since flipping bit 0x20 turns U into u. A variant may
        // itself be a key of the map, so those are skipped.
        const std::string name = entry.first;
        EXPECT_EQ(cache.FindMethod(name.c_str()), entry.second);
        // Near misses of a present name: cut, extended, another case.
        for (const std::string& miss : {name.substr(0, name.size() - 1), name + "x", name + "\x01", std::string(1, char(name[0] ^ 0x20)) + name.substr(1)})
            if (cache.methodsByName.find(miss.c_str()) == cache.methodsByName.end())
                EXPECT_EQ(cache.FindMethod(miss.c_str()), nullptr) << miss;
    }
    EXPECT_EQ(cache.FindMethod(""), nullptr);
    EXPECT_EQ(cache.FindMethod(nullptr), nullptr);

    // A text of a given size names what it holds up to its first NUL.
    ScriptingMethod* update = cache.FindMethod("Update");
    ASSERT_NE(update, nullptr);
    // The name ends at the given size or at the first NUL, whichever comes first. "Update\0Late"
    // with size 11 and "UpdateLate" with size 6 both give "Update"; "UpdateX" with size 7 keeps
    // its X and misses; a leading NUL leaves an empty name.
    const struct
    {
        const char* text;
        size_t size;
        bool found;
    } keys[] = {
        {"Update", 6, true}, {"Update\0Late", 11, true}, {"UpdateLate", 6, true}, {"Updat", 5, false}, {"UpdateX", 7, false}, {"\0Update", 7, false},
    };
    for (const auto& k : keys)
    {
        SCOPED_TRACE(std::string(k.text, k.size));
        EXPECT_EQ(cache.FindMethod(ScriptMethodKey(k.text, k.size)), k.found ? update : nullptr);
    }
    built.cache->Release();

    // A class that is no script has an empty map, so even ToString, which every managed object
    // has, is not found.
    BuiltCache none = Build(TestClass("TablePlainClass"));
    EXPECT_EQ(none.cache->FindMethod("ToString"), nullptr);
    none.cache->Release();
}

TEST_F(MonoScriptCacheTest, ScriptTypeTellsWhatKindOfClassTheScriptNames)
{
    // The parent of a closed generic class is an instantiated generic, which must be classed like
    // the open definition in the row before it.
    MonoClass* instantiated = mono_class_get_parent(TestClass("TableClosedGeneric"));
    const struct
    {
        MonoClass* klass;
        int scriptType;
    } cases[] = {
        {nullptr, kScriptTypeClassNotFound},
        {TestClass("TableAbstract"), kScriptTypeClassIsAbstract},
        {TestClass("TableGeneric`1"), kScriptTypeClassIsGeneric},
        {instantiated, kScriptTypeClassIsGeneric},
        {TestClass("TablePlainClass"), kScriptTypeNotDerived},
        {TestClass("TableAsset"), kScriptTypeScriptableObjectDerived},
        {TestClass("LifeRecorder"), kScriptTypeMonoBehaviourDerived},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.klass != nullptr ? mono_class_get_name(c.klass) : "no class");
        BuiltCache built = Build(c.klass);
        EXPECT_EQ(built.cache->scriptType, c.scriptType);
        // The class is kept even when it cannot run as a script, and stays null when there was
        // none.
        EXPECT_EQ(built.cache->klass, c.klass);
        // Only scripts that can run get a table and a map.
        const bool runs = c.scriptType == kScriptTypeMonoBehaviourDerived || c.scriptType == kScriptTypeScriptableObjectDerived;
        EXPECT_EQ(built.cache->methods.empty(), !runs);
        EXPECT_EQ(built.cache->methodsByName.empty(), !runs);
        EXPECT_EQ(built.console.find("Script error"), std::string::npos);
        built.cache->Release();
    }
}

TEST_F(MonoScriptCacheTest, RetainAndReleaseFromTwoThreadsKeepTheCountExact)
{
    BuiltCache built = Build(TestClass("LifeRecorder"));
    MonoScriptCache* cache = built.cache;
    // Each thread retains before it releases, so the count cannot reach zero midway: it starts at
    // 1, peaks at 40001 at most and must come back to 1. A lost update would leave another value.
    auto churn = [cache] {
        for (int i = 0; i < 20000; ++i)
            cache->Retain();
        for (int i = 0; i < 20000; ++i)
            cache->Release();
    };
    std::thread other(churn);
    churn();
    // The count is read only after the other thread has finished.
    other.join();
    EXPECT_EQ(cache->refCount, 1);
    cache->Release();
}
