namespace VezerTests.Signed
{
    // An assembly the verified-loading tests build three times: signed with the trusted test key,
    // signed with another key, and unsigned. Each answers its own name once loaded.
    public static class SignedFixture
    {
        public static string Answer()
        {
            return typeof(SignedFixture).Assembly.GetName().Name;
        }
    }
}
