using System;
using System.Collections.Generic;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerEngine.SocialPlatforms
{
    // An offline social platform: authentication fills in-memory lists with fixed sample data, and
    // every operation completes inside the call.
    public class LocalPlatform : ISocialPlatform
    {
        private static LocalUser m_LocalUser;
        private static ScoreComparer s_ScoreComparer;

        private List<UserProfile> m_Friends = new List<UserProfile>();
        private List<UserProfile> m_Users = new List<UserProfile>();
        private List<AchievementDescription> m_AchievementDescriptions = new List<AchievementDescription>();
        private List<Achievement> m_Achievements = new List<Achievement>();
        private List<Leaderboard> m_Leaderboards = new List<Leaderboard>();
        private Texture2D m_DefaultTexture;

        private const string kLocalUserID = "1000";
        private const string kLocalUserName = "Lerpz";
        private const string kScoreSuffix = " points";
        private const string kSampleBoardID = "Leaderboard01";

        // Highest value first.
        private class ScoreComparer : IComparer<Score>
        {
            public int Compare(Score a, Score b) { return b.value.CompareTo(a.value); }
        }

        public ILocalUser localUser
        {
            get
            {
                if (m_LocalUser == null)
                    m_LocalUser = new LocalUser();
                return m_LocalUser;
            }
        }

        public void Authenticate(ILocalUser user, Action<bool> callback)
        {
            LocalUser thisUser = (LocalUser)user;
            m_DefaultTexture = CreateDummyTexture(32, 32);
            PopulateStaticData();
            thisUser.SetAuthenticated(true);
            thisUser.SetUnderage(false);
            thisUser.SetUserID(kLocalUserID);
            thisUser.SetUserName(kLocalUserName);
            thisUser.SetImage(m_DefaultTexture);
            if (callback != null)
                callback(true);
        }

        public void LoadFriends(ILocalUser user, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            ((LocalUser)user).SetFriends(m_Friends.ToArray());
            if (callback != null)
                callback(true);
        }

        public void LoadUsers(string[] userIDs, Action<IUserProfile[]> callback)
        {
            if (!VerifyUser())
                return;
            List<UserProfile> result = new List<UserProfile>();
            foreach (string userID in userIDs)
            {
                foreach (UserProfile user in m_Users)
                    if (user.id == userID)
                        result.Add(user);
                foreach (UserProfile user in m_Friends)
                    if (user.id == userID)
                        result.Add(user);
            }
            if (callback != null)
                callback(result.ToArray());
        }

        public void ReportProgress(string id, double progress, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Achievement achievement in m_Achievements)
            {
                if (achievement.id == id && achievement.percentCompleted <= progress)
                {
                    if (progress >= 100.0)
                        achievement.SetCompleted(true);
                    achievement.SetHidden(false);
                    achievement.SetLastReportedDate(DateTime.Now);
                    achievement.percentCompleted = progress;
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            foreach (AchievementDescription description in m_AchievementDescriptions)
            {
                if (description.id == id)
                {
                    m_Achievements.Add(new Achievement(id, progress, progress >= 100.0, false, DateTime.Now));
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            Debug.LogError("Achievement ID not found");
            if (callback != null)
                callback(false);
        }

        public void LoadAchievementDescriptions(Action<IAchievementDescription[]> callback)
        {
            if (VerifyUser() && callback != null)
                callback(m_AchievementDescriptions.ToArray());
        }

        public void LoadAchievements(Action<IAchievement[]> callback)
        {
            if (VerifyUser() && callback != null)
                callback(m_Achievements.ToArray());
        }

        public void ReportScore(long score, string board, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Leaderboard current in m_Leaderboards)
            {
                if (current.id == board)
                {
                    List<Score> scores = new List<Score>((Score[])current.scores);
                    scores.Add(new Score(board, score, localUser.id, DateTime.Now, score + kScoreSuffix, 0));
                    current.SetScores(scores.ToArray());
                    if (callback != null)
                        callback(true);
                    return;
                }
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(false);
        }

        public void LoadScores(string leaderboardID, Action<IScore[]> callback)
        {
            if (!VerifyUser())
                return;
            foreach (Leaderboard current in m_Leaderboards)
            {
                if (current.id == leaderboardID)
                {
                    SortScores(current);
                    if (callback != null)
                        callback(current.scores);
                    return;
                }
            }
            Debug.LogError("Leaderboard not found");
            if (callback != null)
                callback(new Score[0]);
        }

        public void LoadScores(ILeaderboard board, Action<bool> callback)
        {
            if (!VerifyUser())
                return;
            Leaderboard thisBoard = (Leaderboard)board;
            foreach (Leaderboard current in m_Leaderboards)
            {
                if (current.id == thisBoard.id)
                {
                    thisBoard.SetTitle(current.title);
                    thisBoard.SetScores(current.scores);
                    thisBoard.SetMaxRange((uint)current.scores.Length);
                }
            }
            SortScores(thisBoard);
            SetLocalPlayerScore(thisBoard);
            if (callback != null)
                callback(true);
        }

        // No load is ever in flight: every operation completes inside its call.
        public bool GetLoading(ILeaderboard board)
        {
            if (!VerifyUser())
                return false;
            return false;
        }

        private void SortScores(Leaderboard board)
        {
            if (s_ScoreComparer == null)
                s_ScoreComparer = new ScoreComparer();
            List<Score> scores = new List<Score>((Score[])board.scores);
            scores.Sort(s_ScoreComparer);
            for (int i = 0; i < scores.Count; ++i)
                scores[i].SetRank(i + 1);
        }

        private void SetLocalPlayerScore(Leaderboard board)
        {
            foreach (Score score in board.scores)
            {
                if (score.userID == localUser.id)
                {
                    board.SetLocalUserScore(score);
                    return;
                }
            }
        }

        public void ShowAchievementsUI() { Debug.Log("ShowAchievementsUI not implemented"); }

        public void ShowLeaderboardUI() { Debug.Log("ShowLeaderboardUI not implemented"); }

        public ILeaderboard CreateLeaderboard() { return new Leaderboard(); }

        public IAchievement CreateAchievement() { return new Achievement(); }

        private bool VerifyUser()
        {
            if (localUser.authenticated)
                return true;
            Debug.LogError("Must authenticate first");
            return false;
        }

        private void PopulateStaticData()
        {
            m_Friends.Add(new UserProfile("Fred", "1001", true, UserState.Online, m_DefaultTexture));
            m_Friends.Add(new UserProfile("Julia", "1002", true, UserState.Online, m_DefaultTexture));
            m_Friends.Add(new UserProfile("Jeff", "1003", true, UserState.Online, m_DefaultTexture));
            m_Users.Add(new UserProfile("Sam", "1004", false, UserState.Offline, m_DefaultTexture));
            m_Users.Add(new UserProfile("Max", "1005", false, UserState.Offline, m_DefaultTexture));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement01", "First achievement", m_DefaultTexture,
                                                                     "Get first achievement", "Received first achievement", false, 10));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement02", "Second achievement", m_DefaultTexture,
                                                                     "Get second achievement", "Received second achievement", false, 20));
            m_AchievementDescriptions.Add(new AchievementDescription("Achievement03", "Third achievement", m_DefaultTexture,
                                                                     "Get third achievement", "Received third achievement", false, 15));
            Leaderboard board = new Leaderboard();
            board.SetTitle("High Scores");
            board.id = kSampleBoardID;
            DateTime yesterday = DateTime.Now.AddDays(-1);
            board.SetScores(new Score[] {
                new Score(board.id, 300, "1001", yesterday, "300" + kScoreSuffix, 1),
                new Score(board.id, 255, "1002", yesterday, "255" + kScoreSuffix, 2),
                new Score(board.id, 55, "1003", yesterday, "55" + kScoreSuffix, 3),
                new Score(board.id, 10, "1004", yesterday, "10" + kScoreSuffix, 4),
            });
            m_Leaderboards.Add(board);
        }

        // A grey and white pattern; textures cannot be made from scripts yet, so there is none.
        private Texture2D CreateDummyTexture(int width, int height) { return null; }
    }
}
