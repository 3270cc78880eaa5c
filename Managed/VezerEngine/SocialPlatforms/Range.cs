namespace VezerEngine.SocialPlatforms
{
    // A span of leaderboard ranks; from is 1-based.
    public struct Range
    {
        public int from;
        public int count;

        public Range(int fromValue, int valueCount)
        {
            from = fromValue;
            count = valueCount;
        }
    }
}
