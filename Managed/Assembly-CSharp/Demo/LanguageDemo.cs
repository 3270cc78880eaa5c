using VezerEngine;

// Shows the language tables on the demo data: the language the start-up chose, a text in it, and
// on the first run (English) a switch to German that this object hears as the language-changed
// broadcast. The choice is saved, so the next run starts in German.
public class LanguageDemo : MonoBehaviour
{
    private const string GreetingKey = "greeting";
    private const string FarewellKey = "farewell";

    void Start()
    {
        LanguageCode start = LanguageTables.GetCurrentLanguage();
        Debug.Log("Languages: available " + string.Join(", ", LanguageTables.availableLanguages.ToArray()) + "; starting in " + start);
        LogTexts();
        if (start == LanguageCode.en)
        {
            LanguageTables.SetLanguage(LanguageCode.de);
            LogTexts();
        }
        else
            Debug.Log("Languages: the saved language " + start + " was read back");
    }

    void OnLanguageChanged(LanguageCode language)
    {
        Debug.Log("Languages: " + name + " heard that the language is now " + language);
    }

    private static void LogTexts()
    {
        Debug.Log("Languages: [" + LanguageTables.GetCurrentLanguage() + "] " + LanguageTables.GetTextFromDefault(GreetingKey) + " / " + LanguageTables.GetTextFromDefault(FarewellKey));
    }
}
