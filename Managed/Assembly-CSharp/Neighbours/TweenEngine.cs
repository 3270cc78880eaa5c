// Stand-in for the tween library's screen fade until GUI textures are drawn: a fade goes to the
// output as "SetFadeTexture <depth>" and "CameraFadeTo <alpha> <time>"; nothing is drawn.
using System.Globalization;
using VezerEngine;

public partial class TweenEngine
{
    public static IStandInOutput output;
    private static bool s_FadeSet;

    private static void Write(string line)
    {
        if (output != null)
            output.Write(line);
    }

    public static void SetFadeTexture(Texture2D texture, int depth)
    {
        s_FadeSet = true;
        Write("SetFadeTexture " + depth.ToString(CultureInfo.InvariantCulture));
    }

    public static void CameraFadeTo(float alpha, float time)
    {
        if (!s_FadeSet)
        {
            Debug.LogError(TweenConstants.NoFadeObjectError);
            return;
        }
        Write("CameraFadeTo " + alpha.ToString("R", CultureInfo.InvariantCulture) + " " + time.ToString("R", CultureInfo.InvariantCulture));
    }
}
