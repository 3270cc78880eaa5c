using System;
using System.Runtime.InteropServices;
using VuvovidIzuze;
using VuvovidIzuze.SteamTypes;
using VuvovidIzuze.Utility;

namespace VezerGameTests
{
    // The Steam binding's parts that make no native call: value types, texts and error kinds,
    // native buffers and texts, the record reader and the records' layouts.
    public static class SteamBindingTables
    {
        // "Kind: message" of what the action throws, or "nothing".
        public static string Thrown(Action action)
        {
            try
            {
                action();
            }
            catch (Exception exception)
            {
                return exception.GetType().Name + ": " + exception.Message;
            }
            return "nothing";
        }

        public static string KindThrown(Action action)
        {
            string thrown = Thrown(action);
            int colon = thrown.IndexOf(':');
            return colon < 0 ? thrown : thrown.Substring(0, colon);
        }

        public static string ValueTypes()
        {
            var m = new Mismatches();
            m.ExpectTrue("a SteamID and an AppID of one raw value differ", !new SteamID(7).Equals((object)new AppID(7)));
            m.ExpectTrue("equal SteamIDs", new SteamID(7).Equals((object)new SteamID(7)) && new SteamID(7) == new SteamID(7));
            m.ExpectTrue("null is no SteamID", !new SteamID(0).Equals(null));
            m.Expect("hash of equal halves", 0, new SteamID(0x1234567812345678UL).GetHashCode());
            m.Expect("hash of halves", 0x1 ^ 0x2, new LeaderboardHandle(0x0000000100000002UL).GetHashCode());
            m.Expect("hash of a 32-bit handle", 9, new HTTPRequestHandle(9).GetHashCode());
            var game = new GameID(5UL << 32 | 1UL << 24 | 0x123);
            m.Expect("GameID type", GameID.GameIDType.GameMod, game.Type);
            m.ExpectTrue("GameID is a mod and no app", game.IsMod && !game.IsSteamApp && !game.IsShortcut && !game.IsP2PFile);
            m.Expect("GameID mod", 5u, game.ModID);
            m.ExpectTrue("GameID app", game.AppID == new AppID(0x123));
            m.ExpectTrue("ImageHandle validity", !ImageHandle.NoImage.IsValid && !ImageHandle.Loading.IsValid && new ImageHandle(1).IsValid);
            m.Expect("invalid UGC handle", "18446744073709551615", UGCHandle.Invalid.ToString());
            m.Expect("invalid server query", "-1", ServerQueryHandle.Invalid.ToString());
            m.Expect("invalid publish update", "18446744073709551615", PublishedFileUpdateHandle.Invalid.ToString());
            m.Expect("invalid SteamID", "0", SteamID.Invalid.ToString());
            return m.ToString();
        }

        public static string Errors()
        {
            var m = new Mismatches();
            m.Expect("argument after each piece", "a1b2", ErrorText.FormatMessage("a%b", new object[] { 1, 2 }));
            m.Expect("argument after the last piece", "ab1", ErrorText.FormatMessage("ab", new object[] { 1, 2 }));
            m.Expect("null list", "a%b", ErrorText.FormatMessage("a%b", null));
            m.Expect("invariant argument", "x1.5", ErrorText.FormatMessage("x", new object[] { 1.5 }));
            m.Expect("native code without text", "3", ErrorText.GetText((ErrorCodes)3));
            var kinds = new[]
            {
                new object[] { 2, "NativeError2Exception" }, new object[] { 3, "NativeError3Exception: 3" },
                new object[] { 4, "NativeError4Exception" }, new object[] { 17, "NativeErrorException: 17" },
                new object[] { 4500, "UnclassifiedErrorException: 4500" }, new object[] { 0, "UnclassifiedErrorException" },
                new object[] { 5001, "InterfaceVersionMismatchException" }, new object[] { 5002, "ServiceNotStartedException" },
                new object[] { 5003, "NativeStructSizeMismatchException" }, new object[] { 5005, "BindingErrorException" },
                new object[] { 9001, "UnclassifiedErrorException: 9001" },
            };
            foreach (object[] row in kinds)
            {
                int code = (int)row[0];
                string want = (string)row[1];
                string got = Thrown(() => ErrorText.RaiseError((ErrorCodes)code));
                if (!want.Contains(":"))
                    got = KindThrown(() => ErrorText.RaiseError((ErrorCodes)code));
                m.Expect("RaiseError " + code, want, got);
            }
            string mismatch = Thrown(() => ErrorText.RaiseError(ErrorCodes.InterfaceVersionMismatch, 700, 786));
            m.ExpectTrue("5001 names the native version, then 786: " + mismatch, mismatch.IndexOf("700") >= 0 && mismatch.IndexOf("700") < mismatch.IndexOf("786"));
            m.Expect("native codes drop their arguments", "NativeErrorException: 17", Thrown(() => ErrorText.RaiseError((ErrorCodes)17, 9, 8)));
            m.Expect("native code 3 keeps its arguments", "NativeError3Exception: 39", Thrown(() => ErrorText.RaiseError((ErrorCodes)3, 9, 8)));
            m.Expect("5005 drops its arguments", ErrorText.Format(ErrorCodes.CallbackNotRegistered, new object[0]),
                     Thrown(() => ErrorText.RaiseError(ErrorCodes.CallbackNotRegistered, 55)).Substring("BindingErrorException: ".Length));
            return m.ToString();
        }

        public static string Jobs()
        {
            var m = new Mismatches();
            string log = "";
            var list = new JobList();
            list.Add(new Job(() => log += "r1 ", () => log += "u1 "));
            list.Add(new Job());
            list.Add(new Job(() => log += "r3 ", () => log += "u3 "));
            list.JobRunning += job => log += "( ";
            list.RunAll();
            m.Expect("run in order", "( r1 ( ( r3 ", log);
            log = "";
            list.UndoAll();
            m.Expect("undo in list order", "u1 u3 ", log);
            log = "";
            var failing = new JobList();
            failing.Add(new Job(() => log += "r1 ", () => log += "u1 "));
            failing.Add(new Job(() => { throw new InvalidOperationException("boom"); }, () => log += "u2 "));
            failing.Add(new Job(() => log += "r3 ", () => log += "u3 "));
            m.Expect("a failing job leaves", "InvalidOperationException: boom", Thrown(failing.RunAll));
            m.Expect("the jobs before it are undone", "r1 u1 ", log);
            return m.ToString();
        }

        public static string Buffers()
        {
            var m = new Mismatches();
            m.Expect("ints", "01 00 00 00 02 00 00 00", Hex(NativeBuffer.IntsToBytes(new[] { 1, 2 })));
            m.Expect("longs", "FF FF FF FF FF FF FF 7F", Hex(NativeBuffer.LongsToBytes(new[] { long.MaxValue })));
            m.Expect("SteamIDs", "01 02 00 00 00 00 00 80", Hex(NativeBuffer.SteamIDsToBytes(new[] { new SteamID(0x8000000000000201UL) })));
            m.Expect("bytes to ints", "1 -2", string.Join(" ", NativeBuffer.BytesToInts(new byte[] { 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF })));
            m.Expect("10 bytes to ints", "ArgumentException", KindThrown(() => NativeBuffer.BytesToInts(new byte[10])));
            m.Expect("no bytes to ints", 0, NativeBuffer.BytesToInts(new byte[0]).Length);
            m.Expect("bytes to longs", "-1", string.Join(" ", NativeBuffer.BytesToLongs(new byte[] { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF })));
            m.Expect("bytes to doubles", 1.5, NativeBuffer.BytesToDoubles(BitConverter.GetBytes(1.5))[0]);

            var empty = new NativeBuffer(0);
            m.ExpectTrue("a zero-size buffer has no block", empty.Pointer == IntPtr.Zero && empty.Size == 0);
            m.Expect("an empty array is refused", "ArgumentException", KindThrown(() => new NativeBuffer(new byte[0])));
            m.Expect("a null array is refused", "ArgumentException", KindThrown(() => new NativeBuffer((byte[])null)));
            m.Expect("a negative size is refused", "ArgumentOutOfRangeException", KindThrown(() => new NativeBuffer(-1)));
            m.Expect("no array to copy into", "InvalidOperationException", KindThrown(() => new NativeBuffer(4).CopyToManaged()));
            m.Expect("the range is tested first", "ArgumentOutOfRangeException", KindThrown(() => new NativeBuffer(4).CopyToManaged(5)));

            var data = new byte[] { 1, 2, 3, 4 };
            using (var buffer = new NativeBuffer(data))
            {
                m.Expect("a new block is zero-filled", "00 00 00 00", Hex(Read(buffer.Pointer, 4)));
                buffer.CopyToNative();
                Marshal.WriteByte(buffer.Pointer, 0, 9);
                m.Expect("one byte over copies nothing", "ArgumentOutOfRangeException", KindThrown(() => buffer.CopyToManaged(buffer.Size + 1)));
                m.Expect("nothing copied", "01 02 03 04", Hex(data));
                buffer.CopyToManaged(buffer.Size);
                m.Expect("copied back", "09 02 03 04", Hex(data));
            }
            var twice = new NativeBuffer(8);
            twice.Dispose();
            twice.Dispose();
            m.ExpectTrue("released twice", twice.Pointer == IntPtr.Zero);
            using (NativeBuffer info = NativeBuffer.FromStructure(new FriendGameInfo()))
                m.Expect("a record's buffer", 24, info.Size);
            return m.ToString();
        }

        public static string Texts()
        {
            var m = new Mismatches();
            m.Expect("null native text", "", new NativeText(IntPtr.Zero).GetString());
            IntPtr zero = Marshal.AllocHGlobal(1);
            Marshal.WriteByte(zero, 0);
            m.Expect("empty native text", "", new NativeText(zero).GetString());
            m.Expect("no copy of native text", "BindingErrorException", KindThrown(() => new NativeText(zero).GetUtf8Pointer()));
            Marshal.FreeHGlobal(zero);

            var text = new NativeText("abc");
            IntPtr copy = text.GetUtf8Pointer();
            m.Expect("UTF-8 copy", "61 62 63 00", Hex(Read(copy, 4)));
            m.ExpectTrue("made once", copy == text.GetUtf8Pointer());
            m.Expect("read back", "abc", NativeAccess.ReadUtf8String(copy));
            text.Dispose();
            text.Dispose();
            m.Expect("null managed text", "ArgumentNullException", KindThrown(() => new NativeText((string)null).GetUtf8Pointer()));

            using (var accented = new NativeText("né"))
                m.Expect("UTF-8 both ways", "né", NativeAccess.ReadUtf8String(accented.GetUtf8Pointer()));
            m.Expect("UTF-8 byte count", 3, Utf8Text.GetUtf8ByteCount("né"));

            var list = new SteamParamStringArray(new[] { "one", "zwei" });
            var record = (SteamParamStringArray.NativeStruct)Marshal.PtrToStructure(list.Pointer, typeof(SteamParamStringArray.NativeStruct));
            m.Expect("string list count", 2, record.Count);
            m.Expect("first string", "one", NativeAccess.ReadUtf8String(Marshal.ReadIntPtr(record.Strings, 0)));
            m.Expect("second string", "zwei", NativeAccess.ReadUtf8String(Marshal.ReadIntPtr(record.Strings, IntPtr.Size)));
            list.Dispose();
            list.Dispose();
            m.ExpectTrue("released list", list.Pointer == IntPtr.Zero);
            m.Expect("string list record", 2 * IntPtr.Size, Marshal.SizeOf(typeof(SteamParamStringArray.NativeStruct)));
            return m.ToString();
        }

        public static string Records()
        {
            var m = new Mismatches();
            int size = 24;
            IntPtr block = Marshal.AllocHGlobal(size + 1);
            try
            {
                byte[] bytes = new byte[size + 1];
                bytes[0] = 0x23; bytes[1] = 0x01; bytes[3] = 1; bytes[4] = 5;
                bytes[8] = 0x04; bytes[11] = 0x7F;
                bytes[12] = 0x90; bytes[13] = 0x1F;
                bytes[14] = 0x91; bytes[15] = 0x1F;
                bytes[16] = 0x42; bytes[23] = 0x01;
                Marshal.Copy(bytes, 0, block, bytes.Length);
                m.Expect("one byte over", "NativeStructSizeMismatchException: " + ErrorText.Format(ErrorCodes.NativeStructSizeMismatch, "FriendGameInfo"),
                         Thrown(() => FriendGameInfo.Create(block, size + 1)));
                FriendGameInfo info = FriendGameInfo.Create(block, size);
                m.ExpectTrue("game", info.Game == new GameID(5UL << 32 | 1UL << 24 | 0x123));
                m.Expect("address", 0x7F000004u, info.GameIP);
                m.Expect("game port", (ushort)8080, info.GamePort);
                m.Expect("query port", (ushort)8081, info.QueryPort);
                m.ExpectTrue("lobby", info.Lobby == new SteamID(0x0100000000000042UL));
            }
            finally
            {
                Marshal.FreeHGlobal(block);
            }
            m.Expect("null record", "NullReferenceException", KindThrown(() => FriendGameInfo.Create(IntPtr.Zero, size)));
            return m.ToString() + Layouts();
        }

        // The native size of every record of the binding.
        private static string Layouts()
        {
            var m = new Mismatches();
            var sizes = new object[][]
            {
                new object[] { typeof(FriendGameInfo), 24 }, new object[] { typeof(SteamID), 8 }, new object[] { typeof(ImageHandle), 4 },
                new object[] { typeof(GameID), 8 }, new object[] { typeof(ServerListRequestHandle), 4 },
            };
            foreach (object[] row in sizes)
                m.Expect(((Type)row[0]).Name + " size", row[1], Marshal.SizeOf((Type)row[0]));
            return m.ToString();
        }

        private static byte[] Read(IntPtr block, int count)
        {
            var bytes = new byte[count];
            Marshal.Copy(block, bytes, 0, count);
            return bytes;
        }

        private static string Hex(byte[] bytes) { return BitConverter.ToString(bytes).Replace('-', ' '); }
    }
}
