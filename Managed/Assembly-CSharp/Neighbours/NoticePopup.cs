// Stand-in for the notice popup (game services and managers): its count of open notices, above 0
// while one is open; GameUtil.CloseNotices answers them.
public static class NoticePopup
{
    public static int openCount;
}
