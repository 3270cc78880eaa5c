// Signs requests with OAuth 1.0 (HMAC-SHA1): the consumer and token credentials, the nonce and the
// timestamp of the current request; the Authorization header; the token requests of the three-step
// flow, over https only. The credentials come from the caller (settings of the game, never text in
// the program); the secrets are kept private and never written to a log or a JSON text.
using System;
using System.Collections.Generic;
using System.IO;
using System.Net;
using System.Security.Cryptography;
using System.Text;

public class RestOAuth
{
    private static readonly DateTime epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    private const string NonceCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    private const int NonceLength = 16;

    private readonly Dictionary<string, string> parameters = new Dictionary<string, string>();

    public RestOAuth()
    {
        foreach (string key in new[] { "consumer_key", "consumer_secret", "timestamp", "nonce", "signature_method", "signature", "token",
                                       "token_secret", "version" })
            parameters[key] = "";
        parameters["timestamp"] = GenerateTimeStamp();
        parameters["nonce"] = GenerateNonce();
        parameters["signature_method"] = "HMAC-SHA1";
        parameters["version"] = "1.0";
    }

    public RestOAuth(string consumerKey, string consumerSecret, string token, string tokenSecret) : this()
    {
        this["consumer_key"] = consumerKey;
        this["consumer_secret"] = consumerSecret;
        this["token"] = token;
        this["token_secret"] = tokenSecret;
    }

    public string this[string key]
    {
        get
        {
            if (!parameters.ContainsKey(key))
                throw new ArgumentException("RestOAuth has no parameter '" + key + "'");
            return parameters[key];
        }
        set
        {
            if (!parameters.ContainsKey(key))
                throw new ArgumentException("RestOAuth has no parameter '" + key + "'");
            parameters[key] = value ?? "";
        }
    }

    public void NewRequest()
    {
        parameters["nonce"] = GenerateNonce();
        parameters["timestamp"] = GenerateTimeStamp();
    }

    public static string GenerateTimeStamp()
    {
        return Convert.ToInt64(new TimeSpan(DateTime.UtcNow.Ticks - epoch.Ticks).TotalSeconds).ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    // Sixteen small letters and digits from the cryptographic generator (over 80 bits).
    public static string GenerateNonce()
    {
        var nonce = new StringBuilder(NonceLength);
        var one = new byte[1];
        using (var generator = RandomNumberGenerator.Create())
        {
            while (nonce.Length < NonceLength)
            {
                generator.GetBytes(one);
                // 252 is the largest multiple of 36 below 256: no letter is likelier than another.
                if (one[0] < 252)
                    nonce.Append(NonceCharacters[one[0] % NonceCharacters.Length]);
            }
        }
        return nonce.ToString();
    }

    public static string UrlEncode(string text)
    {
        return RestPercentEncoding.Encode(text);
    }

    // The decoded pairs of a query or form text, in order; names may repeat, a value keeps every
    // '=' after the first, and pieces starting with "oauth_" are left out.
    public static List<KeyValuePair<string, string>> ExtractQueryParameters(string query)
    {
        var result = new List<KeyValuePair<string, string>>();
        if (query.StartsWith("?", StringComparison.Ordinal))
            query = query.Substring(1);
        if (query.Length == 0)
            return result;
        foreach (string piece in query.Split('&'))
        {
            if (piece.Length == 0 || piece.StartsWith("oauth_", StringComparison.Ordinal))
                continue;
            int equals = piece.IndexOf('=');
            string name = equals < 0 ? piece : piece.Substring(0, equals);
            string value = equals < 0 ? "" : piece.Substring(equals + 1);
            result.Add(new KeyValuePair<string, string>(RestPercentEncoding.DecodeFormComponent(name), RestPercentEncoding.DecodeFormComponent(value)));
        }
        return result;
    }

    public string GetSignatureBase(string url, string method)
    {
        return GetSignatureBase(url, method, null);
    }

    // `formBody`: the request's form-encoded body, whose parameters are signed too (null: none).
    public string GetSignatureBase(string url, string method, string formBody)
    {
        var uri = new Uri(url);
        string scheme = uri.Scheme.ToLowerInvariant();
        var normalized = new StringBuilder(scheme).Append("://").Append(uri.Host.ToLowerInvariant());
        if (!((scheme == "http" && uri.Port == 80) || (scheme == "https" && uri.Port == 443)))
            normalized.Append(':').Append(uri.Port);
        normalized.Append(uri.AbsolutePath);

        var pairs = new List<KeyValuePair<string, string>>();
        foreach (var pair in ExtractQueryParameters(uri.Query))
            pairs.Add(Encoded(pair.Key, pair.Value));
        if (formBody != null)
            foreach (var pair in ExtractQueryParameters(formBody))
                pairs.Add(Encoded(pair.Key, pair.Value));
        foreach (var entry in parameters)
        {
            if (entry.Value.Length == 0 || entry.Key.EndsWith("_secret", StringComparison.Ordinal) || entry.Key.EndsWith("signature", StringComparison.Ordinal))
                continue;
            pairs.Add(Encoded("oauth_" + entry.Key, entry.Value));
        }
        pairs.Sort((a, b) =>
        {
            int byName = string.CompareOrdinal(a.Key, b.Key);
            return byName != 0 ? byName : string.CompareOrdinal(a.Value, b.Value);
        });
        var joined = new StringBuilder();
        foreach (var pair in pairs)
        {
            if (joined.Length > 0)
                joined.Append('&');
            joined.Append(pair.Key).Append('=').Append(pair.Value);
        }
        return method.ToUpperInvariant() + "&" + UrlEncode(normalized.ToString()) + "&" + UrlEncode(joined.ToString());
    }

    private static KeyValuePair<string, string> Encoded(string name, string value)
    {
        return new KeyValuePair<string, string>(UrlEncode(name), UrlEncode(value));
    }

    public string Sign(string url, string method)
    {
        return Sign(url, method, null);
    }

    public string Sign(string url, string method, string formBody)
    {
        if (parameters["signature_method"] != "HMAC-SHA1")
            throw new NotImplementedException("RestOAuth signs with HMAC-SHA1 only, not " + parameters["signature_method"]);
        byte[] key = Encoding.ASCII.GetBytes(UrlEncode(parameters["consumer_secret"]) + "&" + UrlEncode(parameters["token_secret"]));
        using (var hmac = new HMACSHA1(key))
        {
            string signature = Convert.ToBase64String(hmac.ComputeHash(Encoding.ASCII.GetBytes(GetSignatureBase(url, method, formBody))));
            parameters["signature"] = signature;
            return signature;
        }
    }

    private IEnumerable<KeyValuePair<string, string>> SortedSentParameters()
    {
        var keys = new List<string>(parameters.Keys);
        keys.Sort(string.CompareOrdinal);
        foreach (string key in keys)
        {
            string value = parameters[key];
            if (value.Length == 0 || key.EndsWith("secret", StringComparison.Ordinal))
                continue;
            yield return new KeyValuePair<string, string>(key, value);
        }
    }

    public string EncodeRequestParameters()
    {
        var text = new StringBuilder();
        foreach (var entry in SortedSentParameters())
            text.Append("oauth_").Append(entry.Key).Append("=\"").Append(UrlEncode(entry.Value)).Append("\", ");
        return text.ToString().TrimEnd(' ', ',');
    }

    public byte[] EncodeRequestParametersAsBytes()
    {
        var text = new StringBuilder();
        foreach (var entry in SortedSentParameters())
            text.Append(UrlEncode(entry.Key)).Append('=').Append(UrlEncode(entry.Value)).Append('&');
        return new UTF8Encoding(false).GetBytes(text.ToString().TrimEnd(' ', ',', '&'));
    }

    public string GenerateAuthorizationHeader(string url, string method)
    {
        NewRequest();
        return GenerateAuthorizationHeader(url, method, null);
    }

    // Signs with the current nonce and timestamp.
    public string GenerateAuthorizationHeader(string url, string method, string realm)
    {
        if (parameters["consumer_key"].Length == 0)
            throw new ArgumentException("RestOAuth: the consumer key is empty");
        if (parameters["signature_method"].Length == 0)
            throw new ArgumentException("RestOAuth: the signature method is empty");
        Sign(url, method);
        var header = new StringBuilder("OAuth ");
        if (!string.IsNullOrEmpty(realm))
            header.Append("realm=\"").Append(realm).Append("\", ");
        header.Append(EncodeRequestParameters());
        return header.ToString();
    }

    public RestOAuthResponse AcquireRequestToken(string url, string method)
    {
        NewRequest();
        return AcquireToken(url, method);
    }

    public RestOAuthResponse AcquireAccessToken(string url, string method, string verifier)
    {
        NewRequest();
        parameters["verifier"] = verifier ?? "";
        return AcquireToken(url, method);
    }

    private RestOAuthResponse AcquireToken(string url, string method)
    {
        Uri uri;
        if (!Uri.TryCreate(url, UriKind.Absolute, out uri) || uri.Scheme != Uri.UriSchemeHttps)
            throw new ArgumentException("RestOAuth: token requests go to https addresses only, not " + url);
        string header = GenerateAuthorizationHeader(url, method, null);
        var request = (HttpWebRequest)WebRequest.Create(uri);
        request.Method = method;
        request.Headers.Add("Authorization", header);
        string text;
        using (var answer = request.GetResponse())
        using (var reader = new StreamReader(answer.GetResponseStream()))
            text = reader.ReadToEnd();
        var response = new RestOAuthResponse(text);
        parameters["token"] = response["oauth_token"] ?? "";
        parameters["token_secret"] = response["oauth_token_secret"] ?? "";
        return response;
    }
}
