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

            // wss is TLS, checked against the trusted root.
            var secure = new HTTP.WebSocket();
            secure.Connect(s_Https.Replace("https://", "wss://") + "/ws/raw?kind=good");
            yield return secure.Wait();
            s_M.Expect("wss over TLS", true, secure.isConnected);
            secure.Close(1000, "");
            yield return s_Host.StartCoroutine(Until(() => secure.IsClosed));
        }
    }
}
