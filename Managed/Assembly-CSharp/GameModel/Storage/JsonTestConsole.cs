using VezerEngine;

// A diagnostic behaviour for the JSON library. Its start-up logs a tour of the values; its screen
// is a text area over jsonText and two buttons, whose actions are ParseText and ClearText.
public class JsonTestConsole : MonoBehaviour
{
    public Component hiddenOnStart;
    public string jsonText = "{\"name\":\"Vezer\",\"level\":3,\"ratio\":0.5,\"tags\":[\"a\",\"b\",],\"seen\":true,\"none\":null}";

    private const string ParseFailedText = "JsonTestConsole: the text is not a JSON map";
    private const string ParseSucceededText = "JsonTestConsole: parsed ";
    private const string ParseButtonText = "Parse";
    private const string ClearButtonText = "Clear";

    void Start()
    {
        if (hiddenOnStart != null)
            hiddenOnStart.gameObject.SetActive(false);
        JsonMap.Parse(jsonText);
        LogSample(SampleMap("first"));
        LogSample(SampleMap("second"));
    }

    private static JsonMap SampleMap(string name)
    {
        var map = new JsonMap();
        map.Add("name", name);
        map.Add("count", 123);
        map.Add("done", false);
        map.Add("nothing", new JSONValue(JsonValueKind.Null));
        return map;
    }

    private static void LogSample(JsonMap map)
    {
        foreach (var member in map)
            Debug.Log("JsonTestConsole: " + member.Key + " = " + member.Value + " (" + member.Value.kind + ")");
        Debug.Log("JsonTestConsole: count as a number " + map.GetNumber("count"));
        Debug.Log("JsonTestConsole: map " + map);
        Debug.Log("JsonTestConsole: name text " + map.GetString("name"));
        Debug.Log("JsonTestConsole: done written " + map.GetValue("done"));
        Debug.Log("JsonTestConsole: has nothing " + map.ContainsKey("nothing"));
        map.Remove("done");
        Debug.Log("JsonTestConsole: without done " + map);
        map.Clear();
        Debug.Log("JsonTestConsole: cleared " + map);
    }

    void OnGUI()
    {
        jsonText = GUI.TextArea(TextAreaRect(Screen.width, Screen.height), jsonText);
        if (GUI.Button(ParseButtonRect(Screen.width), ParseButtonText))
            ParseText();
        if (GUI.Button(ClearButtonRect(Screen.width), ClearButtonText))
            ClearText();
    }

    // The parse button: logs the map of jsonText or a failure.
    public void ParseText()
    {
        JsonMap map = JsonMap.Parse(jsonText);
        if (map == null)
        {
            Debug.LogError(ParseFailedText);
            return;
        }
        Debug.Log(ParseSucceededText + map);
    }

    // The clear button.
    public void ClearText()
    {
        jsonText = "";
    }

    // Where the controls go on a screen of that size (pixels, x and y from the top left).
    public static Rect TextAreaRect(int screenWidth, int screenHeight)
    {
        return new Rect(0, 0, screenWidth - 300, screenHeight - 5);
    }

    public static Rect ParseButtonRect(int screenWidth)
    {
        return new Rect(screenWidth - 150, 10, 145, 75);
    }

    public static Rect ClearButtonRect(int screenWidth)
    {
        return new Rect(screenWidth - 150, 95, 145, 75);
    }
}
