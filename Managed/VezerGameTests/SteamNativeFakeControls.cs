using System;
using System.Runtime.InteropServices;

namespace VezerGameTests
{
    // The controls of the game tests' stand-in for the native Steam binding library
    // (Tests/Game/SteamNativeFake.cpp): its scripted answers, the reports its next pump delivers and
    // the calls it saw.
    public static class SteamNativeFakeControls
    {
        [DllImport("__Internal", EntryPoint = "SteamFake_Script")]
        public static extern void Script(int loadStatus, [MarshalAs(UnmanagedType.I1)] bool startupResult, int errorCode, int interfaceVersion, ulong appId);
        [DllImport("__Internal", EntryPoint = "SteamFake_QueueCallback")]
        public static extern void QueueCallback(int id, byte[] data, int size);
        [DllImport("__Internal", EntryPoint = "SteamFake_QueueResult")]
        public static extern void QueueResult(int id, byte[] data, int size, [MarshalAs(UnmanagedType.I1)] bool ioFailure);
        // What the recorded entry points answer and write into the buffers they are given.
        [DllImport("__Internal", EntryPoint = "SteamFake_Answer")]
        public static extern void Answer([MarshalAs(UnmanagedType.I1)] bool answer, byte[] bytes, int size);
        // Whether a pump leaves its reports queued for the next one.
        [DllImport("__Internal", EntryPoint = "SteamFake_KeepReports")]
        public static extern void KeepReports([MarshalAs(UnmanagedType.I1)] bool keep);
        // What the entry points that return a count answer.
        [DllImport("__Internal", EntryPoint = "SteamFake_Number")]
        public static extern void Number(int number);
        [DllImport("__Internal", EntryPoint = "SteamFake_IsRegistered")]
        [return: MarshalAs(UnmanagedType.I1)]
        public static extern bool IsRegistered();
        [DllImport("__Internal", EntryPoint = "SteamFake_TakeCalls")]
        public static extern string TakeCalls();
        // Calls the server browser's answer entry of the kind (0 to 10, in registration order) for
        // the object, with the arguments that kind takes.
        [DllImport("__Internal", EntryPoint = "SteamFake_ServerAnswer")]
        public static extern void ServerAnswer(int kind, uint objectId, int a, int b, byte[] bytes, int size, string first, string second, float time);
        // A report for the game-server service's next pump.
        [DllImport("__Internal", EntryPoint = "SteamFake_QueueGameServerReport")]
        public static extern void QueueGameServerReport([MarshalAs(UnmanagedType.I1)] bool result, int id, byte[] data, int size,
                                                        [MarshalAs(UnmanagedType.I1)] bool ioFailure);
        [DllImport("__Internal", EntryPoint = "SteamFake_Reset")]
        public static extern void Reset();
    }
}
