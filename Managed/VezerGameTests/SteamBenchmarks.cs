using System;
using System.Runtime.InteropServices;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The game benchmarks' managed side of the Steam pump: 1,000 user-stats reports of 20 bytes
    // delivered through the native fake's pump to one subscriber, against a plain loop that reads
    // the same 1,000 blocks with Marshal.PtrToStructure and calls a delegate with each. The floor
    // between them: the plain loop doing what the pump's contract adds (each block's reader found
    // by its id in a dictionary, the record queued, and the queue raised after the loop).
    public static class SteamBenchmarks
    {
        public const int Reports = 1000;
        private const int ReportSize = 20;

        private static Services service;
        private static IntPtr blocks;
        private static int delivered;
        private static readonly System.Collections.Generic.Queue<UserStatsReceived> s_Queue = new System.Collections.Generic.Queue<UserStatsReceived>();
        private static readonly System.Collections.Generic.Dictionary<CallbackID, NativeCallback> s_Readers =
            new System.Collections.Generic.Dictionary<CallbackID, NativeCallback>
            {
                { CallbackID.UserStatsReceived, (data, size) => s_Queue.Enqueue((UserStatsReceived)Marshal.PtrToStructure(data, typeof(UserStatsReceived))) },
            };

        // Starts the service over the fake with the reports queued to stay; empty on success.
        public static string Prepare()
        {
            if (service != null)
                return string.Empty;
            Fake.Reset();
            Fake.Script(1, true, 0, 786, 480);
            service = Services.ClientServiceStartup();
            service.Stats.UserStatsReceived += value => delivered += value.Result;
            blocks = Marshal.AllocHGlobal(Reports * ReportSize);
            for (int i = 0; i < Reports; i++)
            {
                byte[] block = SteamStatsTables.Block(ReportSize, 0, 480L, 8, 1, 12, (long)i);
                Marshal.Copy(block, 0, blocks + i * ReportSize, ReportSize);
                Fake.QueueCallback((int)CallbackID.UserStatsReceived, block, ReportSize);
            }
            Fake.KeepReports(true);
            return Pump() == Reports && Anchor() == Reports ? string.Empty : "the reports did not all arrive";
        }

        public static int Pump()
        {
            delivered = 0;
            service.ClientServiceHandleCallbacks();
            return delivered;
        }

        public static int QueuedFloor()
        {
            delivered = 0;
            CallbackHandler<UserStatsReceived> handler = value => delivered += value.Result;
            for (int i = 0; i < Reports; i++)
            {
                NativeCallback reader;
                if (s_Readers.TryGetValue(CallbackID.UserStatsReceived, out reader))
                    reader(blocks + i * ReportSize, ReportSize);
            }
            while (s_Queue.Count > 0)
                handler(s_Queue.Dequeue());
            return delivered;
        }

        public static int Anchor()
        {
            delivered = 0;
            CallbackHandler<UserStatsReceived> handler = value => delivered += value.Result;
            for (int i = 0; i < Reports; i++)
                handler((UserStatsReceived)Marshal.PtrToStructure(blocks + i * ReportSize, typeof(UserStatsReceived)));
            return delivered;
        }
    }
}
