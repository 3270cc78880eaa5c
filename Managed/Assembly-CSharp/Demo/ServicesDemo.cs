using System.Collections;
using VezerEngine;

// The demo's services script: it survives level loads, shows the preference the previous run wrote
// and writes the next one, reads a text asset from the resources and, at the first touch, reads the
// touch and the mouse button and loads the second level by name, yielding the load.
public class ServicesDemo : MonoBehaviour
{
    private const string kRunsKey = "demo@runs";
    private const string kLastRunKey = "demo.lastRun";

    private bool m_Loading;

    void Start()
    {
        DontDestroyOnLoad(gameObject);
        int runs = PlayerPrefs.GetInt(kRunsKey);
        if (runs == 0)
            Debug.Log("Services: no preference from a previous run");
        else
            Debug.Log("Services: the previous run wrote " + kRunsKey + " = " + runs + ", " + kLastRunKey + " = \"" + PlayerPrefs.GetString(kLastRunKey) + "\"");
        PlayerPrefs.SetInt(kRunsKey, runs + 1);
        PlayerPrefs.SetString(kLastRunKey, "run " + (runs + 1) + " started on level " + Application.loadedLevelName);
        PlayerPrefs.Save();

        TextAsset text = Resources.Load("Texts/Greeting", typeof(TextAsset)) as TextAsset;
        Debug.Log("Services: the text asset Texts/Greeting reads \"" + (text != null ? text.text : "(missing)") + "\"");

        // Loading a material finds and builds its shader.
        foreach (string path in new[] { "Materials/Ground", "Materials/Glass", "Materials/Stone", "Materials/Metal" })
        {
            VezerEngine.Object material = Resources.Load(path);
            Debug.Log("Services: the material " + path + (material != null ? " is loaded" : " is missing"));
        }
    }

    void Update()
    {
        if (m_Loading || Input.touchCount == 0)
            return;
        Touch touch = Input.GetTouch(0);
        Debug.Log("Services: touch " + touch.fingerId + " " + touch.phase + " (" + Input.touchCount + " touching) in frame " + Time.frameCount +
                  ", mouse button 0 " + (Input.GetMouseButton(0) ? "down" : "up"));
        m_Loading = true;
        StartCoroutine(LoadSecondLevel());
    }

    IEnumerator LoadSecondLevel()
    {
        AsyncOperation load = Application.LoadLevelAsync("Second");
        Debug.Log("Services: loading level Second from level " + Application.loadedLevel + ", done at once: " + load.isDone);
        yield return load;
        Debug.Log("Services: the load is done (" + load.isDone + ", progress " + load.progress + "); level " + Application.loadedLevel + " \"" +
                  Application.loadedLevelName + "\" is running");
    }

    void OnLevelWasLoaded(int level)
    {
        Debug.Log("Services: OnLevelWasLoaded(" + level + ")");
    }
}
