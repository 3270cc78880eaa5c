#include "Runtime/ExportGenerated/GameCenterBindings.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "Platform/DeviceInfo.h"
#include "Platform/PlatformGameCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/ExportGenerated/GameCenterCallbackQueue.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/Texture2DBindings.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Thread.h"

namespace
{
const char kNamespace[] = "VezerEngine.SocialPlatforms.GameCenter";

// The leaderboard record of one GcLeaderboard load. The managed object is held weakly (it owns
// the record, and keeps itself alive in the platform's list while loading); a completion still
// running keeps the record through its own reference.
struct NativeLeaderboard
{
    explicit NativeLeaderboard(MonoObject* owner) : handle(mono_gchandle_new_weakref(owner, false)) {}
    ~NativeLeaderboard() { mono_gchandle_free(handle); }
    uint32_t handle;
    std::atomic<bool> loading{false};
};
typedef std::shared_ptr<NativeLeaderboard> NativeLeaderboardRef;

struct GameCenterPlatformState
{
    bool available = false;
    MonoDomain* domain = nullptr;
    uint32_t localUserImage = 0; // strong handle of the managed texture, 0 for none
};

PlatformGameCenter* gServiceForTests = nullptr;
GameCenterPlatformState* gState = nullptr;
std::mutex gStateMutex;
bool gBannerFlag = false;
GameCenterScreenRequest gLastScreen;

// The achievement cache (identifier to progress), absent until the first load. Completions and
// the main thread both reach it, so it has its own lock.
std::mutex gCacheMutex;
std::unique_ptr<std::map<std::string, GameCenterAchievement>> gCache;


PlatformGameCenter& Service() { return gServiceForTests != nullptr ? *gServiceForTests : PlatformGameCenter::Default(); }

bool VersionAtLeast(const char* version) { return CompareVersionTexts(iPhoneSettingsGetSystemVersion(), version) >= 0; }

GameCenterPlatformState& GameCenterPlatformInstance()
{
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (gState == nullptr)
    {
        gState = new GameCenterPlatformState;
        gState->domain = mono_domain_get();
        gState->available = Service().IsAvailable() && VersionAtLeast("4.1");
        if (!gState->available)
            ConsolePrintf("Warning, GameCenter is not supported on this device\n");
    }
    return *gState;
}

bool Authenticated() { return GameCenterPlatformInstance().available && Service().IsAuthenticated(); }

// Attaches a thread other than the main thread to the runtime for the scope.
class AttachIfNotMainThread
{
public:
    AttachIfNotMainThread() : m_Attached(!CurrentThread::IsMainThread())
    {
        if (m_Attached)
            AttachScriptingThread(GameCenterPlatformInstance().domain != nullptr ? GameCenterPlatformInstance().domain : mono_get_root_domain());
    }
    ~AttachIfNotMainThread()
    {
        if (m_Attached)
            DetachScriptingThread();
    }

private:
    bool m_Attached;
};

MonoClass* PlatformClass()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetWellKnownClasses().gameCenterPlatform : nullptr;
}

MonoClass* RecordClass(const char* name)
{
    MonoClass* platform = PlatformClass();
    return platform != nullptr ? mono_class_from_name(mono_class_get_image(platform), kNamespace, name) : nullptr;
}

void Invoke(MonoClass* klass, MonoObject* target, const char* name, void** arguments, int count)
{
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, name, count) : nullptr;
    if (method == nullptr)
    {
        ErrorString((std::string("Game Center: the script method '") + name + "' is missing").c_str());
        return;
    }
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, target, arguments, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0);
}

void CallPlatformMethod(const char* name, void** arguments, int count) { Invoke(PlatformClass(), nullptr, name, arguments, count); }

void CallPlatformMethodWithInt(const char* name, int32_t value)
{
    AttachIfNotMainThread attach;
    void* arguments[] = {&value};
    CallPlatformMethod(name, arguments, 1);
}

void QueuePlatformCallback(const char* name, int32_t value) { GameCenterCallbackQueue::Get().Queue(name, value); }
void QueuePlatformCallbackNoArgument(const char* name) { GameCenterCallbackQueue::Get().QueueNoArgument(name); }

// A boxed record whose fields are set by name; reference fields take objects, the others values.
class Record
{
public:
    explicit Record(const char* className) : m_Class(RecordClass(className))
    {
        m_Object = m_Class != nullptr ? mono_object_new(mono_domain_get(), m_Class) : nullptr;
    }
    bool Valid() const { return m_Object != nullptr; }
    template <typename T>
    Record& Set(const char* field, T value)
    {
        // The runtime takes a reference field's object itself, any other field's value by address.
        if (MonoClassField* f = m_Object != nullptr ? mono_class_get_field_from_name(m_Class, field) : nullptr)
        {
            if constexpr (std::is_pointer_v<T>)
                mono_field_set_value(m_Object, f, value);
            else
                mono_field_set_value(m_Object, f, &value);
        }
        return *this;
    }
    Record& SetString(const char* field, const std::string* text)
    {
        return Set<MonoString*>(field, text != nullptr ? NewManagedStringFromStdString(*text) : nullptr);
    }
    void* Unboxed() const { return mono_object_unbox(m_Object); }
    MonoClass* Class() const { return m_Class; }

private:
    MonoClass* m_Class;
    MonoObject* m_Object;
};

// A managed array of records, each element copied in with the collector's barrier.
MonoArray* NewRecordArray(const char* className, int count)
{
    MonoClass* klass = RecordClass(className);
    return klass != nullptr ? mono_array_new(mono_domain_get(), klass, count) : nullptr;
}

void StoreRecord(MonoArray* array, int index, const Record& record)
{
    MonoClass* klass = record.Class();
    const int size = mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, size, index), record.Unboxed(), 1, klass);
}

Record ScoreRecord(const GameCenterScore& score)
{
    Record record("GcScoreData");
    const uint64_t value = static_cast<uint64_t>(score.value);
    record.SetString("m_Category", &score.category)
        .Set<int32_t>("m_ValueLow", static_cast<int32_t>(value & 0xffffffffu))
        .Set<int32_t>("m_ValueHigh", static_cast<int32_t>(value >> 32))
        .Set<int32_t>("m_Date", static_cast<int32_t>(score.date))
        .SetString("m_FormattedValue", &score.formattedValue)
        .SetString("m_PlayerID", &score.playerID)
        .Set<int32_t>("m_Rank", score.rank);
    return record;
}

MonoObject* CreatePlaceholderUserImage() { return NewPlaceholderUserImage(); }

// No photos exist in the local service: every photo load ends as a missing profile photo.
MonoObject* TextureFromPhotoResult(const std::string& error)
{
    ConsolePrintf("Failed to download image: %s\n", error.c_str());
    ConsolePrintf("The user probably does not have a profile photo set up\n");
    return CreatePlaceholderUserImage();
}

void StoreLocalUserImage(MonoObject* image)
{
    GameCenterPlatformState& state = GameCenterPlatformInstance();
    std::lock_guard<std::mutex> lock(gStateMutex);
    if (state.localUserImage != 0)
        mono_gchandle_free(state.localUserImage);
    state.localUserImage = image != nullptr ? mono_gchandle_new(image, false) : 0;
}

void TriggerUsersCallback(int condition)
{
    if (condition == 1)
        QueuePlatformCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueuePlatformCallbackNoArgument("TriggerUsersCallbackWrapper");
}

void ProcessUsers(const std::vector<GameCenterPlayer>& players, int condition)
{
    const int count = static_cast<int>(players.size());
    const bool photos = VersionAtLeast("5.0");
    {
        AttachIfNotMainThread attach;
        int32_t n = count;
        void* clearArguments[] = {&n};
        CallPlatformMethod(condition == 1 ? "ClearFriends" : "ClearUsers", clearArguments, 1);
        for (int32_t i = 0; i < count; ++i)
        {
            Record record("GcUserProfileData");
            record.SetString("userName", players[i].alias.empty() ? nullptr : &players[i].alias)
                .SetString("userID", players[i].playerID.empty() ? nullptr : &players[i].playerID)
                .Set<int32_t>("isFriend", players[i].isFriend ? 1 : 0)
                .Set<MonoObject*>("image", photos ? nullptr : CreatePlaceholderUserImage());
            if (!record.Valid())
                continue;
            void* arguments[] = {record.Unboxed(), &i};
            CallPlatformMethod(condition == 1 ? "SetFriends" : "SetUser", arguments, 2);
        }
    }
    if (count == 0 || !photos)
    {
        TriggerUsersCallback(condition);
        return;
    }
    // Each request counts its own finished photos.
    auto finished = std::make_shared<std::atomic<int>>(0);
    for (int32_t i = 0; i < count; ++i)
        Service().LoadPhoto(players[i].playerID, [i, count, condition, finished](const std::string& error) {
            {
                AttachIfNotMainThread attach;
                MonoObject* image = TextureFromPhotoResult(error);
                int32_t index = i;
                void* arguments[] = {image, &index};
                CallPlatformMethod(condition == 1 ? "SetFriendImage" : "SetUserImage", arguments, 2);
            }
            if (++*finished == count)
                TriggerUsersCallback(condition);
        });
}

void LoadUsers(const std::vector<std::string>* ids, int condition)
{
    if (ids == nullptr)
    {
        TriggerUsersCallback(condition);
        return;
    }
    Service().LoadPlayers(*ids, [condition](const std::vector<GameCenterPlayer>& players, const std::string& error) {
        if (!error.empty())
        {
            ConsolePrintf("Error while loading user list\n");
            TriggerUsersCallback(condition);
            return;
        }
        ProcessUsers(players, condition);
    });
}

void ReportAchievement(const std::string& identifier, double percent)
{
    ConsolePrintf("Reporting achievement %s, with %f\n", identifier.c_str(), percent);
    Service().ReportAchievement(identifier, percent,
                                [](const std::string& error) { QueuePlatformCallback("ProgressCallbackWrapper", error.empty() ? 1 : 0); });
}

void ReportProgressWithCache(const std::string& identifier, double percent)
{
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        ConsolePrintf("Looking for %s, cache count is %d\n", identifier.c_str(), static_cast<int>(gCache->size()));
        auto found = gCache->find(identifier);
        if (found != gCache->end())
        {
            if (found->second.percentComplete >= 100.0 || !(percent > found->second.percentComplete))
            {
                ConsolePrintf("Already reported %s\n", identifier.c_str());
                QueuePlatformCallback("ProgressCallbackWrapper", 0);
                return;
            }
            found->second.percentComplete = percent;
        }
        else
        {
            GameCenterAchievement achievement;
            achievement.identifier = identifier;
            achievement.percentComplete = percent;
            (*gCache)[identifier] = achievement;
        }
    }
    ReportAchievement(identifier, percent);
}

// Fills a GcLeaderboard (or, without one, the score loader) from a finished load.
void DeliverScores(const NativeLeaderboardRef& target, const GameCenterScoreResult& result, const std::string& error)
{
    AttachIfNotMainThread attach;
    const bool failed = !error.empty();
    MonoArray* array = NewRecordArray("GcScoreData", failed ? 0 : static_cast<int>(result.scores.size()));
    if (failed)
        ConsolePrintf("Failed to load scores %s\n", error.c_str());
    else if (array != nullptr)
        for (size_t i = 0; i < result.scores.size(); ++i)
        {
            const GameCenterScore& score = result.scores[i];
            ConsolePrintf("Nr %d: %s - %s - %lld\n", static_cast<int>(i), score.playerID.c_str(), score.formattedValue.c_str(),
                          static_cast<long long>(score.date));
            StoreRecord(array, static_cast<int>(i), ScoreRecord(score));
        }
    if (target == nullptr)
    {
        void* arguments[] = {array};
        CallPlatformMethod("ScoreLoaderCallbackWrapper", arguments, 1);
        return;
    }
    target->loading = false;
    MonoObject* board = mono_gchandle_get_target(target->handle);
    if (failed || board == nullptr)
    {
        QueuePlatformCallback("LeaderboardCallbackWrapper", 0);
        return;
    }
    MonoClass* klass = mono_object_get_class(board);
    void* scoresArguments[] = {array};
    Invoke(klass, board, "SetScores", scoresArguments, 1);
    if (result.hasLocalPlayerScore)
    {
        Record local = ScoreRecord(result.localPlayerScore);
        void* localArguments[] = {local.Unboxed()};
        Invoke(klass, board, "SetLocalScore", localArguments, 1);
    }
    else
        ConsolePrintf("No local player score found\n");
    uint32_t maxRange = static_cast<uint32_t>(result.maxRange);
    void* rangeArguments[] = {&maxRange};
    Invoke(klass, board, "SetMaxRange", rangeArguments, 1);
    void* titleArguments[] = {NewManagedStringFromStdString(result.title)};
    Invoke(klass, board, "SetTitle", titleArguments, 1);
    QueuePlatformCallback("LeaderboardCallbackWrapper", 1);
}

MonoClassField* LeaderboardField(MonoObject* self)
{
    return self != nullptr ? mono_class_get_field_from_name(mono_object_get_class(self), "m_InternalLeaderboard") : nullptr;
}

NativeLeaderboardRef* GetLeaderboardRecord(MonoObject* self)
{
    MonoClassField* field = LeaderboardField(self);
    NativeLeaderboardRef* record = nullptr;
    if (field != nullptr)
        mono_field_get_value(self, field, &record);
    return record;
}

void SetLeaderboardRecord(MonoObject* self, NativeLeaderboardRef* record)
{
    if (MonoClassField* field = LeaderboardField(self))
        mono_field_set_value(self, field, &record);
}

void LoadLeaderboard(MonoObject* self, const GameCenterScoreQuery& query)
{
    // A second load of the same object replaces its record.
    GcLeaderboardDispose(self);
    NativeLeaderboardRef* record = new NativeLeaderboardRef(std::make_shared<NativeLeaderboard>(self));
    SetLeaderboardRecord(self, record);
    NativeLeaderboardRef target = *record;
    target->loading = true;
    Service().LoadScores(query, [target](const GameCenterScoreResult& result, const std::string& error) { DeliverScores(target, result, error); });
}

std::vector<std::string> StringsFromManagedArray(MonoArray* array)
{
    std::vector<std::string> result;
    const int count = ManagedArrayLengthOrZero(array);
    for (int i = 0; i < count; ++i)
        result.push_back(ManagedStringToStdString(*ManagedArrayElement<MonoString*>(array, i)));
    return result;
}
} // namespace

void GameCenterPlatformAuthenticate()
{
    if (!GameCenterPlatformInstance().available)
    {
        CallPlatformMethodWithInt("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (Service().IsAuthenticated())
    {
        CallPlatformMethodWithInt("AuthenticateCallbackWrapper", 1);
        return;
    }
    Service().Authenticate([](const std::string& error) {
        if (!error.empty())
        {
            ConsolePrintf("Failed to authenticate local user %s\n", error.c_str());
            QueuePlatformCallback("AuthenticateCallbackWrapper", 0);
            return;
        }
        if (VersionAtLeast("5.0"))
        {
            ConsolePrintf("User authenticated (>iOS5)\n");
            Service().LoadPhoto(Service().GetSettings().playerID, [](const std::string& photoError) {
                {
                    AttachIfNotMainThread attach;
                    StoreLocalUserImage(TextureFromPhotoResult(photoError));
                }
                QueuePlatformCallback("AuthenticateCallbackWrapper", 1);
            });
        }
        else
        {
            ConsolePrintf("User authenticated\n");
            {
                AttachIfNotMainThread attach;
                StoreLocalUserImage(CreatePlaceholderUserImage());
            }
            QueuePlatformCallback("AuthenticateCallbackWrapper", 1);
        }
    });
}

bool GameCenterPlatformAuthenticated() { return Authenticated(); }

MonoString* GameCenterPlatformUserName()
{
    return NewManagedStringFromStdString(GameCenterPlatformInstance().available ? Service().GetSettings().alias : std::string());
}

MonoString* GameCenterPlatformUserID()
{
    return NewManagedStringFromStdString(GameCenterPlatformInstance().available ? Service().GetSettings().playerID : std::string());
}

bool GameCenterPlatformUnderage() { return GameCenterPlatformInstance().available && Service().GetSettings().underage; }

MonoObject* GameCenterPlatformUserImage()
{
    GameCenterPlatformState& state = GameCenterPlatformInstance();
    const bool authenticated = Authenticated();
    {
        std::lock_guard<std::mutex> lock(gStateMutex);
        if (authenticated && state.localUserImage != 0)
            return mono_gchandle_get_target(state.localUserImage);
    }
    MonoObject* image = CreatePlaceholderUserImage();
    StoreLocalUserImage(image);
    return image;
}

void GameCenterPlatformLoadFriends()
{
    if (!Authenticated())
    {
        ConsolePrintf("Must authenticate first\n");
        CallPlatformMethodWithInt("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    Service().LoadFriendIDs([](const std::vector<std::string>& ids, const std::string&) { LoadUsers(&ids, 1); });
}

void GameCenterPlatformLoadUsers(MonoArray* userIDs)
{
    const std::vector<std::string> ids = StringsFromManagedArray(userIDs);
    LoadUsers(userIDs != nullptr ? &ids : nullptr, 0);
}

void GameCenterPlatformLoadAchievementDescriptions()
{
    GameCenterPlatformInstance();
    Service().LoadAchievementDescriptions([](const std::vector<GameCenterAchievementDescription>& descriptions, const std::string& error) {
        if (!error.empty())
        {
            ConsolePrintf("Failed to load achievement descriptions %s\n", error.c_str());
            QueuePlatformCallback("ClearAchievementDescriptions", 0);
            QueuePlatformCallbackNoArgument("TriggerAchievementDescriptionCallback");
            return;
        }
        const int count = static_cast<int>(descriptions.size());
        if (count == 0)
        {
            CallPlatformMethodWithInt("ClearAchievementDescriptions", 0);
            ConsolePrintf("Achievement description loading was successful but none were returned\n");
            QueuePlatformCallbackNoArgument("TriggerAchievementDescriptionCallback");
            return;
        }
        CallPlatformMethodWithInt("ClearAchievementDescriptions", count);
        {
            AttachIfNotMainThread attach;
            for (int32_t i = 0; i < count; ++i)
            {
                const GameCenterAchievementDescription& d = descriptions[i];
                Record record("GcAchievementDescriptionData");
                record.SetString("m_Identifier", &d.identifier)
                    .SetString("m_Title", &d.title)
                    .Set<MonoObject*>("m_Image", nullptr)
                    .SetString("m_AchievedDescription", &d.achievedDescription)
                    .SetString("m_UnachievedDescription", &d.unachievedDescription)
                    .Set<int32_t>("m_Hidden", d.hidden ? 1 : 0)
                    .Set<int32_t>("m_Points", d.maximumPoints);
                if (!record.Valid())
                    continue;
                void* arguments[] = {record.Unboxed(), &i};
                CallPlatformMethod("SetAchievementDescription", arguments, 2);
            }
        }
        // The local service keeps no achievement images: each image load fails, and the last one
        // finishes the request.
        for (int i = 0; i < count; ++i)
            ConsolePrintf("Failed to load achievement image nr %d\n", i);
        QueuePlatformCallbackNoArgument("TriggerAchievementDescriptionCallback");
    });
}

void GameCenterPlatformLoadAchievements()
{
    GameCenterPlatformInstance();
    Service().LoadAchievements([](const std::vector<GameCenterAchievement>& achievements, const std::string& error) {
        AttachIfNotMainThread attach;
        if (!error.empty())
        {
            ConsolePrintf("Failed to load achievements %s\n", error.c_str());
            void* arguments[] = {NewRecordArray("GcAchievementData", 0)};
            CallPlatformMethod("AchievementCallbackWrapper", arguments, 1);
            return;
        }
        const int count = static_cast<int>(achievements.size());
        MonoArray* array = NewRecordArray("GcAchievementData", count);
        ConsolePrintf("Achievements loaded %d\n", count);
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            gCache = std::make_unique<std::map<std::string, GameCenterAchievement>>();
            for (int i = 0; i < count && array != nullptr; ++i)
            {
                const GameCenterAchievement& a = achievements[i];
                ConsolePrintf("Nr %d: %s - %d - %lld\n", i, a.identifier.c_str(), a.IsCompleted() ? 1 : 0,
                              static_cast<long long>(a.lastReportedDate));
                (*gCache)[a.identifier] = a;
                Record record("GcAchievementData");
                record.SetString("m_Identifier", &a.identifier)
                    .Set<double>("m_PercentCompleted", a.percentComplete)
                    .Set<int32_t>("m_Completed", a.IsCompleted() ? 1 : 0)
                    .Set<int32_t>("m_Hidden", a.hidden ? 1 : 0)
                    .Set<int32_t>("m_LastReportedDate", static_cast<int32_t>(a.lastReportedDate));
                StoreRecord(array, i, record);
            }
        }
        void* arguments[] = {array};
        CallPlatformMethod("AchievementCallbackWrapper", arguments, 1);
    });
}

void GameCenterPlatformReportProgress(MonoString* identifier, double percent)
{
    const std::string id = ManagedStringToStdString(identifier);
    bool haveCache;
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        haveCache = gCache != nullptr;
    }
    if (haveCache)
    {
        ReportProgressWithCache(id, percent);
        return;
    }
    Service().LoadAchievements([id, percent](const std::vector<GameCenterAchievement>& achievements, const std::string& error) {
        if (!error.empty())
        {
            // Answered, so that a script waiting for the report is not left waiting forever.
            ConsolePrintf("Failed to populate achievement cache\n");
            QueuePlatformCallback("ProgressCallbackWrapper", 0);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(gCacheMutex);
            if (gCache == nullptr)
            {
                gCache = std::make_unique<std::map<std::string, GameCenterAchievement>>();
                for (const GameCenterAchievement& a : achievements)
                {
                    ConsolePrintf("Adding to cache %s - %f\n", a.identifier.c_str(), a.percentComplete);
                    (*gCache)[a.identifier] = a;
                }
            }
        }
        ReportProgressWithCache(id, percent);
    });
}

void GameCenterPlatformResetAllAchievements()
{
    Service().ResetAchievements(
        [](const std::string& error) { QueuePlatformCallback("TriggerResetAchievementCallback", error.empty() ? 1 : 0); });
}

void GameCenterPlatformShowDefaultAchievementBanner(bool value) { gBannerFlag = value; }

void GameCenterPlatformReportScore(int64_t score, MonoString* category)
{
    Service().ReportScore(ManagedStringToStdString(category), score,
                          [](const std::string& error) { QueuePlatformCallback("ScoreCallbackWrapper", error.empty() ? 1 : 0); });
}

void GameCenterPlatformLoadScores(MonoString* category)
{
    GameCenterPlatformInstance();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.timeScope = 2;
    query.rangeLocation = 1;
    query.rangeLength = 1;
    Service().LoadScores(query, [](const GameCenterScoreResult& result, const std::string& error) { DeliverScores(nullptr, result, error); });
}

void GameCenterPlatformShowAchievementsUI()
{
    gLastScreen.screen = "achievements";
    gLastScreen.category.clear();
    gLastScreen.timeScope = 0;
    ++gLastScreen.count;
}

void GameCenterPlatformShowLeaderboardUI()
{
    gLastScreen.screen = "leaderboard";
    gLastScreen.category.clear();
    gLastScreen.timeScope = 2;
    ++gLastScreen.count;
}

void GameCenterPlatformShowSpecificLeaderboardUI(MonoString* category, int timeScope)
{
    gLastScreen.screen = "leaderboard";
    gLastScreen.category = ManagedStringToStdString(category);
    gLastScreen.timeScope = gLastScreen.category.empty() ? 2 : timeScope;
    ++gLastScreen.count;
}

void GcLeaderboardLoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope, int timeScope)
{
    if (self == nullptr)
        return;
    GameCenterPlatformInstance();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.rangeLocation = from;
    query.rangeLength = count;
    query.playerScope = playerScope;
    query.timeScope = timeScope;
    LoadLeaderboard(self, query);
}

void GcLeaderboardLoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope, MonoArray* userIDs)
{
    if (self == nullptr)
        return;
    GameCenterPlatformInstance();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.rangeLocation = 1;
    query.rangeLength = 10;
    query.playerIDs = StringsFromManagedArray(userIDs);
    LoadLeaderboard(self, query);
}

bool GcLeaderboardLoading(MonoObject* self)
{
    NativeLeaderboardRef* record = GetLeaderboardRecord(self);
    return record != nullptr && (*record)->loading;
}

void GcLeaderboardDispose(MonoObject* self)
{
    NativeLeaderboardRef* record = GetLeaderboardRecord(self);
    if (record == nullptr)
        return;
    SetLeaderboardRecord(self, nullptr);
    // The finaliser's thread hands the record to the main thread.
    if (CurrentThread::IsMainThread())
        delete record;
    else
        PlatformRunLoop::Main().PostSourceFromAnyThread([record] { delete record; });
}

void GameCenterCallbackPump()
{
    GameCenterCallbackQueue::Get().DeliverOne([](const GameCenterCallbackQueue::Entry& entry) {
        if (entry.argument == GameCenterCallbackQueue::kNoArgument)
            CallPlatformMethod(entry.method, nullptr, 0);
        else
        {
            int32_t value = entry.argument;
            void* arguments[] = {&value};
            CallPlatformMethod(entry.method, arguments, 1);
        }
    });
}

const GameCenterScreenRequest& GetLastGameCenterScreenRequest() { return gLastScreen; }

void SetGameCenterServiceForTests(PlatformGameCenter* service) { gServiceForTests = service; }

void ResetGameCenterPlatformState()
{
    {
        std::lock_guard<std::mutex> lock(gStateMutex);
        if (gState != nullptr && gState->localUserImage != 0)
            mono_gchandle_free(gState->localUserImage);
        delete gState;
        gState = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(gCacheMutex);
        gCache.reset();
    }
    gBannerFlag = false;
    gLastScreen = GameCenterScreenRequest();
    GameCenterCallbackQueue::Get().Clear();
}

namespace
{
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate", VEZER_ICALL(GameCenterPlatformAuthenticate)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated", VEZER_ICALL(GameCenterPlatformAuthenticated)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName", VEZER_ICALL(GameCenterPlatformUserName)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID", VEZER_ICALL(GameCenterPlatformUserID)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage", VEZER_ICALL(GameCenterPlatformUnderage)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage", VEZER_ICALL(GameCenterPlatformUserImage)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends", VEZER_ICALL(GameCenterPlatformLoadFriends)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers", VEZER_ICALL(GameCenterPlatformLoadUsers)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions", VEZER_ICALL(GameCenterPlatformLoadAchievementDescriptions)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements", VEZER_ICALL(GameCenterPlatformLoadAchievements)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress", VEZER_ICALL(GameCenterPlatformReportProgress)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements", VEZER_ICALL(GameCenterPlatformResetAllAchievements)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner", VEZER_ICALL(GameCenterPlatformShowDefaultAchievementBanner)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore", VEZER_ICALL(GameCenterPlatformReportScore)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores", VEZER_ICALL(GameCenterPlatformLoadScores)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI", VEZER_ICALL(GameCenterPlatformShowAchievementsUI)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI", VEZER_ICALL(GameCenterPlatformShowLeaderboardUI)},
    {"VezerEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI", VEZER_ICALL(GameCenterPlatformShowSpecificLeaderboardUI)},

    // VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores", VEZER_ICALL(GcLeaderboardLoadScores)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers", VEZER_ICALL(GcLeaderboardLoadScoresWithUsers)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading", VEZER_ICALL(GcLeaderboardLoading)},
    {"VezerEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose", VEZER_ICALL(GcLeaderboardDispose)},
};
} // namespace

const InternalCallTable kGameCenterInternalCalls = kInternalCalls;
