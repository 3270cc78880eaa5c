namespace VezerGameTests
{
    // The loopback server as the web scenarios reach it: its two https origins and its plain one
    // ("https://127.0.0.1:<port>", no slash at the end), the save service and scripted peer on
    // them, and its authority trusted.
    public static class LoopbackOrigins
    {
        public static string Secure { get; private set; }
        public static string OtherSecure { get; private set; }
        public static string Plain { get; private set; }

        public static string Use(string secureBase, string otherSecureBase, string plainBase, string root)
        {
            SaveStoreSupport.UseLoopbackServer(plainBase, secureBase, root);
            Secure = secureBase.TrimEnd('/');
            OtherSecure = otherSecureBase.TrimEnd('/');
            Plain = plainBase.TrimEnd('/');
            return "";
        }
    }
}
