using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The making of a bundle from bytes in memory (AssetBundle.CreateFromMemory).
    [StructLayout(LayoutKind.Sequential)]
    public sealed class AssetBundleCreateRequest : AsyncOperation
    {
        private AssetBundleCreateRequest()
        {
        }

        // The bundle once it is made; null before, and when it could not be made.
        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Makes the bundle without checking its scripts and classes against this player's; call
        // before the request is done.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DisableCompatibilityChecks();
    }
}
