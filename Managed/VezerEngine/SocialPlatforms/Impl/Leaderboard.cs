using System;

namespace VezerEngine.SocialPlatforms.Impl
{
    public class Leaderboard : ILeaderboard
    {
        private IScore m_LocalUserScore;
        private IScore[] m_Scores;
        private string m_Title;
        private string[] m_UserIDs;
        public string id { get; set; }
        private uint m_MaxRange;
        public UserScope userScope { get; set; }
        public Range range { get; set; }
        public TimeScope timeScope { get; set; }

        public Leaderboard()
        {
            id = "Invalid";
            range = new Range(1, 10);
            userScope = UserScope.Global;
            timeScope = TimeScope.AllTime;
            m_LocalUserScore = new Score("Invalid", 0);
            m_MaxRange = 0;
            m_Scores = new Score[0];
            m_Title = "Invalid";
            m_UserIDs = new string[0];
        }

        public void SetUserFilter(string[] userIDs) { m_UserIDs = userIDs; }
        public string[] GetUserFilter() { return m_UserIDs; }

        public override string ToString()
        {
            return "ID: '" + id + "' Title: '" + m_Title + "' Loading: '" + loading + "' Range: [" + range.from + "," + range.count +
                   "] MaxRange: '" + m_MaxRange + "' Scores: '" + m_Scores.Length + "' UserScope: '" + userScope + "' TimeScope: '" +
                   timeScope + "' UserFilter: '" + m_UserIDs.Length + "'";
        }

        public void LoadScores(Action<bool> callback) { ActivePlatform.Instance.LoadScores(this, callback); }

        public void SetLocalUserScore(IScore score) { m_LocalUserScore = score; }
        public void SetMaxRange(uint maxRange) { m_MaxRange = maxRange; }
        public void SetScores(IScore[] scores) { m_Scores = scores; }
        public void SetTitle(string title) { m_Title = title; }

        public bool loading { get { return ActivePlatform.Instance.GetLoading(this); } }
        public IScore localUserScore { get { return m_LocalUserScore; } }
        public uint maxRange { get { return m_MaxRange; } }
        public IScore[] scores { get { return m_Scores; } }
        public string title { get { return m_Title; } }
    }
}
