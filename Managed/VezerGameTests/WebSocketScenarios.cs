using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    public class WebSocketScenarioRunner : MonoBehaviour
    {
    }

    // The WebSocket client against the loopback server's conforming peer and its hostile raw path,
    // while the test runs frames: Start, frames until Finished, then Result.
    public static class WebSocketScenarios
    {
        private static Mismatches s_M;
        private static bool s_Finished;
        private static WebSocketScenarioRunner s_Host;
        private static string s_Peer, s_Http, s_Https;

        public static string Start(string peer, string http, string https, string root)
        {
            s_M = new Mismatches();
            s_Finished = false;
            s_Peer = peer.TrimEnd('/');
            s_Http = http.TrimEnd('/');
            s_Https = https.TrimEnd('/');
            HTTP.ClientSettings.AddTrustedRootFile(root);
            s_Host = new GameObject("WebSocket Scenarios").AddComponent<WebSocketScenarioRunner>();
            s_Host.StartCoroutine(Run());
            return "";
        }

        public static string Finished()
        {
            return s_Finished ? "true" : "false";
        }

        public static string Result()
        {
            if (s_Host != null)
                VezerEngine.Object.DestroyImmediate(s_Host.gameObject);
            return s_M.ToString();
        }

        private static IEnumerator Until(Func<bool> condition, float seconds = 10)
        {
            float end = Time.realtimeSinceStartup + seconds;
            while (!condition() && Time.realtimeSinceStartup < end)
            {
                System.Threading.Thread.Sleep(1);
                yield return null;
            }
        }

        private static string ServerLog()
        {
            var log = new HTTP.Request("GET", s_Http + "/log");
            log.Send();
            for (int waited = 0; waited < 10000 && !log.isDone; waited += 2)
                System.Threading.Thread.Sleep(2);
            return log.response == null ? "" : log.response.Text;
        }

        private static string s_Log = "";

        private static IEnumerator LogHas(string line)
        {
            s_Log = "";
            float end = Time.realtimeSinceStartup + 10;
            while (s_Log.IndexOf(line, StringComparison.Ordinal) < 0 && Time.realtimeSinceStartup < end)
            {
                s_Log += ServerLog();
                yield return null;
            }
        }

        private static IEnumerator Run()
        {
            try
            {
                yield return s_Host.StartCoroutine(Conversation());
                yield return s_Host.StartCoroutine(ClosedByUs());
                yield return s_Host.StartCoroutine(Hostile());
                yield return s_Host.StartCoroutine(ProtocolErrors());
                yield return s_Host.StartCoroutine(SilentServer());
                yield return s_Host.StartCoroutine(CloseCodesWeSend());
            }
            finally
            {
                s_Finished = true;
            }
        }

        private static IEnumerator Conversation()
        {
            var socket = new HTTP.WebSocket();
            var received = new List<string>();
            // Sent before the connection opens: they go out once it is.
            socket.Send("early one");
            socket.Send("caf\u00e9 \u2713");
            socket.Connect(s_Peer + "/");
            yield return socket.Wait();
            s_M.Expect("connected", true, socket.isConnected);
            yield return s_Host.StartCoroutine(Until(() => socket.incomingText.Count >= 2));
            // Messages that came before a handler are delivered, in order, once one is set.
            socket.OnTextMessage += text => received.Add(text);
            yield return s_Host.StartCoroutine(Until(() => received.Count >= 2));
            s_M.Expect("queued before the handler, in order, as UTF-8", "early one|caf\u00e9 \u2713", string.Join("|", received.ToArray()));
            received.Clear();
            socket.Send("fragment abcdefghijk");
            yield return s_Host.StartCoroutine(Until(() => received.Count >= 1));
            s_M.Expect("a fragmented message, joined once", "abcdefghijk", string.Join("|", received.ToArray()));
            received.Clear();
            socket.Send(new byte[70000]);
            var binary = new List<byte[]>();
            socket.OnBinaryMessage += bytes => binary.Add(bytes);
            yield return s_Host.StartCoroutine(Until(() => binary.Count >= 1));
            s_M.Expect("a binary echo with a 64-bit length", 70000, binary.Count > 0 ? binary[0].Length : -1);
            ServerLog();
            socket.Send("ping");
            yield return s_Host.StartCoroutine(Until(() => received.Count >= 1));
            s_M.Expect("after the ping", "pinged", string.Join("|", received.ToArray()));
            yield return s_Host.StartCoroutine(LogHas("websocket pong abc"));
            s_M.ExpectTrue("the peer got our pong: " + s_Log, s_Log.IndexOf("websocket pong abc", StringComparison.Ordinal) >= 0);
            socket.Send("close");
            yield return s_Host.StartCoroutine(Until(() => socket.IsClosed));
            s_M.Expect("the peer's close", "True 1000 bye", socket.closedByPeer + " " + socket.closeCode + " " + socket.closeReason);
            s_M.Expect("the socket ends", true, socket.IsClosed);
            yield return s_Host.StartCoroutine(LogHas("websocket closed 1000 bye"));
            s_M.ExpectTrue("the peer saw its close answered: " + s_Log, s_Log.IndexOf("websocket closed 1000 bye", StringComparison.Ordinal) >= 0);
            yield return s_Host.StartCoroutine(Until(() => !socket.sendThread.IsAlive && !socket.receiveThread.IsAlive));
            s_M.Expect("both threads end", "False False", socket.sendThread.IsAlive + " " + socket.receiveThread.IsAlive);
        }

        private static IEnumerator ClosedByUs()
        {
            var socket = new HTTP.WebSocket();
            socket.Connect(new Uri(s_Peer + "/"));
            yield return socket.Wait();
            ServerLog();
            socket.Close(1000, "done");
            yield return s_Host.StartCoroutine(Until(() => socket.IsClosed));
            s_M.Expect("our close ends the socket", true, socket.IsClosed);
            yield return s_Host.StartCoroutine(LogHas("websocket closed 1000 done"));
            s_M.ExpectTrue("the peer got our close: " + s_Log, s_Log.IndexOf("websocket closed 1000 done", StringComparison.Ordinal) >= 0);
        }

        private static IEnumerator Hostile()
        {
            string raw = s_Http.Replace("http://", "ws://") + "/ws/raw?kind=";
            var wrongAccept = new HTTP.WebSocket();
            wrongAccept.Connect(raw + "accept");
            yield return wrongAccept.Wait();
            s_M.Expect("a wrong accept is refused", "True False", wrongAccept.isHandshakeDone + " " + wrongAccept.isConnected);

            var noUpgrade = new HTTP.WebSocket();
            noUpgrade.Connect(s_Http.Replace("http://", "ws://") + "/echo");
            yield return noUpgrade.Wait();
            s_M.Expect("no upgrade", "True False", noUpgrade.isHandshakeDone + " " + noUpgrade.isConnected);

            var refused = new HTTP.WebSocket();
            refused.Connect("ws://127.0.0.1:1/");
            yield return refused.Wait();
            s_M.Expect("refused", "True False", refused.isHandshakeDone + " " + refused.isConnected);

            foreach (string kind in new[] { "masked", "oversized", "toolong" })
            {
                var socket = new HTTP.WebSocket();
                var received = new List<string>();
                socket.OnTextMessage += text => received.Add(text);
                socket.Connect(raw + kind);
                yield return socket.Wait();
                s_M.Expect(kind + ": connected", true, socket.isConnected);
                yield return s_Host.StartCoroutine(Until(() => socket.IsClosed));
                s_M.Expect(kind + ": the connection ends", true, socket.IsClosed);
                s_M.Expect(kind + ": nothing delivered", 0, received.Count);
            }

            // The server ends the stream with no close frame (told in the log in the socket's words).
            var ended = new HTTP.WebSocket();
            ended.Connect(raw + "frames&end=1&hex=");
            yield return ended.Wait();
            yield return s_Host.StartCoroutine(Until(() => ended.IsClosed));
            s_M.Expect("the stream ends", "True True", ended.isConnected + " " + ended.IsClosed);

            // wss is TLS, checked against the trusted root.
            var secure = new HTTP.WebSocket();
            secure.Connect(s_Https.Replace("https://", "wss://") + "/ws/raw?kind=good");
            yield return secure.Wait();
            s_M.Expect("wss over TLS", true, secure.isConnected);
            secure.Close(1000, "");
            yield return s_Host.StartCoroutine(Until(() => secure.IsClosed));
        }

        // Frames that fail the connection, each answered with a close frame of the code the server
        // logs; nothing of them is delivered. A valid close is answered with its own code.
        private static IEnumerator ProtocolErrors()
        {
            string raw = s_Http.Replace("http://", "ws://") + "/ws/raw?kind=frames";
            string[,] cases = {
                { "opcode3", "8300", "1002" },
                { "opcode11", "8b00", "1002" },
                { "rsv1", "c1026869", "1002" },
                { "rsv3", "91026869", "1002" },
                { "ping126", "897e007e" + new string('0', 252), "1002" },
                { "pingnofin", "0900", "1002" },
                { "closenofin", "0800", "1002" },
                { "orphancontinuation", "80026869", "1002" },
                { "newmessageinsideone", "010161810162", "1002" },
                { "textnotutf8", "8102c328", "1007" },
                { "surrogateinutf8", "8103eda080", "1007" },
                { "fragmentsnotutf8", "0101c3800128", "1007" },
                // No continuation follows: the first fragment's bytes alone fail the message.
                { "firstfragmentnotutf8", "0102c328", "1007" },
                { "closeofonebyte", "880103", "1002" },
                { "close999", "880203e7", "1002" },
                { "close1004", "880203ec", "1002" },
                { "close1005", "880203ed", "1002" },
                { "close1006", "880203ee", "1002" },
                { "close5000", "88021388", "1002" },
                { "closereasonnotutf8", "880403e8c328", "1007" },
                { "toplengthbit", "827f8000000000000000", "1002" },
                { "overthecap", "827f0000000002000000" + new string('7', 200), "1009" },
                { "masked", "81850102030469676f686e", "1002" },
                { "close4000", "88040fa06f6b", "4000" },
                { "closewithoutcode", "8800", "-" },
            };
            for (int c = 0; c < cases.GetLength(0); ++c)
            {
                string id = cases[c, 0];
                var socket = new HTTP.WebSocket();
                int delivered = 0;
                socket.OnTextMessage += text => ++delivered;
                socket.OnBinaryMessage += bytes => ++delivered;
                ServerLog();
                socket.Connect(raw + "&id=" + id + "&hex=" + cases[c, 1]);
                yield return socket.Wait();
                yield return s_Host.StartCoroutine(Until(() => socket.IsClosed));
                s_M.Expect(id + ": connected and ended", "True True", socket.isConnected + " " + socket.IsClosed);
                string line = "websocket raw " + id + " close " + cases[c, 2];
                yield return s_Host.StartCoroutine(LogHas(line));
                s_M.ExpectTrue(id + ": " + line + " in: " + s_Log, s_Log.IndexOf(line + "\n", StringComparison.Ordinal) >= 0);
                s_M.Expect(id + ": nothing delivered", 0, delivered);
            }
        }

        // A server silent for longer than the client's read timeout: the connection stays open
        // and the late message arrives.
        private static IEnumerator SilentServer()
        {
            int timeout = HTTP.ClientSettings.timeoutMilliseconds;
            HTTP.ClientSettings.timeoutMilliseconds = 300;
            var socket = new HTTP.WebSocket();
            var received = new List<string>();
            socket.OnTextMessage += text => received.Add(text);
            socket.Connect(s_Http.Replace("http://", "ws://") + "/ws/raw?kind=frames&id=silent&delay=1.2&hex=81046c617465");
            yield return socket.Wait();
            HTTP.ClientSettings.timeoutMilliseconds = timeout;
            // Wall-clock time: the frames' clock may run ahead of it.
            DateTime end = DateTime.UtcNow.AddSeconds(10);
            while (received.Count == 0 && !socket.IsClosed && DateTime.UtcNow < end)
            {
                System.Threading.Thread.Sleep(5);
                yield return null;
            }
            s_M.Expect("after 1.2 s of silence with a 300 ms timeout", "late False", string.Join("|", received.ToArray()) + " " + socket.IsClosed);
            ServerLog();
            socket.Close(1000, "");
            yield return s_Host.StartCoroutine(LogHas("websocket raw silent close 1000"));
            s_M.ExpectTrue("the silent server got our close: " + s_Log, s_Log.IndexOf("websocket raw silent close 1000", StringComparison.Ordinal) >= 0);
        }

        // What the conforming peer sees of our closes: a code no close may carry goes out as none,
        // a long reason is cut to 123 bytes at a character's edge.
        private static IEnumerator CloseCodesWeSend()
        {
            string longReason = new string('\u00e9', 100);
            string[,] cases = {
                { "5000", "", "websocket closed 1005 \n" },
                { "1005", "", "websocket closed 1005 \n" },
                { "999", "", "websocket closed 1005 \n" },
                { "4001", longReason, "websocket closed 4001 " + longReason.Substring(0, 61) + "\n" },
            };
            for (int c = 0; c < cases.GetLength(0); ++c)
            {
                var socket = new HTTP.WebSocket();
                socket.Connect(s_Peer + "/");
                yield return socket.Wait();
                ServerLog();
                socket.Close(int.Parse(cases[c, 0]), cases[c, 1]);
                yield return s_Host.StartCoroutine(Until(() => socket.IsClosed));
                yield return s_Host.StartCoroutine(LogHas(cases[c, 2]));
                s_M.ExpectTrue("close " + cases[c, 0] + ": " + s_Log, s_Log.IndexOf(cases[c, 2], StringComparison.Ordinal) >= 0);
            }
        }
    }
}