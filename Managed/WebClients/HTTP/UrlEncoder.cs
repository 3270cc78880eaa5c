// Percent-encoding of a text (its UTF-8 bytes; the unreserved characters of RFC 3986 stay).
namespace HTTP
{
    public static class UrlEncoder
    {
        public const string unreservedCharacters = RestPercentEncoding.UnreservedCharacters;

        public static string Encode(string text)
        {
            return RestPercentEncoding.Encode(text);
        }
    }
}
