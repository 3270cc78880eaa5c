// A token server's form-encoded answer: name=value pairs joined by '&'.
using System.Collections.Generic;

public class RestOAuthResponse
{
    public string allText;
    private readonly Dictionary<string, string> values = new Dictionary<string, string>();

    public RestOAuthResponse(string text)
    {
        allText = text;
        foreach (string piece in text.Split('&'))
        {
            string[] pair = piece.Split('=');
            if (pair.Length >= 2)
                values.Add(pair[0], pair[1]);
        }
    }

    // Null for a name the answer does not hold.
    public string this[string name]
    {
        get
        {
            string value;
            return values.TryGetValue(name, out value) ? value : null;
        }
    }
}
