// Quits when the Steam client shuts down; shows the gamepad text entry and hands its text to a
// completion callback once the entry is dismissed (the dismissal arrives through the frame's pump,
// so nothing waits on the main thread); turns a user's avatar into a texture.
using System;
using System.Runtime.InteropServices;
using VezerEngine;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;

public class SteamEventHandler : MonoBehaviour
{
    public const string TextInputDescription = "Name your hero";
    public const uint TextInputMaxCharacters = 64;

    private bool textInputDismissed;
    private Action<string> textInputDone;

    public void Start()
    {
        VuvovidIzuze.Services services = SteamHost.Services;
        if (services == null)
        {
            Debug.LogError(SteamHost.MissingServiceLine);
            return;
        }
        services.Utils.LowBatteryPower += OnLowBatteryPower;
        services.Utils.SteamShutdown += OnSteamShutdown;
        services.Utils.GamepadTextInputDismissed += OnGamepadTextInputDismissed;
    }

    public void OnSteamShutdown(SteamShutdown data) { Application.Quit(); }

    public void OnLowBatteryPower(LowBatteryPower data) {}

    public void OnGamepadTextInputDismissed(GamepadTextInputDismissed data)
    {
        textInputDismissed = true;
        Action<string> done = textInputDone;
        textInputDone = null;
        if (done == null)
            return;
        string text;
        SteamHost.Services.Utils.GetEnteredGamepadTextInput(out text);
        done(text);
    }

    // Shows the single-line, plain text entry; done receives the entered text after the dismissal.
    // Answers whether the entry was shown.
    public bool ShowGamepadTextInput(Action<string> done)
    {
        textInputDismissed = false;
        bool shown = SteamHost.Services.Utils.ShowGamepadTextInput(0, 0, TextInputDescription, TextInputMaxCharacters);
        textInputDone = shown ? done : null;
        return shown;
    }

    public bool TextInputDismissed { get { return textInputDismissed; } }

    // The user's avatar (the medium size) as a texture, as GetImageTexture makes it.
    public static Texture2D GetAvatarTexture(SteamID user)
    {
        return GetImageTexture(SteamHost.Services.Friends.GetMediumFriendAvatar(user));
    }

    // The client image as an RGBA texture with mipmaps, its rows turned so the top row comes first
    // in the texture's bottom-up order; none for an invalid handle or an unknown size, and the
    // texture unfilled when the pixels cannot be copied.
    public static Texture2D GetImageTexture(ImageHandle image)
    {
        if (image.Value == 0 || image.Value == -1)
            return null;
        Utils utils = SteamHost.Services.Utils;
        uint width, height;
        if (!utils.GetImageSize(image, out width, out height))
            return null;
        int w = (int)width, h = (int)height;
        var texture = new Texture2D(w, h, TextureFormat.RGBA32, true);
        var pixels = new Color32[w * h];
        GCHandle pinned = GCHandle.Alloc(pixels, GCHandleType.Pinned);
        try
        {
            if (!utils.GetImageRGBA(image, pinned.AddrOfPinnedObject(), w * h * 4))
                return texture;
        }
        finally
        {
            pinned.Free();
        }
        FlipRows(pixels, w, h);
        texture.SetPixels32(pixels);
        texture.Apply();
        return texture;
    }

    public static void FlipRows(Color32[] pixels, int width, int height)
    {
        for (int y = 0; y < height / 2; y++)
            for (int x = 0; x < width; x++)
            {
                long top = x + (long)y * width, bottom = x + (long)(height - 1 - y) * width;
                Color32 kept = pixels[top];
                pixels[top] = pixels[bottom];
                pixels[bottom] = kept;
            }
    }
}
