using VezerEngine;

// A location of the travel map; its object's name is the place key. So far only its shown name.
public class Place : MonoBehaviour
{
    public const string PlacesTable = "Places";

    // The place's name in the current language.
    public string GetDisplayName()
    {
        return LanguageTables.GetText(name, PlacesTable);
    }
}
