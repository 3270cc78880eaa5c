using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms.GameCenter
{
    // The social platform of the device's Game Center. Every request stores the caller's callback
    // and asks the engine; the engine answers through the static entry points below, by name,
    // either at once from the service's thread or queued to the main thread, one per frame.
    public class GameCenterPlatform : ISocialPlatform
    {
        private static Action<bool> s_AuthenticateCallback;
        private static Action<bool> s_FriendsCallback;
        private static Action<IAchievementDescription[]> s_AchievementDescriptionLoaderCallback;
        private static Action<IAchievement[]> s_AchievementLoaderCallback;
        private static Action<bool> s_ProgressCallback;
        private static Action<bool> s_ScoreCallback;
        private static Action<IScore[]> s_ScoreLoaderCallback;
        private static Action<bool> s_LeaderboardCallback;
        private static Action<IUserProfile[]> s_UsersCallback;
        private static Action<bool> s_ResetAchievements;
        private static AchievementDescription[] s_adCache = new AchievementDescription[0];
        private static UserProfile[] s_friends = new UserProfile[0];
        private static UserProfile[] s_users = new UserProfile[0];
        private static LocalUser m_LocalUser;
        private static List<GcLeaderboard> m_GcBoards = new List<GcLeaderboard>();

        private const string kMustAuthenticate = "Not authenticated: the local user must authenticate first.";

        private static void ClearAchievementDescriptions(int size)
        {
            if (s_adCache == null || s_adCache.Length != size)
                s_adCache = new AchievementDescription[size];
        }

        private static void SetAchievementDescription(GcAchievementDescriptionData data, int number)
        {
            if (s_adCache.Length <= number || number < 0)
            {
                Debug.Log("Achievement description number out of bounds when setting description");
                return;
            }
            s_adCache[number] = data.ToAchievementDescription();
        }

        private static void SetAchievementDescriptionImage(Texture2D texture, int number)
        {
            if (s_adCache.Length <= number || number < 0)
            {
                Debug.Log("Achievement description number out of bounds when setting image");
                return;
            }
            s_adCache[number].SetImage(texture);
        }

        private static void TriggerAchievementDescriptionCallback()
        {
            if (s_AchievementDescriptionLoaderCallback != null && s_adCache != null)
            {
                if (s_adCache.Length == 0)
                    Debug.Log("No achievement descriptions returned");
                s_AchievementDescriptionLoaderCallback(s_adCache);
            }
        }

        private static void AuthenticateCallbackWrapper(int result)
        {
            if (s_AuthenticateCallback == null)
                return;
            PopulateLocalUser();
            s_AuthenticateCallback(result == 1);
        }

        private static void ClearFriends(int size) { SafeClearArray(ref s_friends, size); }

        private static void SetFriends(GcUserProfileData data, int number) { data.AddToArray(ref s_friends, number); }

        private static void SetFriendImage(Texture2D texture, int number) { SafeSetUserImage(ref s_friends, texture, number); }

        private static void TriggerFriendsCallbackWrapper(int result)
        {
            if (s_friends != null && m_LocalUser != null)
                m_LocalUser.SetFriends(s_friends);
            if (s_FriendsCallback != null)
                s_FriendsCallback(result == 1);
        }

        private static void AchievementCallbackWrapper(GcAchievementData[] result)
        {
            if (s_AchievementLoaderCallback == null)
                return;
            if (result.Length == 0)
                Debug.Log("No achievements returned");
            Achievement[] achievements = new Achievement[result.Length];
            for (int i = 0; i < result.Length; ++i)
                achievements[i] = result[i].ToAchievement();
            s_AchievementLoaderCallback(achievements);
        }

        private static void ProgressCallbackWrapper(bool success)
        {
            if (s_ProgressCallback != null)
                s_ProgressCallback(success);
        }

        private static void ScoreCallbackWrapper(bool success)
        {
            if (s_ScoreCallback != null)
                s_ScoreCallback(success);
        }

        private static void ScoreLoaderCallbackWrapper(GcScoreData[] result)
        {
            if (s_ScoreLoaderCallback == null)
                return;
            Score[] scores = new Score[result.Length];
            for (int i = 0; i < result.Length; ++i)
                scores[i] = result[i].ToScore();
            s_ScoreLoaderCallback(scores);
        }

        private static void LeaderboardCallbackWrapper(bool success)
        {
            if (s_LeaderboardCallback != null)
                s_LeaderboardCallback(success);
        }

        private static void TriggerResetAchievementCallback(bool result)
        {
            if (s_ResetAchievements != null)
                s_ResetAchievements(result);
        }

        private static void ClearUsers(int size) { SafeClearArray(ref s_users, size); }

        private static void SetUser(GcUserProfileData data, int number) { data.AddToArray(ref s_users, number); }

        private static void SetUserImage(Texture2D texture, int number) { SafeSetUserImage(ref s_users, texture, number); }

        private static void TriggerUsersCallbackWrapper()
        {
            if (s_UsersCallback != null)
                s_UsersCallback(s_users);
        }

        private static void SafeSetUserImage(ref UserProfile[] array, Texture2D texture, int number)
        {
            if (array.Length <= number || number < 0)
            {
                Debug.Log("Invalid texture when setting user image");
                Debug.Log("Failed to set user image: index out of bounds");
                return;
            }
            array[number].SetImage(texture);
        }

        private static void SafeClearArray(ref UserProfile[] array, int size)
        {
            if (array == null || array.Length != size)
                array = new UserProfile[size];
        }

        private static void PopulateLocalUser()
        {
            m_LocalUser.SetAuthenticated(Internal_Authenticated());
            m_LocalUser.SetUserName(Internal_UserName());
            m_LocalUser.SetUserID(Internal_UserID());
            m_LocalUser.SetUnderage(Internal_Underage());
            m_LocalUser.SetImage(Internal_UserImage());
        }

        private bool VerifyAuthentication()
        {
            if (localUser.authenticated)
                return true;
            Debug.Log(kMustAuthenticate);
            return false;
        }

        public ILocalUser localUser
        {
            get
            {
                if (m_LocalUser == null)
                    m_LocalUser = new LocalUser();
                if (Internal_Authenticated() && m_LocalUser.id == "0")
                    PopulateLocalUser();
                return m_LocalUser;
            }
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            if (m_LocalUser == null)
                m_LocalUser = new LocalUser();
            s_AuthenticateCallback = callback;
            Internal_Authenticate();
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            s_FriendsCallback = callback;
            Internal_LoadFriends();
        }

        public void LoadUsers(string[] userIds, Action<IUserProfile[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new UserProfile[0]);
                return;
            }
            s_UsersCallback = callback;
            Internal_LoadUsers(userIds);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new AchievementDescription[0]);
                return;
            }
            s_AchievementDescriptionLoaderCallback = callback;
            Internal_LoadAchievementDescriptions();
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new Achievement[0]);
                return;
            }
            s_AchievementLoaderCallback = callback;
            Internal_LoadAchievements();
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_ProgressCallback = callback;
            Internal_ReportProgress(id, progress);
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_ScoreCallback = callback;
            Internal_ReportScore(score, board);
        }

        public void LoadScores(string category, Action<IScore[]> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(new Score[0]);
                return;
            }
            s_ScoreLoaderCallback = callback;
            Internal_LoadScores(category);
        }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            if (!VerifyAuthentication())
            {
                if (callback != null)
                    callback(false);
                return;
            }
            s_LeaderboardCallback = callback;
            Leaderboard genericBoard = (Leaderboard)board;
            GcLeaderboard gcBoard = new GcLeaderboard(genericBoard);
            m_GcBoards.Add(gcBoard);
            if (genericBoard.GetUserFilter().Length > 0)
                gcBoard.Internal_LoadScoresWithUsers(board.id, (int)board.timeScope, genericBoard.GetUserFilter());
            else
                gcBoard.Internal_LoadScores(board.id, board.range.from, board.range.count, (int)board.userScope, (int)board.timeScope);
        }

        public bool GetLoading(ILeaderboard board)
        {
            if (!VerifyAuthentication())
                return false;
            foreach (GcLeaderboard gcBoard in m_GcBoards)
                if (gcBoard.Contains((Leaderboard)board))
                    return gcBoard.Loading();
            return false;
        }

        public void ShowAchievementsUI() { Internal_ShowAchievementsUI(); }

        public void ShowLeaderboardUI() { Internal_ShowLeaderboardUI(); }

        public ILeaderboard CreateLeaderboard() { return new Leaderboard(); }

        public IAchievement CreateAchievement() { return new Achievement(); }

        public static void ResetAllAchievements(Action<bool> callback)
        {
            s_ResetAchievements = callback;
            Internal_ResetAllAchievements();
        }

        public static void ShowDefaultAchievementCompletionBanner(bool value) { Internal_ShowDefaultAchievementBanner(value); }

        public static void ShowLeaderboardUI(string leaderboardID, TimeScope timeScope)
        {
            Internal_ShowSpecificLeaderboardUI(leaderboardID, (int)timeScope);
        }

        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_Authenticate();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Internal_Authenticated();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string Internal_UserName();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern string Internal_UserID();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool Internal_Underage();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern Texture2D Internal_UserImage();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_LoadFriends();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_LoadAchievementDescriptions();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_LoadAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ReportProgress(string id, double progress);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ReportScore(long score, string category);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_LoadScores(string category);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ShowAchievementsUI();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ShowLeaderboardUI();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_LoadUsers(string[] userIds);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ResetAllAchievements();
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ShowDefaultAchievementBanner(bool value);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern void Internal_ShowSpecificLeaderboardUI(string leaderboardID, int timeScope);
    }
}
