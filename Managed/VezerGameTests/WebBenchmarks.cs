using System;
using System.Globalization;
using System.Threading;

namespace VezerGameTests
{
    // The managed side of the web clients' benchmarks (Benchmarks/Game/WebClients): sequential GETs
    // through HTTP.Request, and an echo conversation through one HTTP.WebSocket read from its queue.
    public static class WebBenchmarks
    {
        private static HTTP.WebSocket s_Socket;

        private static int Number(string text)
        {
            return int.Parse(text, CultureInfo.InvariantCulture);
        }

        // Each GET sent when the last is answered; "" or the first failure.
        public static string Gets(string url, string count)
        {
            for (int i = Number(count); i > 0; --i)
            {
                var request = new HTTP.Request("GET", url);
                request.Send();
                while (!request.isDone)
                    Thread.Sleep(0);
                if (request.response == null || request.response.status != 200)
                    return "GET failed: " + (request.exception == null ? "status" : request.exception.Message);
            }
            return "";
        }

        public static string Connect(string url)
        {
            s_Socket = new HTTP.WebSocket();
            s_Socket.Connect(url);
            return "";
        }

        // "true" once connected, "false" while the handshake runs, "failed" after a refused one.
        public static string Connected()
        {
            if (s_Socket == null || !s_Socket.isHandshakeDone)
                return "false";
            return s_Socket.isConnected ? "true" : "failed";
        }

        // Each message sent when the last one's echo arrived.
        public static string Echoes(string count, string size)
        {
            string payload = new string('x', Number(size));
            for (int i = Number(count); i > 0; --i)
            {
                s_Socket.Send(payload);
                while (true)
                {
                    lock (s_Socket.incomingText)
                    {
                        if (s_Socket.incomingText.Count > 0)
                        {
                            string echo = s_Socket.incomingText[0];
                            s_Socket.incomingText.RemoveAt(0);
                            if (echo.Length != payload.Length)
                                return "a wrong echo";
                            break;
                        }
                    }
                    if (s_Socket.IsClosed)
                        return "the socket closed";
                    Thread.Sleep(0);
                }
            }
            return "";
        }

        public static string Close()
        {
            if (s_Socket != null)
                s_Socket.Close(1000, "");
            return "";
        }
    }
}
