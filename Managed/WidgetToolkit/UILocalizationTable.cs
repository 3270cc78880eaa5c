using System.Collections.Generic;
using VezerEngine;

// The toolkit's own localisation: one text asset of "key = value" lines per language, named by
// the language. The chosen language is kept in the player preferences; every load is announced
// to the whole scene with the table as argument.
[AddedAtRunTime]
public class UILocalizationTable : MonoBehaviour
{
    private static UILocalizationTable instance;

    public string startingLanguage;
    public TextAsset[] languages;
    private Dictionary<string, string> entries = new Dictionary<string, string>();
    private string currentLanguage;

    public static UILocalizationTable GetInstance() { return instance; }

    // The current language, chosen on first use: the stored preference, the starting language,
    // then the first language asset.
    public string GetLanguage()
    {
        if (string.IsNullOrEmpty(currentLanguage))
            SetLanguage(PlayerPrefs.GetString(UIToolkitTexts.LanguagePreferenceKey, ""));
        if (string.IsNullOrEmpty(currentLanguage))
            SetLanguage(startingLanguage);
        if (string.IsNullOrEmpty(currentLanguage) && languages != null && languages.Length > 0 && languages[0] != null)
            SetLanguage(languages[0].name);
        return currentLanguage;
    }

    // An empty name empties the table, forgets the language and deletes the preference, so the
    // next question for the language chooses again. A name no asset bears deletes the preference.
    public void SetLanguage(string name)
    {
        if (languages == null || string.CompareOrdinal(name, currentLanguage) == 0)
            return;
        if (string.IsNullOrEmpty(name))
        {
            entries.Clear();
            currentLanguage = null;
            PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
            return;
        }
        foreach (TextAsset asset in languages)
        {
            if (asset != null && string.CompareOrdinal(asset.name, name) == 0)
            {
                Load(asset);
                return;
            }
        }
        PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
    }

    public void Load(TextAsset asset)
    {
        if (asset == null)
            return;
        currentLanguage = asset.name;
        PlayerPrefs.SetString(UIToolkitTexts.LanguagePreferenceKey, currentLanguage);
        entries = new TextAssetLineReader(asset).ReadDictionary();
        UIToolUtil.Broadcast(UIToolkitTexts.LanguageChangeMessage, this);
    }

    // The entry's value, or the key itself when the loaded table has none.
    public string Get(string key)
    {
        string value;
        if (key != null && entries.TryGetValue(key, out value))
            return value;
        return key;
    }

    public void RegisterInstance()
    {
        if (instance == null)
            instance = this;
    }

    public void UnregisterInstance()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    private void Awake() { RegisterInstance(); }

    private void OnEnable() { RegisterInstance(); }

    private void OnDestroy() { UnregisterInstance(); }
}
