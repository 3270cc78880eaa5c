// The REST kit's request: GET and form requests through the engine's WWW relative to a base
// address, run as coroutines on a host behaviour that survives level loads; the answer, decoded
// as JSON where it is JSON, goes to a callback of (error text, result). Debug logs never show a
// query's values or the Authorization, Cookie and Set-Cookie headers.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

public class RestRequest
{
    public const string HostObjectName = "RestKitHost";
    private const char PathPrefix = '/';
    private const string ContentTypeHeader = "content-type";
    private const string Redacted = "<redacted>";
    private static readonly string[] JsonMediaTypes = { "application/json", "text/json" };
    private static readonly string[] SecretHeaders = { "authorization", "cookie", "set-cookie" };

    public delegate void Callback(string error, object result);

    public string baseUrl = "";
    public GameObject hostObject;
    public MonoBehaviour hostBehaviour;
    public bool debugLogging;
    public bool forceJsonResponse;

    public virtual GameObject GetHostObject()
    {
        if (hostObject == null)
        {
            hostObject = GameObject.Find(HostObjectName);
            if (hostObject == null)
            {
                hostObject = new GameObject(HostObjectName);
                VezerEngine.Object.DontDestroyOnLoad(hostObject);
            }
        }
        return hostObject;
    }

    public MonoBehaviour GetHost()
    {
        if (hostBehaviour == null)
            hostBehaviour = GetHostObject().AddComponent<RestHostBehaviour>();
        return hostBehaviour;
    }

    public void Get(string path, Callback callback) { Get(path, null, callback); }
    public void Post(string path, Callback callback) { Post(path, null, callback); }
    public void PostAlternate(string path, Callback callback) { PostAlternate(path, null, callback); }

    public void Get(string path, Dictionary<string, object> parameters, Callback callback)
    {
        GetHost().StartCoroutine(SendRequest(path, 0, parameters, callback));
    }

    public void Post(string path, Dictionary<string, object> parameters, Callback callback)
    {
        GetHost().StartCoroutine(SendRequest(path, 1, parameters, callback));
    }

    public void PostAlternate(string path, Dictionary<string, object> parameters, Callback callback)
    {
        GetHost().StartCoroutine(SendRequest(path, 2, parameters, callback));
    }

    public virtual IEnumerator SendRequest(string path, int verb, Dictionary<string, object> parameters, Callback callback)
    {
        if (path.Length > 0 && path[0] == PathPrefix)
            path = path.Substring(1);
        WWW web = BuildRequest(path, verb, parameters);
        while (!web.isDone)
            yield return null;
        if (debugLogging)
        {
            Debug.Log("RestRequest error: " + web.error);
            Debug.Log("RestRequest text: " + web.text);
            var lines = new List<string> { "RestRequest response headers:" };
            if (web.responseHeaders != null)
                foreach (var header in web.responseHeaders)
                    lines.Add(string.Format("{0}: {1}", header.Key, ShownHeaderValue(header.Key, header.Value)));
            RestDebugUtil.LogObject(lines);
        }
        if (callback != null)
            ProcessResponse(web, callback);
        web.Dispose();
    }

    public virtual WWW BuildRequest(string path, int verb, Dictionary<string, object> parameters)
    {
        var address = new StringBuilder(baseUrl).Append(path);
        WWWForm form = verb == 1 || verb == 2 ? new WWWForm() : null;
        if (parameters != null && parameters.Count > 0)
        {
            bool first = path.IndexOf('?') < 0;
            foreach (var entry in parameters)
            {
                if (form != null)
                {
                    if (entry.Value is string)
                        form.AddField(entry.Key, (string)entry.Value);
                    else if (entry.Value is byte[])
                        form.AddBinaryData(entry.Key, (byte[])entry.Value);
                }
                else if (entry.Value is string)
                {
                    address.Append(first ? '?' : '&').Append(WWW.EscapeURL(entry.Key)).Append('=').Append(WWW.EscapeURL((string)entry.Value));
                    first = false;
                }
            }
        }
        if (debugLogging)
            Debug.Log("RestRequest address: " + ShownAddress(address.ToString()));
        return form != null ? new WWW(address.ToString(), form) : new WWW(address.ToString());
    }

    public virtual Hashtable HeadersForVerb(int verb)
    {
        if (verb != 2)
            return null;
        var headers = new Hashtable();
        headers["X-HTTP-Method-Override"] = "PUT";
        return headers;
    }

    public virtual void ProcessResponse(WWW web, Callback callback)
    {
        if (web.error != null)
        {
            callback(web.error, null);
            return;
        }
        if (IsJsonResponse(web))
        {
            object result = RestJson.JsonDecode(web.text);
            callback(null, result ?? web.text);
            return;
        }
        callback(null, web.text);
    }

    public bool IsJsonResponse(WWW web)
    {
        if (forceJsonResponse)
            return true;
        if (web.responseHeaders == null)
            return false;
        foreach (var header in web.responseHeaders)
        {
            if (header.Key.ToLowerInvariant() != ContentTypeHeader || header.Value == null)
                continue;
            string value = header.Value.ToLowerInvariant();
            foreach (string type in JsonMediaTypes)
                if (value.Contains(type))
                    return true;
        }
        return false;
    }

    // The address with every query value replaced.
    public static string ShownAddress(string address)
    {
        int query = address.IndexOf('?');
        if (query < 0)
            return address;
        var shown = new StringBuilder(address.Substring(0, query + 1));
        string[] pieces = address.Substring(query + 1).Split('&');
        for (int i = 0; i < pieces.Length; ++i)
        {
            if (i > 0)
                shown.Append('&');
            int equals = pieces[i].IndexOf('=');
            shown.Append(equals < 0 ? pieces[i] : pieces[i].Substring(0, equals + 1) + Redacted);
        }
        return shown.ToString();
    }

    public static string ShownHeaderValue(string name, string value)
    {
        return Array.IndexOf(SecretHeaders, name.ToLowerInvariant()) >= 0 ? Redacted : value;
    }
}
