using System;
using System.Reflection;
using VezerEngine;
using VezerEngine.SocialPlatforms;
using VezerEngine.SocialPlatforms.Impl;

namespace VezerTests
{
    // The offline platform's sample data and rules, run inside the call; each returns its
    // mismatches, one a line.
    public static class SocialTables
    {
        private static string Ranks(IScore[] scores)
        {
            string text = "";
            foreach (IScore s in scores)
                text += s.rank + ":" + s.value + " ";
            return text.Trim();
        }

        // A platform whose shared local user is new, as in a new process.
        private static LocalPlatform NewPlatform()
        {
            typeof(LocalPlatform).GetField("m_LocalUser", BindingFlags.NonPublic | BindingFlags.Static).SetValue(null, null);
            var platform = new LocalPlatform();
            Social.Active = platform;
            return platform;
        }

        public static string LocalPlatformRules()
        {
            var log = new MathCheck();
            LocalPlatform platform = NewPlatform();

            int calls = 0;
            platform.LoadFriends(platform.localUser, ok => ++calls);
            platform.ReportScore(1, "Leaderboard01", ok => ++calls);
            log.Equal("before sign-in: no callbacks", calls, 0);
            log.Equal("before sign-in: not loading", platform.GetLoading(platform.CreateLeaderboard()), false);

            bool signedIn = false;
            Social.localUser.Authenticate(ok => signedIn = ok);
            log.Equal("signed in", signedIn && Social.localUser.authenticated, true);

            platform.LoadFriends(Social.localUser, ok => {});
            log.Equal("friends", Social.localUser.friends.Length, 3);
            foreach (IUserProfile friend in Social.localUser.friends)
                log.Equal("friend " + friend.id, friend.isFriend && friend.state == UserState.Online, true);

            IUserProfile[] users = null;
            Social.LoadUsers(new[] { "1004", "1002", "nobody" }, found => users = found);
            log.Equal("users", users.Length + " " + users[0].id + " " + users[1].id, "2 1004 1002");

            IScore[] scores = null;
            Social.LoadScores("Leaderboard01", found => scores = found);
            log.Equal("sample ranks", Ranks(scores), "1:300 2:255 3:55 4:10");

            bool reported = false;
            Social.ReportScore(500, "Leaderboard01", ok => reported = ok);
            Social.LoadScores("Leaderboard01", found => scores = found);
            log.Equal("reported", reported, true);
            log.Equal("array order kept, ranks sorted", Ranks(scores), "2:300 3:255 4:55 5:10 1:500");
            log.Equal("formatted", scores[4].formattedValue, "500 points");
            Social.ReportScore(1, "no board", ok => reported = ok);
            log.Equal("unknown board", reported, false);

            ILeaderboard board = Social.CreateLeaderboard();
            board.id = "Leaderboard01";
            bool loaded = false;
            board.LoadScores(ok => loaded = ok);
            log.Equal("board", loaded + " " + board.title + " " + board.maxRange + " " + board.localUserScore.value, "True High Scores 5 500");

            string[,] progress = {
                { "Achievement01", "50", "True", "1 50 False" },
                { "Achievement01", "100", "True", "1 100 True" },
                { "Achievement01", "40", "True", "2 40 False" }, // lower: a second entry
                { "nothing", "10", "False", "2 40 False" },
            };
            for (int i = 0; i < progress.GetLength(0); ++i)
            {
                bool answer = false;
                Social.ReportProgress(progress[i, 0], double.Parse(progress[i, 1]), ok => answer = ok);
                IAchievement[] list = null;
                Social.LoadAchievements(found => list = found);
                IAchievement last = list[list.Length - 1];
                log.Equal("progress " + i, answer.ToString(), progress[i, 2]);
                log.Equal("achievements " + i, list.Length + " " + last.percentCompleted + " " + last.completed, progress[i, 3]);
            }
            return log.Result();
        }
    }
}
