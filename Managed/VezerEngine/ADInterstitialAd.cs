using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A full-screen ad; presenting it pauses the game until it is dismissed. Without an ad service
    // it never loads.
    public sealed class ADInterstitialAd
    {
        private IntPtr interstitialView;

        public ADInterstitialAd()
        {
            interstitialView = InitWrapper();
        }

        ~ADInterstitialAd()
        {
            Destroy(interstitialView);
            interstitialView = IntPtr.Zero;
        }

        public bool loaded { get { return Native_GetLoaded(interstitialView); } }
        public bool actionInProgress { get { return Native_GetActionInProgress(interstitialView); } }
        public bool visible { get { return Native_GetVisible(interstitialView); } }
        public void CancelAction() { Native_CancelAction(interstitialView); }
        // False when there is no loaded ad.
        public bool Present() { return Native_Present(interstitialView); }

        public ADError error
        {
            get
            {
                int code;
                string description, reason;
                if (!Native_GetError(interstitialView, out code, out description, out reason))
                    return null;
                return new ADError(code, description, reason);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr InitWrapper();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Destroy(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetLoaded(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetActionInProgress(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_CancelAction(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetVisible(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_Present(IntPtr ad);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetError(IntPtr ad, out int code, out string description, out string reason);
    }
}
