using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;

namespace VezerGameTests
{
    // The save service of the scenarios: the loopback server's scripted peer, over https. Each
    // request to Endpoint is recorded and takes the next reply queued here; a held reply waits
    // until it is released, so a scenario can look at the store while its exchange is on its way.
    internal sealed class ScriptedPeer
    {
        public sealed class Sent
        {
            public int index;
            public string method;
            public string path;
            public string authorization;
            public string contentType;
            public string body;
            // The usage collector's key header.
            public string collectorKey;
        }

        public const string EndpointPath = "/scripted/profile";

        private static string s_Plain;
        private static string s_Secure;

        // The loopback server's plain and https bases ("http://127.0.0.1:<port>"); none when it
        // has stopped.
        public static void Use(string plainBase, string secureBase)
        {
            s_Plain = plainBase != null ? plainBase.TrimEnd('/') : null;
            s_Secure = secureBase != null ? secureBase.TrimEnd('/') : null;
        }

        public static bool InUse
        {
            get { return s_Plain != null; }
        }

        public static string Endpoint
        {
            get { return s_Secure + EndpointPath; }
        }

        // The plain port's "host:port".
        public static string PlainAuthority
        {
            get { return new Uri(s_Plain).Authority; }
        }

        // A peer with no replies queued and nothing recorded; held replies of earlier ones go.
        public static ScriptedPeer Reset()
        {
            Control("POST", "/script/reset");
            return new ScriptedPeer();
        }

        public ScriptedPeer Then(int status, string body)
        {
            Control("POST", "/script/reply?status=" + status, body);
            return this;
        }

        // A reply that waits for Release.
        public ScriptedPeer ThenHeld(int status, string body)
        {
            Control("POST", "/script/reply?hold=1&status=" + status, body);
            return this;
        }

        // A reply of that many spaces.
        public ScriptedPeer ThenSpaces(int status, int count)
        {
            Control("POST", "/script/reply?status=" + status + "&spaces=" + count);
            return this;
        }

        // The connection closes with no answer.
        public ScriptedPeer ThenDropped()
        {
            Control("POST", "/script/reply?drop=1");
            return this;
        }

        public void Release()
        {
            Control("POST", "/script/release");
        }

        // Lets go the held reply of the request recorded with that index.
        public void Release(int index)
        {
            Control("POST", "/script/release?index=" + index);
        }

        // Lets go every held reply, when a peer is in use.
        public static void ReleaseAll()
        {
            if (InUse)
                Control("POST", "/script/release");
        }

        // The requests recorded so far, in the order they arrived.
        public List<Sent> sent
        {
            get
            {
                var list = new List<Sent>();
                foreach (string line in Control("GET", "/script/sent").Split('\n'))
                {
                    string[] fields = line.Split(' ');
                    if (fields.Length != 7)
                        continue;
                    list.Add(new Sent
                    {
                        index = int.Parse(fields[0], CultureInfo.InvariantCulture),
                        method = fields[1],
                        path = fields[2],
                        authorization = Decoded(fields[3]),
                        contentType = Decoded(fields[4]),
                        body = Decoded(fields[5]),
                        collectorKey = Decoded(fields[6]),
                    });
                }
                return list;
            }
        }

        // The methods of the requests recorded, joined by " ".
        public string Methods
        {
            get
            {
                var methods = new List<string>();
                foreach (Sent request in sent)
                    methods.Add(request.method);
                return string.Join(" ", methods.ToArray());
            }
        }

        // Waits (without frames: the exchanges run on the thread pool) until that many requests
        // arrived; false after the time.
        public bool WaitForRequests(int count, float seconds)
        {
            DateTime end = DateTime.UtcNow.AddSeconds(seconds);
            while (sent.Count < count)
            {
                if (DateTime.UtcNow > end)
                    return false;
                Thread.Sleep(5);
            }
            return true;
        }

        private static string Decoded(string field)
        {
            return field == "-" ? null : Encoding.UTF8.GetString(Convert.FromBase64String(field));
        }

        // One exchange with the server's control paths on the plain port; its answer's text.
        private static string Control(string method, string path, string body = null)
        {
            if (!InUse)
                throw new InvalidOperationException("the scripted peer has no loopback server (ScriptedPeer.Use)");
            var request = new HTTP.Request(method, s_Plain + path);
            if (body != null)
                request.Text = body;
            request.Send();
            DateTime end = DateTime.UtcNow.AddSeconds(HTTP.ClientSettings.timeoutMilliseconds / 1000.0 + 5);
            while (!request.isDone && DateTime.UtcNow < end)
                Thread.Sleep(1);
            if (!request.isDone || request.exception != null || request.response == null || request.response.status != 200)
                throw new InvalidOperationException("the scripted peer did not answer " + method + " " + path +
                                                    (request.exception != null ? ": " + request.exception.Message : ""));
            return request.response.Text ?? "";
        }
    }
}
