// Stand-in for the UI widget toolkit's localisation table: its language files and its current
// language. Loading a language records the asset.
using VezerEngine;

public class UILocalizationTable : MonoBehaviour
{
    public static UILocalizationTable instance;

    internal const string LanguagePrefKey = "UILanguage";

    public TextAsset[] languages;
    // The asset of the language loaded last (what the toolkit would read its texts from).
    public TextAsset loadedLanguage;

    private string language;

    void Awake()
    {
        instance = this;
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    // The language: the saved one or the first file's name until one is set; setting a different
    // name loads the file of that name.
    public string currentLanguage
    {
        get
        {
            if (string.IsNullOrEmpty(language))
            {
                string saved = PlayerPrefs.GetString(LanguagePrefKey, "");
                if (saved.Length > 0)
                    return saved;
                if (languages != null && languages.Length > 0 && languages[0] != null)
                    return languages[0].name;
            }
            return language;
        }
        set
        {
            if (value == language)
                return;
            language = value;
            loadedLanguage = null;
            if (languages != null)
                foreach (TextAsset asset in languages)
                    if (asset != null && asset.name == value)
                        loadedLanguage = asset;
            if (loadedLanguage == null)
                Debug.LogError("UILocalizationTable: no language file named " + value);
            else
                PlayerPrefs.SetString(LanguagePrefKey, value);
        }
    }
}
