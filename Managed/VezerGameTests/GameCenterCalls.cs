using System.Runtime.InteropServices;

namespace VezerGameTests
{
    // The calls the Game Center binding made of the plug-in, as the game tests' recorder of its entry
    // points wrote them (Tests/Game/GameCenterRecorder.h), and what its queries answer.
    public static class GameCenterCalls
    {
        [DllImport("__Internal")]
        [return: MarshalAs(UnmanagedType.LPUTF8Str)]
        private static extern string _vezerTestGameCenterCalls();

        [DllImport("__Internal")]
        private static extern void _vezerTestGameCenterSetAvailable([MarshalAs(UnmanagedType.U1)] bool available);

        // The calls since the last Take, joined by "|".
        public static string Take()
        {
            return _vezerTestGameCenterCalls();
        }

        public static void SetAvailable(bool available)
        {
            _vezerTestGameCenterSetAvailable(available);
        }
    }
}
