using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A banner ad over the game's view, hidden until shown. Without an ad service every flag is
    // false and every size zero.
    public sealed class ADBannerView
    {
        private IntPtr bannerView;

        public ADBannerView()
        {
            bannerView = InitWrapper();
        }

        ~ADBannerView()
        {
            Destroy(bannerView);
            bannerView = IntPtr.Zero;
        }

        public void Show() { Native_Show(bannerView); }
        public void Hide() { Native_Hide(bannerView); }
        public void CancelAction() { Native_CancelAction(bannerView); }

        public bool visible { get { return Native_GetVisible(bannerView); } }
        public bool loaded { get { return Native_GetLoaded(bannerView); } }
        public bool actionInProgress { get { return Native_GetActionInProgress(bannerView); } }

        public ADSizeIdentifier[] requiredSizeIdentifiers
        {
            get
            {
                int[] values = Native_GetRequiredSizeIdentifiers(bannerView);
                ADSizeIdentifier[] identifiers = new ADSizeIdentifier[values.Length];
                for (int i = 0; i < values.Length; ++i)
                    identifiers[i] = (ADSizeIdentifier)values[i];
                return identifiers;
            }
            set
            {
                int[] values = new int[value != null ? value.Length : 0];
                for (int i = 0; i < values.Length; ++i)
                    values[i] = (int)value[i];
                Native_SetRequiredSizeIdentifiers(bannerView, values);
            }
        }

        public ADSizeIdentifier currentSizeIdentifier
        {
            get { return (ADSizeIdentifier)Native_GetCurrentSizeIdentifier(bannerView); }
            set { Native_SetCurrentSizeIdentifier(bannerView, (int)value); }
        }

        public bool autoSize
        {
            get { return Native_GetAutoSize(bannerView); }
            set { Native_SetAutoSize(bannerView, value); }
        }

        public ADPosition autoPosition
        {
            get { return (ADPosition)Native_GetAutoPosition(bannerView); }
            set { Native_SetAutoPosition(bannerView, (int)value); }
        }

        // The banner's origin in points.
        public Vector2 position
        {
            get { Vector2 value; INTERNAL_get_position(bannerView, out value); return value; }
            set { INTERNAL_set_position(bannerView, ref value); }
        }

        // The size in points of a content size.
        public static Vector2 GetSizeFromSizeIdentifier(ADSizeIdentifier identifier)
        {
            Vector2 size;
            INTERNAL_GetSizeFromSizeIdentifier((int)identifier, out size);
            return size;
        }

        // Null when the banner has no error.
        public ADError error
        {
            get
            {
                int code;
                string description, reason;
                if (!Native_GetError(bannerView, out code, out description, out reason))
                    return null;
                return new ADError(code, description, reason);
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr InitWrapper();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Destroy(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_Show(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_Hide(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetVisible(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetLoaded(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetActionInProgress(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_CancelAction(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetError(IntPtr view, out int code, out string description, out string reason);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Native_GetCurrentSizeIdentifier(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_SetCurrentSizeIdentifier(IntPtr view, int identifier);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int[] Native_GetRequiredSizeIdentifiers(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_SetRequiredSizeIdentifiers(IntPtr view, int[] identifiers);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_GetSizeFromSizeIdentifier(int identifier, out Vector2 size);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_get_position(IntPtr view, out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_set_position(IntPtr view, ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool Native_GetAutoSize(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_SetAutoSize(IntPtr view, bool autoSize);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Native_GetAutoPosition(IntPtr view);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Native_SetAutoPosition(IntPtr view, int mode);
    }
}
