using VezerEngine;

// The screens' level changes: each is logged, then the level loads in the background.
public static class LevelLoader
{
    public const string LoadingLog = "LevelLoader: loading ";

    public static void Load(string name)
    {
        Debug.Log(LoadingLog + name);
        Application.LoadLevelAsync(name);
    }

    public static void Load(int index)
    {
        Debug.Log(LoadingLog + index.ToString(System.Globalization.CultureInfo.InvariantCulture));
        Application.LoadLevelAsync(index);
    }
}
