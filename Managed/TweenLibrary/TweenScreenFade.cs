using System.Collections;
using VezerEngine;
using K = TweenConstants;

// The screen fade: one shared fade object, a GUI texture over the scene whose alpha the colour
// launchers tween. It is made by SetFadeTexture and lives until it is destroyed.
public partial class TweenEngine
{
    // Absent while none or destroyed.
    public static GameObject fadeObject;

    // Creates the fade object when there is none; an existing one keeps its texture and depth.
    public static void SetFadeTexture(Texture texture, int depth)
    {
        if (fadeObject)
            return;
        fadeObject = new GameObject(K.FadeObjectName);
        fadeObject.transform.position = new Vector3(0.5f, 0.5f, depth);
        var cover = (GUITexture)fadeObject.AddComponent("GUITexture");
        cover.texture = texture;
        cover.color = new Color(0.5f, 0.5f, 0.5f, 0f);
    }

    private static bool HasFadeObject()
    {
        if (fadeObject)
            return true;
        Debug.LogError(K.NoFadeObjectError);
        return false;
    }

    // Covers the screen by amount at once and uncovers it over the duration.
    public static void QuickTween(float amount, float duration)
    {
        if (HasFadeObject())
            LaunchScreenFadeFrom(MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchScreenFadeFrom(Hashtable args)
    {
        if (HasFadeObject())
            LaunchColorFrom(fadeObject, args);
    }

    // Covers the screen up to amount over the duration.
    public static void QuickScreenFadeTo(float amount, float duration)
    {
        if (HasFadeObject())
            LaunchScreenFadeTo(MakeArgs(K.Amount, amount, K.Duration, duration));
    }

    public static void LaunchScreenFadeTo(Hashtable args)
    {
        if (HasFadeObject())
            LaunchColorTo(fadeObject, args);
    }

    public static void SetFadeDepth(int depth)
    {
        if (!fadeObject)
            return;
        Vector3 position = fadeObject.transform.position;
        fadeObject.transform.position = new Vector3(position.x, position.y, depth);
    }

    public static void SwapFadeTexture(Texture texture)
    {
        if (fadeObject)
            fadeObject.GetComponent<GUITexture>().texture = texture;
    }

    public static void DestroyFadeObject()
    {
        if (fadeObject)
            Destroy(fadeObject);
    }
}
