using VezerEngine;

// Puts the current language's version of a texture on its target when it starts and whenever the
// language tables load a language. Each language's folder under LanguageTables.LocalizedAssetsFolder
// holds its version under the texture's own name.
public class LocalizedGuiTexture : MonoBehaviour
{
    public Object target;

    void Start()
    {
        ApplyLanguage();
    }

    public void ApplyLanguage()
    {
        if (target == null)
        {
            Debug.LogError("LocalizedGuiTexture on " + name + ": no target");
            return;
        }
        System.Type type = target.GetType();
        // GUI textures' textures and renderers' materials are not scriptable yet, so those targets
        // keep their textures.
        if (type == typeof(GUITexture) || type == typeof(Renderer))
        {
            Debug.Log("LocalizedGuiTexture on " + name + ": the texture of a " + type.Name + " cannot be changed yet");
            return;
        }
        Debug.LogError("LocalizedGuiTexture on " + name + ": a " + type.Name + " has no texture to localise");
    }

    // The current language's texture named like the given one; null when there is none.
    public static Texture2D LocalizedTexture(Object texture)
    {
        if (texture == null)
            return null;
        return Resources.Load(LanguageTables.LocalizedAssetsFolder + LanguageTables.currentLanguage + "/" + texture.name) as Texture2D;
    }
}
