// Stand-in for the tween library's launchers (the component is in Managed/TweenLibrary/). Every
// launch goes to the output as "<kind> <object> <key>=<value>…"; nothing moves. An odd argument
// count and a fade without a fade texture are logged as the library does.
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VezerEngine;

public partial class TweenEngine
{
    public static IStandInOutput output;
    // Whether a fade object was set up; its texture is not drawn yet.
    private static bool s_FadeSet;

    private static void Write(string line)
    {
        if (output != null)
            output.Write(line);
    }

    public static Hashtable MakeArgs(params object[] keysAndValues)
    {
        var args = new Hashtable();
        if (keysAndValues == null || keysAndValues.Length % 2 != 0)
        {
            Debug.LogError("TweenEngine.MakeArgs: an odd number of keys and values (" + (keysAndValues == null ? 0 : keysAndValues.Length) + ")");
            return args;
        }
        for (int i = 0; i < keysAndValues.Length; i += 2)
            args[keysAndValues[i]] = keysAndValues[i + 1];
        return args;
    }

    private static void Record(string kind, GameObject target, Hashtable args)
    {
        var keys = new List<string>();
        foreach (object key in args.Keys)
            keys.Add(key.ToString());
        keys.Sort(System.StringComparer.Ordinal);
        var text = new StringBuilder(kind).Append(' ').Append(target != null ? target.name : "(none)");
        foreach (string key in keys)
        {
            object value = args[key];
            string shown = value is float ? ((float)value).ToString("R", CultureInfo.InvariantCulture) : value.ToString();
            text.Append(' ').Append(key).Append('=').Append(shown);
        }
        Write(text.ToString());
    }

    public static void LaunchSimpleTweenA(GameObject target, Hashtable args)
    {
        Record("A", target, args);
    }

    public static void LaunchSimpleTweenB(GameObject target, Hashtable args)
    {
        Record("B", target, args);
    }

    public static void TweenAmount(GameObject target, Vector3 amount, float time)
    {
        LaunchSimpleTweenA(target, MakeArgs(GameConstants.TweenAmountKey, amount, GameConstants.TweenTimeKey, time));
    }

    public static void SetFadeTexture(Texture2D texture, int depth)
    {
        s_FadeSet = true;
        Write("SetFadeTexture " + depth.ToString(CultureInfo.InvariantCulture));
    }

    public static void CameraFadeTo(float alpha, float time)
    {
        // Scripts cannot make textures yet, so a fade object set up without one still fades.
        if (!s_FadeSet)
        {
            Debug.LogError("TweenEngine.CameraFadeTo: no fade texture is set");
            return;
        }
        Write("CameraFadeTo " + alpha.ToString("R", CultureInfo.InvariantCulture) + " " + time.ToString("R", CultureInfo.InvariantCulture));
    }
}
