// Stand-in for the notice popup (game services and managers): its count of open notices, above 0
// while one is open; GameUtil.CloseNotices answers them. A notice without a button is a bare object
// of the name below, which its caller destroys.
public static class NoticePopup
{
    public const string NoButtonObjectName = "NoticeNoButton";

    public static int openCount;
}
