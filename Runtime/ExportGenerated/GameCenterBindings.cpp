/*
 * Carries Game Center requests from scripts to the platform's service and brings the results back
 * as managed records. An exported function starts a request, and its completion, which may run on
 * a thread of the service, attaches that thread, fills managed structs and passes them to script
 * methods by name. Status results instead go into a queue as a method name and an int, and
 * GameCenterCallbackPump delivers them one per call. The shared managed state, a domain and an
 * image handle, is guarded by one mutex, and each GcLeaderboard keeps a pointer to its own record
 * in a managed field. Available() has to run before a completion attaches its thread, because it
 * notes the domain to attach to.
 */
#include "Runtime/ExportGenerated/GameCenterBindings.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/GameCenterCallbackQueue.h"
#include "Platform/GameCenterPlatformState.h"
#include "Platform/PlatformGameCenter.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/ExportGenerated/Texture2DBindings.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/BoxedManagedStruct.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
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
    // With false for resurrection tracking the handle reads null as soon as the owner is found
    // unreachable, even if its finalizer has yet to run.
    explicit NativeLeaderboard(MonoObject* owner) : handle(mono_gchandle_new_weakref(owner, false)) {}
    // Runs when the last reference goes, either the one the managed object points to or the one a
    // completion holds.
    ~NativeLeaderboard() { mono_gchandle_free(handle); }
    uint32_t handle;
    // Atomic because the loading side sets it, a completion on another thread clears it and
    // GcLeaderboardLoading polls it without a lock.
    std::atomic<bool> loading{false};
};
// The managed field can hold only a plain pointer, so it points to one of these references
// allocated on the heap; deleting that gives up the object's share, not necessarily the record.
typedef std::shared_ptr<NativeLeaderboard> NativeLeaderboardRef;

// The managed side of the platform's state: the domain the service's threads attach to (the one
// of the first request) and the local player's image.
struct ManagedGameCenterState
{
    MonoDomain* domain = nullptr;
    // Being strong, the handle keeps the texture from being collected until StoreLocalUserImage
    // replaces it or a reset frees it.
    uint32_t localUserImage = 0; // strong handle of the managed texture, 0 for none
};
// Read and written only while gManagedMutex is held.
ManagedGameCenterState gManaged;
std::mutex gManagedMutex;

GameCenterPlatformState& State() { return GameCenterPlatformState::Get(); }
PlatformGameCenter& Service() { return State().Service(); }
bool VersionAtLeast(const char* version) { return GameCenterPlatformState::SystemVersionAtLeast(version); }

// Every request starts here: the domain is noted and availability settled.
bool Available()
{
    {
        // The inner scope releases the mutex before the platform state is asked, so no lock is
        // held during that call.
        std::lock_guard<std::mutex> lock(gManagedMutex);
        // The first non-null domain stays until ResetGameCenterPlatformState; a null result leaves
        // the field open for the next caller to fill.
        if (gManaged.domain == nullptr)
            gManaged.domain = mono_domain_get();
    }
    return State().IsAvailable();
}

// The service is asked only once availability is settled; an unavailable service counts as not
// authenticated.
bool Authenticated() { return Available() && Service().IsAuthenticated(); }

MonoDomain* ServiceDomain()
{
    std::lock_guard<std::mutex> lock(gManagedMutex);
    return gManaged.domain;
}

// Attaches a thread other than the main thread to the runtime for the scope.
class AttachIfNotMainThread
{
public:
    // The decision is taken once and remembered, so the destructor detaches exactly when the
    // constructor attached. Declare the guard before the first managed object or Mono call in a
    // scope.
    AttachIfNotMainThread() : m_Attached(!CurrentThread::IsMainThread())
    {
        if (m_Attached)
        {
            // Called for its side effect of noting the domain; the answer does not matter here. If
            // no domain is known even then, the root domain is used.
            Available();
            MonoDomain* domain = ServiceDomain();
            AttachScriptingThread(domain != nullptr ? domain : mono_get_root_domain());
        }
    }
    ~AttachIfNotMainThread()
    {
        if (m_Attached)
            DetachScriptingThread();
    }

private:
    bool m_Attached;
};

// Null when there is no scripting manager. RecordClass then returns null too, and a PlatformCall
// made from it only logs an error.
MonoClass* PlatformClass()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? manager->GetWellKnownClasses().gameCenterPlatform : nullptr;
}

// Looks in the assembly image that holds the platform class, so the record structs must live in
// that same assembly and in kNamespace.
MonoClass* RecordClass(const char* name)
{
    MonoClass* platform = PlatformClass();
    return platform != nullptr ? mono_class_from_name(mono_class_get_image(platform), kNamespace, name) : nullptr;
}

// The script method of that name and parameter count (of the target's class for a target), ready
// for its arguments; found without the method registry, as completions call from the service's
// thread.
class PlatformCall
{
public:
    // The match is by name and parameter count, not by parameter types, so the caller must add
    // arguments of the right kinds. A null class or an unknown method leaves the invocation
    // without a method, which Invoke checks.
    PlatformCall(MonoClass* klass, MonoObject* target, const char* name, int parameterCount)
        : m_Name(name), m_Invocation(klass != nullptr ? mono_class_get_method_from_name(klass, name, parameterCount) : nullptr)
    {
        m_Invocation.SetObject(target);
    }
    // Returns the call itself for chaining. Arguments go in parameter order: .Value(record).Int(i)
    // fills the first parameter with the struct and the second with the index.
    PlatformCall& Int(int32_t value)
    {
        m_Invocation.AddInt(value);
        return *this;
    }
    PlatformCall& Object(MonoObject* object)
    {
        m_Invocation.AddObject(object);
        return *this;
    }
    PlatformCall& Array(MonoArray* array)
    {
        m_Invocation.AddArray(array);
        return *this;
    }
    // Takes the address of a value type's data. The callers here pass addresses inside locals that
    // live until Invoke has returned.
    PlatformCall& Value(void* data)
    {
        m_Invocation.AddValue(data);
        return *this;
    }
    // An exception is logged.
    void Invoke()
    {
        // A method that cannot be found costs one logged error and the callback; the caller is not
        // told.
        if (m_Invocation.GetMethod() == nullptr)
        {
            ErrorString((std::string("Game Center: the script method '") + m_Name + "' is missing").c_str());
            return;
        }
        m_Invocation.InvokeDiscardingException();
    }

private:
    // Only the pointer is kept, so the name must outlive the call object, which callers use within
    // a single expression.
    const char* m_Name;
    ScriptingInvocation m_Invocation;
};

// No target object is given, so the named method has to be static.
PlatformCall CallPlatformMethod(const char* name, int parameterCount) { return PlatformCall(PlatformClass(), nullptr, name, parameterCount); }

// Runs the script method at once on the calling thread, attaching that thread if needed, and
// returns after it. QueuePlatformCallback leaves the call to the pump instead.
void CallPlatformMethodWithInt(const char* name, int32_t value)
{
    AttachIfNotMainThread attach;
    CallPlatformMethod(name, 1).Int(value).Invoke();
}

// No managed code runs here, so completions may call this outside an attached scope. The value
// must differ from GameCenterCallbackQueue::kNoArgument, which the pump takes to mean a method
// without parameters; the callers in this file pass 0 or 1.
void QueuePlatformCallback(const char* name, int32_t value) { GameCenterCallbackQueue::Get().Queue(name, value); }
void QueuePlatformCallbackNoArgument(const char* name) { GameCenterCallbackQueue::Get().QueueNoArgument(name); }

BoxedManagedStruct Record(const char* className) { return BoxedManagedStruct(RecordClass(className)); }

// A count of 0 gives an empty array, while null means that the record class was not found. Callers
// rely on the difference.
MonoArray* NewRecordArray(const char* className, int count)
{
    MonoClass* klass = RecordClass(className);
    return klass != nullptr ? NewManagedArray(klass, count) : nullptr;
}

// The 64-bit score travels as two 32-bit halves. A score of 4294967301 is 0x100000005 and gives
// low 5 and high 1; 3000000000 gives low -1294967296 and high 0, so whoever joins the halves must
// read the low one as unsigned. The date is narrowed to 32 bits.
BoxedManagedStruct ScoreRecord(const GameCenterScore& score)
{
    BoxedManagedStruct record = Record("GcScoreData");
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
    // The error text is only logged; the returned image is the placeholder whatever the text says.
    ConsolePrintf("Failed to download image: %s\n", error.c_str());
    ConsolePrintf("The user probably does not have a profile photo set up\n");
    return CreatePlaceholderUserImage();
}

// Takes over as the one place that sets the image: the old handle is freed first, and a null image
// leaves none stored.
void StoreLocalUserImage(MonoObject* image)
{
    // Comes before the lock, because Available takes the same mutex and std::mutex cannot be
    // locked twice by one thread.
    Available();
    std::lock_guard<std::mutex> lock(gManagedMutex);
    if (gManaged.localUserImage != 0)
        mono_gchandle_free(gManaged.localUserImage);
    gManaged.localUserImage = image != nullptr ? mono_gchandle_new(image, false) : 0;
}

// Condition 1 stands for a friends request, any other value for a plain user list. The friends
// method takes an int and the users method takes nothing. LoadUsers also ends here after an error,
// so the 1 reports that the request finished, not that friends were found.
void TriggerUsersCallback(int condition)
{
    if (condition == 1)
        QueuePlatformCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueuePlatformCallbackNoArgument("TriggerUsersCallbackWrapper");
}

// Hands over the list in two stages. The records go first, each at its index, and the finishing
// callback waits for the photos when the system loads them. Before 5.0 each record carries a
// placeholder image from the start; from 5.0 on the image is null until its photo request ends.
void ProcessUsers(const std::vector<GameCenterPlayer>& players, int condition)
{
    const int count = static_cast<int>(players.size());
    const bool photos = VersionAtLeast("5.0");
    {
        AttachIfNotMainThread attach;
        // The clearing call carries the new count and has to precede the indexed calls below.
        CallPlatformMethod(condition == 1 ? "ClearFriends" : "ClearUsers", 1).Int(count).Invoke();
        for (int32_t i = 0; i < count; ++i)
        {
            BoxedManagedStruct record = Record("GcUserProfileData");
            // An empty alias or ID is passed as a null pointer, not as an empty string.
            record.SetString("userName", players[i].alias.empty() ? nullptr : &players[i].alias)
                .SetString("userID", players[i].playerID.empty() ? nullptr : &players[i].playerID)
                .Set<int32_t>("isFriend", players[i].isFriend ? 1 : 0)
                .Set<MonoObject*>("image", photos ? nullptr : CreatePlaceholderUserImage());
            // A record that could not be built is skipped, but the index still advances, so later
            // users and their photos keep their places.
            if (!record.Valid())
                continue;
            CallPlatformMethod(condition == 1 ? "SetFriends" : "SetUser", 2).Value(record.Unboxed()).Int(i).Invoke();
        }
    }
    // With no users there would be no photo completion to send the callback, and with placeholders
    // there is nothing to wait for, so the request ends here.
    if (count == 0 || !photos)
    {
        TriggerUsersCallback(condition);
        return;
    }
    // Each request counts its own finished photos.
    auto finished = std::make_shared<std::atomic<int>>(0);
    // Index, count and condition are captured by value, and the counter is shared, because
    // completions may run after this function has returned and the caller's player list has gone.
    for (int32_t i = 0; i < count; ++i)
        Service().LoadPhoto(players[i].playerID, [i, count, condition, finished](const std::string& error) {
            {
                AttachIfNotMainThread attach;
                MonoObject* image = TextureFromPhotoResult(error);
                CallPlatformMethod(condition == 1 ? "SetFriendImage" : "SetUserImage", 2).Object(image).Int(i).Invoke();
            }
            // The increment comes after the image is delivered and yields the new value, so
            // exactly one completion sees the total. With 3 users the completions get 1, 2 and 3,
            // and the one that gets 3 sends the callback, whichever user it belongs to.
            if (++*finished == count)
                TriggerUsersCallback(condition);
        });
}

// A null list asks the service for nothing and only sends the finishing callback; an empty list is
// still sent as a request. The IDs are not captured by the completion.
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

// The cache takes the value first. If it refuses, the script gets 0 and the service is not
// contacted; otherwise the answer depends on the service's error text.
void ReportProgressWithCache(const std::string& identifier, double percent)
{
    if (!State().UpdateAchievementCache(identifier, percent))
    {
        QueuePlatformCallback("ProgressCallbackWrapper", 0);
        return;
    }
    ReportAchievement(identifier, percent);
}

// Fills a GcLeaderboard (or, without one, the score loader) from a finished load.
void DeliverScores(const NativeLeaderboardRef& target, const GameCenterScoreResult& result, const std::string& error)
{
    // Covers the whole function, as arrays, records and script calls all need an attached thread.
    AttachIfNotMainThread attach;
    const bool failed = !error.empty();
    // A failed load still makes an array, of length 0, so the score loader receives an empty array
    // and not null.
    MonoArray* array = NewRecordArray("GcScoreData", failed ? 0 : static_cast<int>(result.scores.size()));
    if (failed)
        ConsolePrintf("Failed to load scores %s\n", error.c_str());
    else if (array != nullptr)
        for (size_t i = 0; i < result.scores.size(); ++i)
        {
            const GameCenterScore& score = result.scores[i];
            ConsolePrintf("Nr %d: %s - %s - %lld\n", static_cast<int>(i), score.playerID.c_str(), score.formattedValue.c_str(),
                          static_cast<long long>(score.date));
            StoreBoxedManagedStruct(array, static_cast<int>(i), ScoreRecord(score));
        }
    // GameCenterPlatformLoadScores passes no record. Its result is the array itself, handed over
    // directly because a queued callback can carry only an int.
    if (target == nullptr)
    {
        CallPlatformMethod("ScoreLoaderCallbackWrapper", 1).Array(array).Invoke();
        return;
    }
    // Cleared on success and failure alike, and before the object is filled. The queued
    // LeaderboardCallbackWrapper, not this flag, tells scripts that the scores are in place.
    target->loading = false;
    MonoObject* board = mono_gchandle_get_target(target->handle);
    // The weak handle gives null when the script object was collected during the load; the scores
    // are then dropped and reported as 0, like a failure.
    if (failed || board == nullptr)
    {
        QueuePlatformCallback("LeaderboardCallbackWrapper", 0);
        return;
    }
    MonoClass* klass = mono_object_get_class(board);
    PlatformCall(klass, board, "SetScores", 1).Array(array).Invoke();
    if (result.hasLocalPlayerScore)
    {
        // Kept in a local because the call receives a pointer into it.
        BoxedManagedStruct local = ScoreRecord(result.localPlayerScore);
        PlatformCall(klass, board, "SetLocalScore", 1).Value(local.Unboxed()).Invoke();
    }
    else
        ConsolePrintf("No local player score found\n");
    // Copied into a 32-bit unsigned local, since the script parameter is passed by address.
    uint32_t maxRange = static_cast<uint32_t>(result.maxRange);
    PlatformCall(klass, board, "SetMaxRange", 1).Value(&maxRange).Invoke();
    PlatformCall(klass, board, "SetTitle", 1).Object(reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(result.title))).Invoke();
    // Queued last, so that scores, title and range have been set by the time the script hears of
    // success.
    QueuePlatformCallback("LeaderboardCallbackWrapper", 1);
}

// Looks the field up on the object's own class. Null for a null object, which lets the two
// functions below accept one without a check of their own.
MonoClassField* LeaderboardField(MonoObject* self)
{
    return self != nullptr ? mono_class_get_field_from_name(mono_object_get_class(self), "m_InternalLeaderboard") : nullptr;
}

// Null when no load has been started or the record was disposed of.
NativeLeaderboardRef* GetLeaderboardRecord(MonoObject* self)
{
    MonoClassField* field = LeaderboardField(self);
    NativeLeaderboardRef* record = nullptr;
    if (field != nullptr)
        mono_field_get_value(self, field, &record);
    return record;
}

// The field holds a plain pointer value, so Mono is given the address of the variable that
// contains it. Passing a null record clears the field; freeing the old one is the caller's task.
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
    // The completion gets its own reference, so Dispose may delete the object's reference while
    // the load is running. A completion from a replaced load clears the flag of its own record,
    // not of the new one.
    NativeLeaderboardRef target = *record;
    // Set before the request starts. A completion may finish before LoadScores returns, and
    // setting the flag afterwards would leave it true for good.
    target->loading = true;
    Service().LoadScores(query, [target](const GameCenterScoreResult& result, const std::string& error) { DeliverScores(target, result, error); });
}

} // namespace

// Reports the result through AuthenticateCallbackWrapper: directly, before returning, if the
// service is unavailable or the player is already signed in, otherwise through the queue once the
// service has answered and an image is stored.
void GameCenterPlatformAuthenticate()
{
    if (!Available())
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
            // Success is reported only after the photo request ends, so a script that asks for the
            // user image in its callback finds one stored.
            Service().LoadPhoto(Service().GetSettings().playerID, [](const std::string& photoError) {
                {
                    // The scope ends before the callback is queued; only creating and storing the
                    // image needs the attached thread.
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

// Reads as an empty name when the service is unavailable. The user ID below follows the same rule.
MonoString* GameCenterPlatformUserName()
{
    return NewManagedStringFromStdString(Available() ? Service().GetSettings().alias : std::string());
}

MonoString* GameCenterPlatformUserID()
{
    return NewManagedStringFromStdString(Available() ? Service().GetSettings().playerID : std::string());
}

bool GameCenterPlatformUnderage() { return Available() && Service().GetSettings().underage; }

// Returns the stored image for an authenticated player. In the other cases each call makes a new
// placeholder, which also replaces the stored image.
MonoObject* GameCenterPlatformUserImage()
{
    const bool authenticated = Authenticated();
    {
        // The lock must be released before StoreLocalUserImage below, which takes the same mutex.
        std::lock_guard<std::mutex> lock(gManagedMutex);
        if (authenticated && gManaged.localUserImage != 0)
            return mono_gchandle_get_target(gManaged.localUserImage);
    }
    MonoObject* image = CreatePlaceholderUserImage();
    StoreLocalUserImage(image);
    return image;
}

// Works in two requests: the friend IDs first, then the players behind them through LoadUsers with
// condition 1. Without authentication the script is answered 0 before this returns.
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
    const std::vector<std::string> ids = ManagedArrayToStringVector(userIDs);
    // Keeps a null array apart from an empty one, since both could look alike once turned into a
    // vector: null only sends the callback, empty still reaches the service.
    LoadUsers(userIDs != nullptr ? &ids : nullptr, 0);
}

void GameCenterPlatformLoadAchievementDescriptions()
{
    // The result is not used; the call notes the domain while still on the script's thread, for
    // the completion to attach to.
    Available();
    Service().LoadAchievementDescriptions([](const std::vector<GameCenterAchievementDescription>& descriptions, const std::string& error) {
        if (!error.empty())
        {
            ConsolePrintf("Failed to load achievement descriptions %s\n", error.c_str());
            // Both go through the queue, the clearing entry first, so that the list is emptied
            // before the script is told that the load ended.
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
        // Stands outside the scope below because it attaches the thread by itself.
        CallPlatformMethodWithInt("ClearAchievementDescriptions", count);
        {
            AttachIfNotMainThread attach;
            for (int32_t i = 0; i < count; ++i)
            {
                const GameCenterAchievementDescription& d = descriptions[i];
                BoxedManagedStruct record = Record("GcAchievementDescriptionData");
                record.SetString("m_Identifier", &d.identifier)
                    .SetString("m_Title", &d.title)
                    .Set<MonoObject*>("m_Image", nullptr)
                    .SetString("m_AchievedDescription", &d.achievedDescription)
                    .SetString("m_UnachievedDescription", &d.unachievedDescription)
                    .Set<int32_t>("m_Hidden", d.hidden ? 1 : 0)
                    .Set<int32_t>("m_Points", d.maximumPoints);
                // Skipping leaves this index unset while the following descriptions keep theirs.
                if (!record.Valid())
                    continue;
                CallPlatformMethod("SetAchievementDescription", 2).Value(record.Unboxed()).Int(i).Invoke();
            }
        }
        // The local service keeps no achievement images: each image load fails, and the last one
        // finishes the request.
        for (int i = 0; i < count; ++i)
            ConsolePrintf("Failed to load achievement image nr %d\n", i);
        // Queued after every description has been handed over, so the script does not see a
        // half-filled list.
        QueuePlatformCallbackNoArgument("TriggerAchievementDescriptionCallback");
    });
}

void GameCenterPlatformLoadAchievements()
{
    Available();
    Service().LoadAchievements([](const std::vector<GameCenterAchievement>& achievements, const std::string& error) {
        // Spans the whole completion, including the failure branch, which also creates a managed
        // array.
        AttachIfNotMainThread attach;
        if (!error.empty())
        {
            ConsolePrintf("Failed to load achievements %s\n", error.c_str());
            CallPlatformMethod("AchievementCallbackWrapper", 1).Array(NewRecordArray("GcAchievementData", 0)).Invoke();
            return;
        }
        const int count = static_cast<int>(achievements.size());
        MonoArray* array = NewRecordArray("GcAchievementData", count);
        ConsolePrintf("Achievements loaded %d\n", count);
        // The cache takes the loaded list, from which later progress reports start. If the record
        // class is missing the cache is emptied instead, and the callback gets a null array.
        State().ReplaceAchievementCache(array != nullptr ? achievements : std::vector<GameCenterAchievement>());
        {
            for (int i = 0; i < count && array != nullptr; ++i)
            {
                const GameCenterAchievement& a = achievements[i];
                ConsolePrintf("Nr %d: %s - %d - %lld\n", i, a.identifier.c_str(), a.IsCompleted() ? 1 : 0,
                              static_cast<long long>(a.lastReportedDate));
                BoxedManagedStruct record = Record("GcAchievementData");
                record.SetString("m_Identifier", &a.identifier)
                    .Set<double>("m_PercentCompleted", a.percentComplete)
                    .Set<int32_t>("m_Completed", a.IsCompleted() ? 1 : 0)
                    .Set<int32_t>("m_Hidden", a.hidden ? 1 : 0)
                    .Set<int32_t>("m_LastReportedDate", static_cast<int32_t>(a.lastReportedDate));
                StoreBoxedManagedStruct(array, i, record);
            }
        }
        // Called directly, not queued, because the array is the argument and a queue entry holds
        // just an int.
        CallPlatformMethod("AchievementCallbackWrapper", 1).Array(array).Invoke();
    });
}

// Progress is checked against the achievement cache. With a cache the report goes out at once;
// without one the achievements are loaded first and the report continues in the completion.
void GameCenterPlatformReportProgress(MonoString* identifier, double percent)
{
    // Copied into a native string because the completion may run later on another thread, where
    // the managed string could not be relied on.
    const std::string id = ManagedStringToStdString(identifier);
    if (State().HasAchievementCache())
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
        // Two reports made before a cache exists each start a load, so the second completion may
        // find the cache already there.
        State().FillAchievementCacheIfAbsent(achievements);
        ReportProgressWithCache(id, percent);
    });
}

void GameCenterPlatformResetAllAchievements()
{
    Service().ResetAchievements(
        [](const std::string& error) { QueuePlatformCallback("TriggerResetAchievementCallback", error.empty() ? 1 : 0); });
}

void GameCenterPlatformShowDefaultAchievementBanner(bool value) { State().SetShowsDefaultAchievementBanner(value); }

void GameCenterPlatformReportScore(int64_t score, MonoString* category)
{
    Service().ReportScore(ManagedStringToStdString(category), score,
                          [](const std::string& error) { QueuePlatformCallback("ScoreCallbackWrapper", error.empty() ? 1 : 0); });
}

// Asks for a range of length 1. The null target makes DeliverScores send the array to
// ScoreLoaderCallbackWrapper and not to a leaderboard object.
void GameCenterPlatformLoadScores(MonoString* category)
{
    Available();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.timeScope = 2;
    query.rangeLocation = 1;
    query.rangeLength = 1;
    Service().LoadScores(query, [](const GameCenterScoreResult& result, const std::string& error) { DeliverScores(nullptr, result, error); });
}

void GameCenterPlatformShowAchievementsUI()
{
    State().RequestScreen("achievements", std::string(), 0);
}

void GameCenterPlatformShowLeaderboardUI()
{
    State().RequestScreen("leaderboard", std::string(), 2);
}

void GameCenterPlatformShowSpecificLeaderboardUI(MonoString* category, int timeScope)
{
    const std::string name = ManagedStringToStdString(category);
    // Without a category the given time scope is ignored and 2 is used, as in
    // GameCenterPlatformShowLeaderboardUI: an empty name with scope 0 requests 2, while the name
    // "wins" with scope 0 requests 0.
    State().RequestScreen("leaderboard", name, name.empty() ? 2 : timeScope);
}

// A null object is ignored without a callback. The start and count go unchanged into the query's
// range; the outcome arrives through DeliverScores.
void GcLeaderboardLoadScores(MonoObject* self, MonoString* category, int from, int count, int playerScope, int timeScope)
{
    if (self == nullptr)
        return;
    Available();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.rangeLocation = from;
    query.rangeLength = count;
    query.playerScope = playerScope;
    query.timeScope = timeScope;
    LoadLeaderboard(self, query);
}

// The caller chooses the players but not the range, which is fixed at location 1 and length 10.
void GcLeaderboardLoadScoresWithUsers(MonoObject* self, MonoString* category, int timeScope, MonoArray* userIDs)
{
    if (self == nullptr)
        return;
    Available();
    GameCenterScoreQuery query;
    query.category = ManagedStringToStdString(category);
    query.timeScope = timeScope;
    query.playerScope = 0;
    query.rangeLocation = 1;
    query.rangeLength = 10;
    query.playerIDs = ManagedArrayToStringVector(userIDs);
    LoadLeaderboard(self, query);
}

// False for a null object, before the first load and after Dispose, as there is no record to ask.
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
    // The field is cleared before the delete, so a second call, such as a finalizer after an
    // explicit Dispose, finds null and returns, and GcLeaderboardLoading cannot follow a stale
    // pointer.
    SetLeaderboardRecord(self, nullptr);
    // The finaliser's thread hands the record to the main thread.
    if (CurrentThread::IsMainThread())
        delete record;
    else
        PlatformRunLoop::Main().PostSourceFromAnyThread([record] { delete record; });
}

// Each call delivers at most one queued callback, so several waiting results need several calls.
// There is no attach guard here: the calling thread must already be attached to the runtime.
void GameCenterCallbackPump()
{
    GameCenterCallbackQueue::Get().DeliverOne([](const GameCenterCallbackQueue::Entry& entry) {
        // Picks the script method by parameter count, none or one int, to match the way the entry
        // was queued.
        if (entry.argument == GameCenterCallbackQueue::kNoArgument)
            CallPlatformMethod(entry.method, 0).Invoke();
        else
            CallPlatformMethod(entry.method, 1).Int(entry.argument).Invoke();
    });
}

void ResetGameCenterPlatformState()
{
    {
        std::lock_guard<std::mutex> lock(gManagedMutex);
        // The handle is a plain number, so it must be freed before the assignment below overwrites
        // it. That assignment also forgets the domain, and the next Available() notes a new one.
        if (gManaged.localUserImage != 0)
            mono_gchandle_free(gManaged.localUserImage);
        gManaged = ManagedGameCenterState();
    }
    State().Reset();
    // Drops callbacks still waiting, so results of requests made before the reset are not
    // delivered from the queue afterwards.
    GameCenterCallbackQueue::Get().Clear();
}

namespace
{
// Binds each managed method, written as namespace, class and method name, to its native function.
// A name or signature changed on one side must be changed on the other as well.
const InternalCallEntry kGameCenterCallEntries[] = {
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

const InternalCallTable kGameCenterInternalCalls = kGameCenterCallEntries;
