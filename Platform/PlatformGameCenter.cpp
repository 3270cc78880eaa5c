/*
 * Answers Game Center requests from a local JSON store, one at a time on a worker thread. Each
 * public request posts a closure to a queue; Run takes them in order, and each closure checks the
 * sign-in, reads or changes the store, saves any change and calls its completion on the worker
 * thread. After construction only those closures touch the store's contents, so they need no lock;
 * the mutex guards the queue, the busy and stopping flags and the sign-in state. An empty error
 * string means success. Authenticate must have run before the player, achievement and score
 * requests succeed.
 */
#include "Platform/PlatformGameCenter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>

#include "Platform/PlatformFolders.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
const char kStoreFileName[] = "GameCenter.json";
const char kNotAuthenticated[] = "The local player has not been authenticated.";
const int64_t kSecondsPerDay = 86400;

struct StoredScore
{
    // One player's entry on a leaderboard. The date is in seconds since the Unix epoch, as Now()
    // gives it, and belongs to this value rather than to the player's latest attempt.
    std::string playerID;
    int64_t value = 0;
    int64_t date = 0;
};

struct Leaderboard
{
    // The title may be empty, as it is for a board that a reported score created;
    // LoadLeaderboardTitles then shows the category in its place.
    std::string title;
    std::vector<StoredScore> scores; // at most one per player: the best
};

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// The value of `key` when it has the wanted type, else `fallback`: a store edited by hand answers
// what it can.
template <typename T>
T Get(const nlohmann::json& object, const char* key, T fallback)
{
    // Entries of the store's arrays come here unchecked, so a number or string standing where an
    // object belongs must yield the fallback instead of an exception.
    if (!object.is_object())
        return fallback;
    auto found = object.find(key);
    if (found == object.end())
        return fallback;
    // Each wanted type has its own test, because get on a mismatched JSON type throws. A double
    // also accepts whole numbers, so 50 reads as 50.0, while an integer refuses 10.5 and takes the
    // fallback.
    if constexpr (std::is_same_v<T, std::string>)
        return found->is_string() ? found->template get<std::string>() : fallback;
    else if constexpr (std::is_same_v<T, bool>)
        return found->is_boolean() ? found->template get<bool>() : fallback;
    else if constexpr (std::is_floating_point_v<T>)
        return found->is_number() ? found->template get<T>() : fallback;
    else
        return found->is_number_integer() ? found->template get<T>() : fallback;
}
} // namespace

// The service's whole data in memory, with its translation from and to the file's JSON. It has no
// lock of its own: the constructor fills it before the worker starts, and from then on the worker
// alone uses it.
struct PlatformGameCenter::Store
{
    std::map<std::string, std::string> aliases; // player ID -> alias
    std::vector<std::string> friends;
    std::vector<GameCenterAchievementDescription> descriptions;
    std::map<std::string, std::map<std::string, GameCenterAchievement>> achievements; // player ID -> identifier -> progress
    std::map<std::string, Leaderboard> leaderboards;

    // Adds to what the store already holds, so it is meant for a fresh one. Each section is
    // optional, and a section of the wrong type is skipped without harming the others. root must
    // be an object, which Parse has checked.
    void FromJson(const nlohmann::json& root)
    {
        if (auto it = root.find("players"); it != root.end() && it->is_array())
            for (const nlohmann::json& p : *it)
            {
                // The ID is the map key, so an entry without one is dropped. A repeated ID keeps
                // the alias that comes last.
                std::string id = Get<std::string>(p, "playerID", "");
                if (!id.empty())
                    aliases[id] = Get<std::string>(p, "alias", "");
            }
        if (auto it = root.find("friends"); it != root.end() && it->is_array())
            for (const nlohmann::json& f : *it)
                if (f.is_string())
                    friends.push_back(f.get<std::string>());
        if (auto it = root.find("achievementDescriptions"); it != root.end() && it->is_array())
            for (const nlohmann::json& d : *it)
            {
                GameCenterAchievementDescription description;
                description.identifier = Get<std::string>(d, "identifier", "");
                description.title = Get<std::string>(d, "title", "");
                description.achievedDescription = Get<std::string>(d, "achievedDescription", "");
                description.unachievedDescription = Get<std::string>(d, "unachievedDescription", "");
                description.hidden = Get<bool>(d, "hidden", false);
                description.maximumPoints = Get<int>(d, "maximumPoints", 0);
                // Descriptions keep the file's order, and LoadAchievementDescriptions hands them
                // out in that order.
                if (!description.identifier.empty())
                    descriptions.push_back(description);
            }
        if (auto it = root.find("achievements"); it != root.end() && it->is_object())
            for (auto player = it->begin(); player != it->end(); ++player)
            {
                // One player's damaged list is passed over; the other players' lists are still
                // read.
                if (!player->is_array())
                    continue;
                for (const nlohmann::json& a : *player)
                {
                    GameCenterAchievement achievement;
                    achievement.identifier = Get<std::string>(a, "identifier", "");
                    achievement.percentComplete = Get<double>(a, "percentComplete", 0.0);
                    achievement.hidden = Get<bool>(a, "hidden", false);
                    achievement.lastReportedDate = Get<int64_t>(a, "lastReportedDate", 0);
                    // Keyed by identifier, so when one is repeated in a player's list the last
                    // entry wins.
                    if (!achievement.identifier.empty())
                        achievements[player.key()][achievement.identifier] = achievement;
                }
            }
        if (auto it = root.find("leaderboards"); it != root.end() && it->is_object())
            for (auto board = it->begin(); board != it->end(); ++board)
            {
                // The board is made before its contents are looked at, so a category whose value
                // is unusable still exists, with an empty title and no scores.
                Leaderboard& leaderboard = leaderboards[board.key()];
                leaderboard.title = Get<std::string>(*board, "title", "");
                // find on a JSON value that is not an object returns end(), so calling it ahead of
                // the is_object test does no harm.
                if (auto scores = board->find("scores"); board->is_object() && scores != board->end() && scores->is_array())
                    for (const nlohmann::json& s : *scores)
                    {
                        StoredScore score{Get<std::string>(s, "playerID", ""), Get<int64_t>(s, "value", 0), Get<int64_t>(s, "date", 0)};
                        if (score.playerID.empty())
                            continue;
                        // One score per player, as ReportScore keeps it: a repeated player keeps
                        // the better value (the first of equal ones).
                        auto same = std::find_if(leaderboard.scores.begin(), leaderboard.scores.end(),
                                                 [&](const StoredScore& kept) { return kept.playerID == score.playerID; });
                        // Values 10, 30, 30 and 20 for one player leave the first 30 with its own
                        // date, because only a strictly greater value replaces the kept one.
                        if (same == leaderboard.scores.end())
                            leaderboard.scores.push_back(score);
                        else if (score.value > same->value)
                            *same = score;
                    }
            }
    }

    // False when the text is no JSON object; a store edited by hand otherwise keeps what it can.
    bool Parse(const std::string& text)
    {
        // The last argument turns exceptions off: broken text, an empty file included, comes back
        // as a discarded value. Valid JSON with another root, such as [], is refused as well.
        // Either way nothing has been read into the store yet.
        const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
        if (root.is_discarded() || !root.is_object())
            return false;
        FromJson(root);
        return true;
    }

    // The file's text. Texts that are not UTF-8 (a setting, a script's name) are written with
    // U+FFFD in place of their bad bytes rather than failing the save.
    std::string Text() const { return ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"; }

    // The mirror image of FromJson: the key names must stay the same in both, or a saved value
    // would be lost at the next load.
    nlohmann::json ToJson() const
    {
        nlohmann::json root = nlohmann::json::object();
        // The reference stays valid while later sections are added, because the JSON object is a
        // map whose elements do not move. Assigning an array first makes an empty section come out
        // as [] and not as null.
        nlohmann::json& players = root["players"] = nlohmann::json::array();
        for (const auto& [id, alias] : aliases)
            players.push_back({{"playerID", id}, {"alias", alias}});
        root["friends"] = friends;
        nlohmann::json& descriptionList = root["achievementDescriptions"] = nlohmann::json::array();
        for (const GameCenterAchievementDescription& d : descriptions)
            descriptionList.push_back({{"identifier", d.identifier}, {"title", d.title}, {"achievedDescription", d.achievedDescription},
                                       {"unachievedDescription", d.unachievedDescription}, {"hidden", d.hidden},
                                       {"maximumPoints", d.maximumPoints}});
        nlohmann::json& achievementMap = root["achievements"] = nlohmann::json::object();
        for (const auto& [player, list] : achievements)
        {
            // A player without progress is written with an empty list, which FromJson reads back
            // as no entry at all.
            nlohmann::json& entries = achievementMap[player] = nlohmann::json::array();
            for (const auto& [id, a] : list)
                entries.push_back({{"identifier", id}, {"percentComplete", a.percentComplete}, {"hidden", a.hidden},
                                   {"lastReportedDate", a.lastReportedDate}});
        }
        nlohmann::json& boards = root["leaderboards"] = nlohmann::json::object();
        for (const auto& [category, board] : leaderboards)
        {
            // Starts as an array for the same reason as the sections above: a board without scores
            // must still write a list.
            nlohmann::json scores = nlohmann::json::array();
            for (const StoredScore& s : board.scores)
                scores.push_back({{"playerID", s.playerID}, {"value", s.value}, {"date", s.date}});
            boards[category] = {{"title", board.title}, {"scores", scores}};
        }
        return root;
    }
};

// Built on the first call, which the language makes safe for several threads at once. The settings
// and the path are read at that moment, so later changes to their sources do not reach this
// service.
PlatformGameCenter& PlatformGameCenter::Default()
{
    static PlatformGameCenter service(SettingsFromInfoDictionary(), DefaultStorePath());
    return service;
}

GameCenterSettings PlatformGameCenter::SettingsFromInfoDictionary()
{
    const PlatformInfoDictionary& info = PlatformInfoDictionary::Main();
    GameCenterSettings settings;
    // The struct's own default is passed as the fallback, so a missing key leaves the setting as
    // it was.
    settings.available = info.GetBool("GameCenterAvailable", settings.available);
    settings.signInAccepted = info.GetBool("GameCenterSignIn", settings.signInAccepted);
    // Has tells a missing key from one that is present but empty: only the missing one keeps the
    // default ID. The alias below follows the same rule.
    if (info.Has("GameCenterPlayerID"))
        settings.playerID = info.GetString("GameCenterPlayerID");
    if (info.Has("GameCenterPlayerAlias"))
        settings.alias = info.GetString("GameCenterPlayerAlias");
    settings.underage = info.GetBool("GameCenterUnderage", settings.underage);
    return settings;
}

std::string PlatformGameCenter::DefaultStorePath()
{
    const std::string library = PlatformGetUserLibraryPath();
    // An empty library folder must stay empty here: joined with the file name it would turn into a
    // relative path, and SaveStore recognises "no folder" by the empty string.
    return library.empty() ? library : JoinPath(library, kStoreFileName);
}

PlatformGameCenter::PlatformGameCenter(const GameCenterSettings& settings, const std::string& storePath)
    : m_Settings(settings), m_StorePath(storePath), m_Store(new Store)
{
    // Loading comes before the thread starts, so the store and the damaged path are complete when
    // the worker first sees them, without a lock.
    LoadStore();
    m_Thread = std::thread([this] { Run(); });
}

PlatformGameCenter::~PlatformGameCenter()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the mutex so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    // The join waits for the requests still queued, whose completions therefore run during
    // destruction. The store can be deleted only after that, since those requests use it.
    m_Thread.join();
    delete m_Store;
}

void PlatformGameCenter::LoadStore()
{
    std::string text;
    // No file is the normal state of a first run: the store stays empty and nothing is reported.
    if (!IsRegularFile(m_StorePath))
        return;
    FILE* file = std::fopen(m_StorePath.c_str(), "rb");
    if (file == nullptr)
    {
        ErrorString(("The Game Center store '" + m_StorePath + "' cannot be read: " + std::strerror(errno)).c_str());
        return;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, n);
    std::fclose(file);

    if (m_Store->Parse(text))
        return;
    // Keep the damaged file for whoever wants to look at it, under a name no later save uses.
    std::string aside = m_StorePath + ".damaged";
    // Tries "GameCenter.json.damaged", then "GameCenter.json.damaged-2", "-3" and so on until a
    // name is free. rename would replace an existing file, so an earlier damaged store would be
    // lost without this search.
    for (int i = 2; IsRegularFile(aside) || IsDirectory(aside); ++i)
        aside = m_StorePath + ".damaged-" + std::to_string(i);
    if (std::rename(m_StorePath.c_str(), aside.c_str()) == 0)
    {
        m_DamagedStorePath = aside;
        ErrorString(("The Game Center store '" + m_StorePath + "' is damaged; it was moved to '" + aside + "' and the store starts empty.").c_str());
    }
    else
    {
        // Not moved: keep the service from ever writing over it.
        ErrorString(("The Game Center store '" + m_StorePath + "' is damaged and cannot be moved aside: " + std::strerror(errno) +
                     "; changes will not be stored.").c_str());
        // The damaged path being equal to the store path is the mark by which SaveStore refuses to
        // write.
        m_DamagedStorePath = m_StorePath;
    }
}

// Writes the whole store, on the worker thread. error is set only when the result is false. The
// change in memory stays even then, so the next save that succeeds writes it too.
bool PlatformGameCenter::SaveStore(std::string& error)
{
    // Has to come before the damage test: without a folder both paths are empty and would compare
    // equal, and the store would be taken for a damaged one.
    if (m_StorePath.empty())
    {
        // The service still answers from what it holds; only the file is missing.
        if (!m_ToldNoStoreFolder.exchange(true))
            ErrorString(PlatformNoDataFolderMessage("the Game Center store is kept for this run only and not written").c_str());
        return true;
    }
    // Every change is refused with this error for the rest of the run, while loads go on answering
    // from memory.
    if (m_DamagedStorePath == m_StorePath)
    {
        error = "the store '" + m_StorePath + "' is damaged";
        return false;
    }
    if (!WriteFileAtomically(m_StorePath, m_Store->Text(), error))
    {
        // error already holds the reason from WriteFileAtomically; the right side is built in full
        // before the assignment, so the reason ends up after the path.
        error = "cannot write the Game Center store '" + m_StorePath + "': " + error;
        ErrorString(error.c_str());
        return false;
    }
    return true;
}

// Needs no lock, because the path is set only by LoadStore, before the worker exists. It is empty
// when the store was not damaged.
std::string PlatformGameCenter::GetDamagedStorePath() const { return m_DamagedStorePath; }

// Runs a text through a temporary store and gives back what a save would write, without touching
// the service's own store or file. Entries the store cannot use are gone from the result. stored
// is left alone on failure.
bool PlatformGameCenter::ReadStoreText(const std::string& text, std::string& stored)
{
    Store store;
    if (!store.Parse(text))
        return false;
    stored = store.Text();
    return true;
}

bool PlatformGameCenter::IsAuthenticated() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

// Returns the error for a request that needs a signed-in player, or an empty string. It takes the
// mutex through IsAuthenticated, so it must not be called with the mutex held. The requests call
// it when they run, not when they are posted, so one posted right after Authenticate already sees
// its outcome.
std::string PlatformGameCenter::RequireSignedIn() const
{
    if (!m_Settings.available)
        return "Game Center is not available.";
    return IsAuthenticated() ? std::string() : std::string(kNotAuthenticated);
}

// Callable from any thread, a completion included. The closure runs after the caller has returned,
// so it has to own copies of what it uses; the requests below capture their arguments by value for
// that reason.
void PlatformGameCenter::Post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Queue.push_back(std::move(work));
    }
    m_Wake.notify_one();
}

void PlatformGameCenter::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        // The condition is tested before sleeping, so work posted ahead of the wait is not missed,
        // and a spurious wake-up goes back to sleep.
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        // The queue is tested rather than the stopping flag: with three requests left at shutdown
        // the loop still runs all three before it returns.
        if (m_Queue.empty())
            return; // stopping, and every request has completed
        std::function<void()> work = std::move(m_Queue.front());
        m_Queue.pop_front();
        // Set under the same lock that removed the request; otherwise WaitUntilIdle could see an
        // empty queue while this request was still to run.
        m_Busy = true;
        // The mutex is released while the request runs, because the request locks it to read the
        // sign-in state and its completion may post more. An exception leaving work() would end
        // the program, so completions must not throw.
        lock.unlock();
        work();
        lock.lock();
        m_Busy = false;
        // A request posted by a completion is in the queue by now, so the waiters are woken only
        // after that one has finished too.
        if (m_Queue.empty())
            m_Idle.notify_all();
    }
}

void PlatformGameCenter::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Must not be called from a completion: the worker is busy for as long as the completion runs,
    // so the wait would never end.
    m_Idle.wait(lock, [this] { return m_Queue.empty() && !m_Busy; });
}

// Declining and unavailability come only from the settings. Signing in again is harmless: it sets
// the flag once more and saves only if the alias has changed.
void PlatformGameCenter::Authenticate(Completion completion)
{
    Post([this, completion] {
        std::string error;
        if (!m_Settings.available)
            error = "Game Center is not available.";
        else if (!m_Settings.signInAccepted)
            error = "The player declined to sign in.";
        else
        {
            {
                // Only the flag needs the lock. It is released before the save, so other threads
                // asking IsAuthenticated do not wait for the disk.
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Authenticated = true;
            }
            // The local player is one of the known players from now on.
            if (m_Store->aliases[m_Settings.playerID] != m_Settings.alias)
            {
                m_Store->aliases[m_Settings.playerID] = m_Settings.alias;
                // The player is signed in whether or not the alias could be written, so the save's
                // error is not passed on.
                std::string ignored;
                SaveStore(ignored);
            }
        }
        completion(error);
    });
}

void PlatformGameCenter::LoadFriendIDs(std::function<void(const std::vector<std::string>&, const std::string&)> completion)
{
    Post([this, completion] {
        const std::string error = RequireSignedIn();
        // On an error the completion receives an empty list along with the message, as in the
        // other loads.
        completion(error.empty() ? m_Store->friends : std::vector<std::string>(), error);
    });
}

void PlatformGameCenter::LoadPlayers(const std::vector<std::string>& ids,
                                     std::function<void(const std::vector<GameCenterPlayer>&, const std::string&)> completion)
{
    Post([this, ids, completion] {
        const std::string error = RequireSignedIn();
        std::vector<GameCenterPlayer> players;
        if (error.empty())
            for (const std::string& id : ids)
            {
                // Unknown IDs are left out, so the result can be shorter than ids. Known ones keep
                // the order asked for, and an ID given twice is answered twice.
                auto found = m_Store->aliases.find(id);
                if (found == m_Store->aliases.end())
                    continue;
                GameCenterPlayer player{id, found->second,
                                        std::find(m_Store->friends.begin(), m_Store->friends.end(), id) != m_Store->friends.end()};
                players.push_back(player);
            }
        completion(players, error);
    });
}

void PlatformGameCenter::LoadAchievementDescriptions(
    std::function<void(const std::vector<GameCenterAchievementDescription>&, const std::string&)> completion)
{
    Post([this, completion] {
        const std::string error = RequireSignedIn();
        completion(error.empty() ? m_Store->descriptions : std::vector<GameCenterAchievementDescription>(), error);
    });
}

void PlatformGameCenter::LoadAchievements(std::function<void(const std::vector<GameCenterAchievement>&, const std::string&)> completion)
{
    Post([this, completion] {
        const std::string error = RequireSignedIn();
        std::vector<GameCenterAchievement> list;
        // Indexing makes an empty entry when the player has no progress yet, which gives an empty
        // list and no error. The map returns the achievements sorted by identifier.
        if (error.empty())
            for (const auto& [id, achievement] : m_Store->achievements[m_Settings.playerID])
                list.push_back(achievement);
        completion(list, error);
    });
}

void PlatformGameCenter::ReportAchievement(const std::string& identifier, double percent, Completion completion)
{
    Post([this, identifier, percent, completion] {
        std::string error = RequireSignedIn();
        if (error.empty() && identifier.empty())
            error = "An achievement needs an identifier.";
        if (error.empty())
        {
            // An identifier seen for the first time gets a fresh entry; it does not have to appear
            // among the achievement descriptions.
            GameCenterAchievement& stored = m_Store->achievements[m_Settings.playerID][identifier];
            stored.identifier = identifier;
            // The report is clamped to 0 to 100 and progress never goes down: with 60 stored, a
            // report of 40 leaves 60 and one of 150 gives 100. The date below moves on in either
            // case.
            stored.percentComplete = std::max(stored.percentComplete, std::clamp(percent, 0.0, 100.0));
            stored.lastReportedDate = Now();
            SaveStore(error);
        }
        completion(error);
    });
}

void PlatformGameCenter::ResetAchievements(Completion completion)
{
    Post([this, completion] {
        std::string error = RequireSignedIn();
        if (error.empty())
        {
            // Removes the local player's progress only; that of other players in the store stays.
            // Erasing an absent entry does nothing and is no error.
            m_Store->achievements.erase(m_Settings.playerID);
            SaveStore(error);
        }
        completion(error);
    });
}

void PlatformGameCenter::ReportScore(const std::string& category, int64_t value, Completion completion)
{
    Post([this, category, value, completion] {
        std::string error = RequireSignedIn();
        if (error.empty() && category.empty())
            error = "A score needs a leaderboard category.";
        if (error.empty())
        {
            // The first score for an unknown category creates its board, with an empty title.
            std::vector<StoredScore>& scores = m_Store->leaderboards[category].scores;
            auto mine = std::find_if(scores.begin(), scores.end(), [&](const StoredScore& s) { return s.playerID == m_Settings.playerID; });
            if (mine == scores.end())
                scores.push_back({m_Settings.playerID, value, Now()});
            else if (value > mine->value)
                *mine = {m_Settings.playerID, value, Now()};
            SaveStore(error);
        }
        completion(error);
    });
}

void PlatformGameCenter::LoadLeaderboardTitles(
    std::function<void(const std::vector<std::pair<std::string, std::string>>&, const std::string&)> completion)
{
    Post([this, completion] {
        std::vector<std::pair<std::string, std::string>> titles;
        const std::string error = RequireSignedIn();
        if (error.empty())
            for (const auto& [category, board] : m_Store->leaderboards)
                titles.emplace_back(board.title.empty() ? category : board.title, category);
        completion(titles, error);
    });
}

// Filters one board by time and player, sorts what is left, numbers it from 1 and returns the
// range asked for. Ranks are therefore places among the matching scores, not on the whole board.
void PlatformGameCenter::LoadScores(const GameCenterScoreQuery& query,
                                    std::function<void(const GameCenterScoreResult&, const std::string&)> completion)
{
    Post([this, query, completion] {
        const std::string error = RequireSignedIn();
        GameCenterScoreResult result;
        if (!error.empty())
        {
            completion(result, error);
            return;
        }
        // find is used here because indexing would add the category to the store. An unknown
        // category gives an empty result without an error.
        auto board = m_Store->leaderboards.find(query.category);
        std::vector<StoredScore> matching;
        if (board != m_Store->leaderboards.end())
        {
            result.title = board->second.title;
            // Read once, so that all scores are measured against the same moment.
            const int64_t now = Now();
            for (const StoredScore& s : board->second.scores)
            {
                // Compared as dates: a stored date far in the past must not overflow a difference.
                if (query.timeScope == 0 && s.date < now - kSecondsPerDay)
                    continue;
                if (query.timeScope == 1 && s.date < now - 7 * kSecondsPerDay)
                    continue;
                // An empty list of players means no restriction. A filled one works together with
                // the other filters, so a score has to pass them all.
                if (!query.playerIDs.empty() && std::find(query.playerIDs.begin(), query.playerIDs.end(), s.playerID) == query.playerIDs.end())
                    continue;
                const bool isFriend = std::find(m_Store->friends.begin(), m_Store->friends.end(), s.playerID) != m_Store->friends.end();
                // The friends scope includes the local player, who need not be on the friends
                // list.
                if (query.playerScope == 1 && !isFriend && s.playerID != m_Settings.playerID)
                    continue;
                matching.push_back(s);
            }
        }
        // Best first; equal values by the earlier date, then by player.
        std::sort(matching.begin(), matching.end(), [](const StoredScore& a, const StoredScore& b) {
            if (a.value != b.value)
                return a.value > b.value;
            if (a.date != b.date)
                return a.date < b.date;
            return a.playerID < b.playerID;
        });
        // Counts all matching scores, including those outside the requested range, so a caller can
        // tell how far it may page.
        result.maxRange = static_cast<int>(matching.size());
        // Locations start at 1; zero and negative ones are treated as 1.
        const int first = std::max(query.rangeLocation, 1);
        for (int i = 0; i < static_cast<int>(matching.size()); ++i)
        {
            GameCenterScore score{query.category, matching[i].playerID, matching[i].value, matching[i].date,
                                  std::to_string(matching[i].value), i + 1};
            // Tested ahead of the range, so the local player's score and rank are returned even
            // when they lie outside it.
            if (score.playerID == m_Settings.playerID)
            {
                result.hasLocalPlayerScore = true;
                result.localPlayerScore = score;
            }
            // In 64 bits: a script's range may reach past the largest int.
            if (i + 1 >= first && int64_t(i) + 1 < int64_t(first) + std::max(query.rangeLength, 0))
                result.scores.push_back(score);
        }
        completion(result, error);
    });
}

void PlatformGameCenter::LoadPhoto(const std::string& playerID, Completion completion)
{
    // Needs no sign-in and reads nothing from the store, yet goes through the queue so that its
    // completion runs on the worker thread, in turn with the others.
    Post([playerID, completion] { completion("The player " + playerID + " has no profile photo."); });
}
