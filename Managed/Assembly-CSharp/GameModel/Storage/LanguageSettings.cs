using System;
using VezerEngine;

// The language tables' settings asset: the tables every language has (the first is the default
// table and decides whether a language exists), the fallback language and whether the device's
// language comes first.
public class LanguageSettings : ScriptableObject
{
    public string[] tableNames;
    public string defaultLanguageName;
    public bool useSystemLanguage;

    internal const string DefaultLanguage = "en";

    // The members in value order, with their names.
    private static readonly LanguageCode[] codes = (LanguageCode[])Enum.GetValues(typeof(LanguageCode));
    private static readonly string[] names = Array.ConvertAll(codes, code => code.ToString());

    public LanguageSettings()
    {
        defaultLanguageName = DefaultLanguage;
        useSystemLanguage = true;
    }

    // The language of that name in any case (compared invariantly, so that no culture's casing
    // rules change a name); English, logged, when none matches.
    public static LanguageCode ParseLanguageCode(string name)
    {
        string lower = name != null ? name.ToLowerInvariant() : null;
        for (int i = 0; i < codes.Length; ++i)
            if (codes[i] != LanguageCode.none && string.Equals(names[i], lower, StringComparison.Ordinal))
                return codes[i];
        Debug.LogError("LanguageSettings: no language is named \"" + name + "\"; using " + LanguageCode.en);
        return LanguageCode.en;
    }

    internal static LanguageCode[] CodesInValueOrder
    {
        get { return codes; }
    }
}
