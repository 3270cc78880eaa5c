using System;
using System.Reflection;
using System.Text;
using VezerEngine;
using VezerEngine.SocialPlatforms;
using VezerEngine.SocialPlatforms.GameCenter;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerTests
{
    // Social API calls on the Game Center platform; every callback appends one line to the log,
    // which the native test reads and clears between frames.
    public static class GameCenterCalls
    {
        private static StringBuilder s_Log = new StringBuilder();
        private static ILeaderboard s_Board;

        private static void Log(string line) { s_Log.Append(line).Append('\n'); }

        public static string TakeLog()
        {
            string text = s_Log.ToString();
            s_Log.Length = 0;
            return text;
        }

        // A fresh platform with no local user yet, as in a new process.
        public static void UseGameCenter()
        {
            const BindingFlags statics = BindingFlags.NonPublic | BindingFlags.Static;
            typeof(GameCenterPlatform).GetField("m_LocalUser", statics).SetValue(null, null);
            // The platform's caches of what the service last answered, empty in a new process.
            typeof(GameCenterPlatform).GetField("s_friends", statics).SetValue(null, new UserProfile[0]);
            typeof(GameCenterPlatform).GetField("s_users", statics).SetValue(null, new UserProfile[0]);
            typeof(GameCenterPlatform).GetField("s_adCache", statics).SetValue(null, new AchievementDescription[0]);
            Social.Active = new GameCenterPlatform();
        }

        public static void Authenticate() { Social.localUser.Authenticate(ok => Log("auth " + ok)); }

        public static string LocalUser()
        {
            ILocalUser user = Social.localUser;
            return user.id + "|" + user.userName + "|" + user.authenticated + "|" + user.underage;
        }

        public static void LoadFriends() { Social.localUser.LoadFriends(ok => Log("friends " + ok + " " + Social.localUser.friends.Length)); }

        public static void LoadUsers(string[] ids)
        {
            Social.LoadUsers(ids, users => {
                var line = new StringBuilder("users " + users.Length);
                foreach (IUserProfile user in users)
                    line.Append(' ').Append(user.id).Append('=').Append(user.userName).Append(user.isFriend ? "*" : "");
                Log(line.ToString());
            });
        }

        public static void ReportScore(long value, string board) { Social.ReportScore(value, board, ok => Log("score " + ok)); }

        public static void ReportProgress(string id, double percent) { Social.ReportProgress(id, percent, ok => Log("progress " + ok)); }

        public static void ResetAchievements() { GameCenterPlatform.ResetAllAchievements(ok => Log("reset " + ok)); }

        public static void LoadAchievements()
        {
            Social.LoadAchievements(list => {
                var line = new StringBuilder("achievements " + list.Length);
                foreach (IAchievement a in list)
                    line.Append(' ').Append(a.id).Append('=').Append(a.percentCompleted).Append(a.completed ? "!" : "")
                        .Append(a.lastReportedDate.Year >= 2020 ? "" : "(old)");
                Log(line.ToString());
            });
        }

        public static void LoadAchievementDescriptions()
        {
            Social.LoadAchievementDescriptions(list => {
                var line = new StringBuilder("descriptions " + list.Length);
                foreach (IAchievementDescription d in list)
                    line.Append(' ').Append(d.id).Append('/').Append(d.title).Append('/').Append(d.points).Append(d.hidden ? "h" : "");
                Log(line.ToString());
            });
        }

        private static string Scores(IScore[] scores)
        {
            var line = new StringBuilder();
            foreach (IScore s in scores)
                line.Append(' ').Append(s.rank).Append(':').Append(s.userID).Append('=').Append(s.value);
            return line.ToString();
        }

        public static void LoadScoresByID(string board) { Social.LoadScores(board, scores => Log("loaded" + Scores(scores))); }

        // The platform's boards free their native records now, not in their finalisers.
        public static void ReleaseBoards()
        {
            var field = typeof(GameCenterPlatform).GetField("m_GcBoards", BindingFlags.NonPublic | BindingFlags.Static);
            var boards = (System.Collections.Generic.List<GcLeaderboard>)field.GetValue(null);
            foreach (GcLeaderboard board in boards)
                board.Dispose();
            boards.Clear();
            s_Board = null;
        }

        public static void LoadBoard(string id, int from, int count, string[] userFilter)
        {
            s_Board = Social.CreateLeaderboard();
            s_Board.id = id;
            s_Board.range = new VezerEngine.SocialPlatforms.Range(from, count);
            if (userFilter != null)
                s_Board.SetUserFilter(userFilter);
            s_Board.LoadScores(ok => Log("board " + ok));
        }

        // What the loaded board holds (filled at once, before its queued signal).
        public static string Board()
        {
            string local = s_Board.localUserScore == null ? "-" : s_Board.localUserScore.rank + ":" + s_Board.localUserScore.userID;
            return s_Board.title + "|" + s_Board.maxRange + "|" + local + "|" + s_Board.loading + "|" + Scores(s_Board.scores).Trim();
        }
    }
}
