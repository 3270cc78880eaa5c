using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The running application.
    public sealed partial class Application
    {
        // Asks the player to quit after the current frame: the scripts hear OnApplicationQuit and the
        // application ends through its normal termination.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();

        // Withdraws a quit request (from OnApplicationQuit).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();
    }
}
