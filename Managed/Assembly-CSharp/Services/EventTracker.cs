// Records game events for usage statistics and posts them in batches to the collection endpoint:
// each record a JSON object with a time stamp, a type and one name/value pair; more than 20
// waiting records, or the quit, send them. At start it sends a batch describing the run. Sending is
// fire and forget. The endpoint and the request header's value are settings of the scene: without
// both, or for an endpoint that is not https, nothing is sent. Bodies are UTF-8.
using System;
using System.Collections;
using System.Globalization;
using System.Text;
using VezerEngine;

[AddedAtRunTime]
public class EventTracker : MonoBehaviour
{
    public const int BatchTrigger = 20;
    public const string TimeKey = "time";
    public const string TypeKey = "type";
    public const string EventType = "event";
    public const string RunStartType = "start";
    public const string InfoType = "info";
    public const string RunEndType = "end";
    public const string LanguageKey = "language";
    public const string SystemLanguageKey = "systemLanguage";
    public const string PlatformKey = "platform";
    public const string PlayTimeKey = "playTime";
    public const string IdKey = "id";
    public const string AppKey = "app";
    public const string AppValue = "vezer";
    public const string EventsKey = "events";
    public const string EnvelopeVersion = "v001";
    public const string HeaderName = "X-Collector-Key";
    // The install id in the player preferences.
    public const string InstallIdKey = "trackerInstallId";
    public const char IdSeparator = '-';
    public const string TimeFormat = "o";
    public const int TimeLength = 23;
    public const string SecureScheme = "https://";

    public static EventTracker instance;

    // Set in the scene: the collection endpoint and the value of the request header.
    public string endpointUrl = "";
    public string headerValue = "";

    public JsonList events;

    public void Awake()
    {
        instance = this;
    }

    public void Start()
    {
        events = new JsonList();
        var run = new JsonList();
        run.Add(new JSONValue(Record(RunStartType)));
        run.Add(new JSONValue(Record(InfoType, LanguageKey, LanguageTables.GetCurrentLanguage().ToString().ToLowerInvariant())));
        run.Add(new JSONValue(Record(InfoType, SystemLanguageKey, Application.systemLanguage.ToString())));
        run.Add(new JSONValue(Record(InfoType, PlatformKey, Environment.OSVersion.Platform.ToString())));
        Send(run);
    }

    public void OnApplicationQuit()
    {
        OnQuit();
    }

    private static string Now(bool cut)
    {
        string text = DateTime.Now.ToString(TimeFormat, CultureInfo.InvariantCulture);
        return cut && text.Length > TimeLength ? text.Substring(0, TimeLength) : text;
    }

    private static JsonMap Record(string type)
    {
        var record = new JsonMap();
        record.Add(TimeKey, new JSONValue(Now(true)));
        record.Add(TypeKey, new JSONValue(type));
        return record;
    }

    private static JsonMap Record(string type, string name, string value)
    {
        JsonMap record = Record(type);
        record.Add(name, new JSONValue(value ?? ""));
        return record;
    }

    // The model's and the services' calls: a record on the tracker, when there is one.
    public static void TrackEvent(string name, string value)
    {
        if (instance != null)
            instance.Track(name, value);
    }

    public void Track(string name, string value)
    {
        if (events == null)
            events = new JsonList();
        events.Add(new JSONValue(Record(EventType, name, value)));
        if (events.Count > BatchTrigger)
        {
            Send(events);
            events = new JsonList();
        }
    }

    public void OnQuit()
    {
        if (events == null)
            events = new JsonList();
        if (events.Count > 0)
        {
            Send(events);
            events = new JsonList();
        }
        var end = new JsonList();
        JsonMap record = Record(RunEndType);
        record.Add(PlayTimeKey, new JSONValue((double)Mathf.RoundToInt(Time.realtimeSinceStartup)));
        end.Add(new JSONValue(record));
        Send(end);
    }

    public static string GetInstallId()
    {
        string stored = PlayerPrefs.GetString(InstallIdKey, "");
        if (stored.Length > 0)
            return stored;
        var id = new StringBuilder(Now(false)).Append(IdSeparator);
        for (int i = 0; i < 4; ++i)
            id.Append(VezerEngine.Random.Range(0, 10).ToString(CultureInfo.InvariantCulture));
        return id.ToString();
    }

    // The envelope's text: the install id, the app, the version and the batch.
    public static string Envelope(JsonList batch)
    {
        var envelope = new JsonMap();
        envelope.Add(IdKey, new JSONValue(GetInstallId()));
        envelope.Add(AppKey, new JSONValue(AppValue));
        envelope.Add(EventType, new JSONValue(EnvelopeVersion));
        envelope.Add(EventsKey, new JSONValue(batch));
        return envelope.ToString();
    }

    public bool CanSend
    {
        get
        {
            return !string.IsNullOrEmpty(headerValue) && endpointUrl != null &&
                   endpointUrl.StartsWith(SecureScheme, StringComparison.OrdinalIgnoreCase) && endpointUrl.Length > SecureScheme.Length;
        }
    }

    // Posts the batch; the request is not kept. Without the settings nothing is sent.
    public void Send(JsonList batch)
    {
        if (!CanSend)
            return;
        var headers = new Hashtable { { HeaderName, headerValue } };
        new WWW(endpointUrl, new UTF8Encoding(false).GetBytes(Envelope(batch)), headers);
    }
}
