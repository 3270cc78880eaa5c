using System;
using VuvovidIzuze.Utility;

namespace VuvovidIzuze.Implementations
{
// The client's application settings: the game languages, the low-violence, cybercafe and ban flags,
// the beta branch's name and the request to check the installed content. It has no reports.
public class Apps : SteamService
{
    private const int BetaNameSize = 128;

    public override void RaiseQueuedEvents() {}
    public override void ReleaseCallbackState() {}
    public override void CheckInterfaceState() {}

    public bool IsLowViolence()
    {
        CheckIfUsable();
        return NativeMethods.Apps_IsLowViolence();
    }

    public bool IsCybercafe()
    {
        CheckIfUsable();
        return NativeMethods.Apps_IsCybercafe();
    }

    public bool IsVACBanned()
    {
        CheckIfUsable();
        return NativeMethods.Apps_IsVACBanned();
    }

    // A null text from the native side is a null string.
    public string GetCurrentGameLanguage()
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8StringOrNull(NativeMethods.Apps_GetCurrentGameLanguage());
    }

    public string GetAvailableGameLanguages()
    {
        CheckIfUsable();
        return NativeAccess.ReadUtf8StringOrNull(NativeMethods.Apps_GetAvailableGameLanguages());
    }

    // The name is read from a zeroed buffer of 128 bytes whatever the native result is.
    public bool GetCurrentBetaName(out string name)
    {
        CheckIfUsable();
        using (var buffer = new NativeBuffer(BetaNameSize))
        {
            bool result = NativeMethods.Apps_GetCurrentBetaName(buffer.Pointer, buffer.Size);
            name = buffer.ReadUtf8Text();
            return result;
        }
    }

    public AppsGetCurrentBetaNameResult GetCurrentBetaName()
    {
        var result = new AppsGetCurrentBetaNameResult();
        result.Success = GetCurrentBetaName(out result.Name);
        return result;
    }

    public bool MarkContentCorrupt(bool missingFilesOnly)
    {
        CheckIfUsable();
        return NativeMethods.Apps_MarkContentCorrupt(missingFilesOnly);
    }
}
}
