using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Security.Cryptography;
using System.Security.Cryptography.X509Certificates;
using System.Text;
using System.Threading;

namespace VezerGameTests
{
    // The HTTP client against the loopback server: each case sends and waits on its worker (no
    // frames needed); the arguments are the server's plain, secure and other-origin bases and its
    // certificate.
    public static class WebExchangeTables
    {
        private static string s_Http, s_Https, s_Other, s_Root;

        private static HTTP.Request Done(HTTP.Request request)
        {
            request.Send();
            for (int waited = 0; waited < 20000 && !request.isDone; waited += 2)
                Thread.Sleep(2);
            return request;
        }

        private static HTTP.Request Get(string url)
        {
            return Done(new HTTP.Request("GET", url));
        }

        private static string Failure(HTTP.Request request)
        {
            if (request.exception == null)
                return "none";
            var text = new StringBuilder(request.exception.Message);
            for (Exception inner = request.exception.InnerException; inner != null; inner = inner.InnerException)
                text.Append(" <- ").Append(inner.Message);
            return text.ToString();
        }

        // The request lines the server logged since the last call.
        private static string ServerLog()
        {
            HTTP.Request log = Get(s_Http + "/log");
            return log.response == null ? "(no log)" : log.response.Text;
        }

        private static void Use(string http, string https, string other, string root)
        {
            s_Http = http.TrimEnd('/');
            s_Https = https.TrimEnd('/');
            s_Other = other.TrimEnd('/');
            s_Root = root;
        }

        private static bool Has(string text, string part)
        {
            return text != null && text.IndexOf(part, StringComparison.Ordinal) >= 0;
        }

        public static string RequestsAndAnswers(string http, string https, string other, string root)
        {
            Use(http, https, other, root);
            var m = new Mismatches();
            ServerLog();

            var echo = new HTTP.Request("GET", s_Http + "/echo");
            echo.SetHeader("Content-Length", "5");
            echo.SetHeader("X-Case", "a");
            echo.SetHeader("x-case", "b");
            echo.PopHeader("x-CASE");
            Done(echo);
            string text = echo.response == null ? Failure(echo) : echo.response.Text;
            m.ExpectTrue("Host with its port: " + text, Has(text, "Host: " + new Uri(s_Http).Authority + "\n"));
            m.ExpectTrue("no Content-Length without a body", !Has(text, "Content-Length"));
            m.ExpectTrue("one header under the first name, the last value", Has(text, "X-Case: b\n") && !Has(text, "X-Case: a"));
            m.ExpectTrue("nothing added", !Has(text, "User-Agent") && !Has(text, "Accept"));

            var post = new HTTP.Request("POST", s_Http + "/echo");
            post.Text = "caf\u00e9";
            Done(post);
            m.ExpectTrue("POST echo with its length", post.response != null && Has(post.response.Text, "Content-Length: 5\n") && post.response.Text.EndsWith("\ncaf\u00e9", StringComparison.Ordinal));

            HTTP.Request chunked = Get(s_Http + "/chunked?parts=Wiki,pedia");
            m.Expect("chunked", "Wikipedia", chunked.response == null ? Failure(chunked) : chunked.response.Text);
            m.Expect("trailer", "done", chunked.response == null ? "" : chunked.response.GetHeader("X-Trailer"));

            HTTP.Request zipped = Get(s_Http + "/gzip?text=hello%20gzip");
            byte[] bytes = zipped.response == null ? new byte[0] : zipped.response.Bytes;
            string digest;
            using (SHA256 sha = SHA256.Create())
                digest = BitConverter.ToString(sha.ComputeHash(bytes)).Replace("-", "").ToLowerInvariant();
            m.Expect("gzip as sent: length", zipped.response == null ? "?" : zipped.response.GetHeader("X-Length"), bytes.Length.ToString());
            m.Expect("gzip as sent: digest", zipped.response == null ? "?" : zipped.response.GetHeader("X-Digest"), digest);
            m.Expect("Text after Bytes keeps the body", bytes.Length, zipped.response == null ? -1 : Encoding.UTF8.GetByteCount(zipped.response.Text) > 0 ? bytes.Length : 0);

            HTTP.Request closing = Get(s_Http + "/nolength?n=3000");
            m.Expect("close-delimited body", 3000, closing.response == null ? -1 : closing.response.Bytes.Length);

            HTTP.Request missing = Get(s_Http + "/respond?status=404&body=gone");
            m.Expect("404 kept", "404 Not Found gone", missing.response == null ? Failure(missing) : missing.response.status + " " + missing.response.message + " " + missing.response.Text);

            HTTP.Request refused = Get("http://127.0.0.1:1/");
            m.Expect("refused: response", null, refused.response);
            m.ExpectTrue("refused: exception", refused.exception != null && refused.isDone);
            m.Expect("a second Send", "InvalidOperationException", Thrown(() => refused.Send()));

            // Cookies and entity tags.
            Get(s_Http + "/cookie?set=flavour%3Doat%3B%20Path%3D%2F");
            HTTP.Request withCookie = Get(s_Http + "/echo");
            m.ExpectTrue("cookie sent back", withCookie.response != null && Has(withCookie.response.Text, "Cookie: flavour=oat\n"));
            // Cookies go by host, not by port: the other host name of the loopback gets none.
            HTTP.Request otherOrigin = Get(OtherHost(s_Other) + "/echo");
            m.ExpectTrue("no cookie to another host", otherOrigin.response != null && !Has(otherOrigin.response.Text, "flavour"));

            HTTP.Request tagged = Done(new HTTP.Request("GET", s_Http + "/etag", true));
            HTTP.Request again = Done(new HTTP.Request("GET", s_Http + "/etag", true));
            m.Expect("first with a tag", 200, tagged.response == null ? 0 : tagged.response.status);
            m.Expect("then 304", 304, again.response == null ? 0 : again.response.status);
            ServerLog();

            // Redirects.
            HTTP.Request chain = Get(s_Http + "/chain?n=3");
            m.Expect("a chain of 3", "end", chain.response == null ? Failure(chain) : chain.response.Text);
            m.ExpectTrue("uri after the chain", chain.uri.PathAndQuery.StartsWith("/chain?n=0", StringComparison.Ordinal));
            HTTP.Request longChain = Get(s_Http + "/chain?n=20&code=307");
            m.Expect("past the limit: a redirect loop fails", "HTTP: more than 6 redirects; a redirect loop is not followed", Failure(longChain));
            m.Expect("seven passes", 7 + 3 + 1, CountLines(ServerLog(), "/chain"));
            HTTP.Request seeOther = Get(s_Http + "/redirect?code=303&to=%2Fecho");
            m.Expect("303 not followed", 303, seeOther.response == null ? 0 : seeOther.response.status);

            var crossing = new HTTP.Request("GET", s_Http + "/redirect?to=" + Uri.EscapeDataString(OtherHost(s_Other) + "/echo"));
            crossing.SetHeader("Authorization", "Bearer secret");
            crossing.SetCredentialHeader("X-Account", "{\"name\":\"a\"}");
            crossing.SetHeader("X-Plain", "kept");
            Done(crossing);
            string crossed = crossing.response == null ? Failure(crossing) : crossing.response.Text;
            m.ExpectTrue("another origin gets no credentials: " + crossed, Has(crossed, "X-Plain: kept") && !Has(crossed, "Authorization") &&
                                                                          !Has(crossed, "X-Account") && !Has(crossed, "Cookie"));
            var staying = new HTTP.Request("GET", s_Http + "/redirect?to=%2Fecho");
            staying.SetHeader("Authorization", "Bearer secret");
            Done(staying);
            m.ExpectTrue("the same origin keeps them", staying.response != null && Has(staying.response.Text, "Authorization: Bearer secret"));
            HTTP.Request file = Get(s_Http + "/redirect?to=file%3A%2F%2F%2Fetc%2Fpasswd");
            m.ExpectTrue("no redirect to a file", file.response == null && Has(Failure(file), "not followed"));

            // Header injection fails before anything is sent.
            ServerLog();
            var injected = new HTTP.Request("GET", s_Http + "/echo");
            injected.SetHeader("X-Name", "a\r\nX-Evil: 1");
            Done(injected);
            var badName = new HTTP.Request("GET", s_Http + "/echo");
            badName.SetHeader("X Name", "a");
            Done(badName);
            var nul = new HTTP.Request("GET", s_Http + "/echo");
            nul.SetHeader("X-Name", "a\0b");
            Done(nul);
            m.ExpectTrue("CR LF refused", injected.response == null && injected.exception is HTTP.HttpError);
            m.ExpectTrue("a name that is no token refused", badName.response == null && badName.exception is HTTP.HttpError);
            m.ExpectTrue("NUL refused", nul.response == null && nul.exception is HTTP.HttpError);
            m.Expect("nothing reached the server", 0, CountLines(ServerLog(), "/echo"));
            return m.ToString();
        }

        // The client's extra trusted roots emptied, as in a new process: the roots are kept for the
        // process's life, and an earlier exchange may have trusted the server's.
        private static void ForgetTrustedRoots()
        {
            FieldInfo field = typeof(HTTP.ClientSettings).GetField("trustedRoots", BindingFlags.NonPublic | BindingFlags.Static);
            var roots = (X509Certificate2Collection)field.GetValue(null);
            lock (roots)
                roots.Clear();
        }

        public static string TlsAndCaps(string http, string https, string other, string root)
        {
            Use(http, https, other, root);
            ForgetTrustedRoots();
            var m = new Mismatches();
            HTTP.Request untrusted = Get(s_Https + "/echo");
            m.ExpectTrue("an untrusted root is refused", untrusted.response == null && untrusted.exception != null);
            HTTP.ClientSettings.AddTrustedRootFile(s_Root);
            HTTP.Request trusted = Get(s_Https + "/echo");
            m.ExpectTrue("the trusted root: " + Failure(trusted), trusted.response != null && trusted.response.status == 200);
            var wrongName = new UriBuilder(s_Https + "/echo") { Host = "localhost" };
            HTTP.Request misnamed = Get(wrongName.Uri.ToString());
            m.ExpectTrue("a wrong host name is refused", misnamed.response == null && misnamed.exception != null);
            HTTP.Request down = Get(s_Https + "/redirect?to=" + Uri.EscapeDataString(s_Http + "/echo"));
            m.ExpectTrue("https to http refused", down.response == null && Has(Failure(down), "https to http"));

            long body = HTTP.ClientSettings.maxBodyBytes, chunk = HTTP.ClientSettings.maxChunkBytes;
            int line = HTTP.ClientSettings.maxLineBytes, headers = HTTP.ClientSettings.maxHeaderCount;
            try
            {
                HTTP.ClientSettings.maxBodyBytes = 1000;
                m.ExpectTrue("body cap, counted", Get(s_Http + "/nolength?n=1001").response == null);
                m.ExpectTrue("body cap, announced", Get(s_Http + "/hugelength").response == null);
                m.ExpectTrue("under the body cap", Get(s_Http + "/nolength?n=1000").response != null);
                HTTP.ClientSettings.maxBodyBytes = body;
                m.ExpectTrue("chunk cap", Has(Failure(Get(s_Http + "/bigchunk")), "chunk"));
                HTTP.ClientSettings.maxHeaderCount = 10;
                m.ExpectTrue("header count cap", Has(Failure(Get(s_Http + "/headers?n=20")), "headers"));
                HTTP.ClientSettings.maxHeaderCount = headers;
                HTTP.ClientSettings.maxLineBytes = 100;
                m.ExpectTrue("line cap", Has(Failure(Get(s_Http + "/longline?n=200")), "longer than"));
            }
            finally
            {
                HTTP.ClientSettings.maxBodyBytes = body;
                HTTP.ClientSettings.maxChunkBytes = chunk;
                HTTP.ClientSettings.maxLineBytes = line;
                HTTP.ClientSettings.maxHeaderCount = headers;
            }
            return m.ToString();
        }

        // A kept connection the server closes on the request without answering: a GET goes once
        // more on a new connection, a POST fails and reaches the server once; a timeout on a kept
        // connection is never retried and says how long it waited.
        public static string KeptConnectionsRetryOnlyWhatMayGoTwice(string http, string https, string other, string root)
        {
            Use(http, https, other, root);
            ScriptedPeer.Use(s_Http, s_Https);
            var m = new Mismatches();
            string[,] cases = { { "GET", "2 200 second" }, { "PUT", "2 200 second" }, { "POST", "1 failed" } };
            for (int c = 0; c < cases.GetLength(0); ++c)
            {
                ScriptedPeer peer = ScriptedPeer.Reset().ThenDropped().Then(200, "second");
                Get(s_Http + "/echo");
                HTTP.Request request = Done(new HTTP.Request(cases[c, 0], s_Http + "/scripted/kept", cases[c, 0] == "GET" ? null : Encoding.ASCII.GetBytes("once")));
                m.Expect(cases[c, 0] + " on a connection closed under it", cases[c, 1],
                         peer.sent.Count + " " + (request.response == null ? "failed" : request.response.status + " " + request.response.Text));
            }

            int timeout = HTTP.ClientSettings.timeoutMilliseconds;
            try
            {
                ScriptedPeer peer = ScriptedPeer.Reset().ThenHeld(200, "late");
                HTTP.ClientSettings.timeoutMilliseconds = 400;
                Get(s_Http + "/echo");
                HTTP.Request held = Get(s_Http + "/scripted/held");
                HTTP.ClientSettings.timeoutMilliseconds = timeout;
                m.Expect("a timeout on a kept connection", "1 HTTP: the server did not answer: timed out after 400 ms", peer.sent.Count + " " + (held.exception == null ? "none" : held.exception.Message));
            }
            finally
            {
                HTTP.ClientSettings.timeoutMilliseconds = timeout;
                ScriptedPeer.Reset();
                ScriptedPeer.Use(null, null);
            }
            return m.ToString();
        }

        // A request ends by its total deadline however its bytes trickle in; an interim answer is
        // skipped, and the final one that follows it never reaches the next request.
        public static string DeadlinesAndInterimAnswers(string http, string https, string other, string root)
        {
            Use(http, https, other, root);
            var m = new Mismatches();
            int deadline = HTTP.ClientSettings.deadlineMilliseconds;
            try
            {
                HTTP.ClientSettings.deadlineMilliseconds = 600;
                HTTP.Request trickle = Get(s_Http + "/trickle?n=100");
                m.Expect("a body trickling past the deadline", "HTTP: the request timed out after 600 ms in all", Failure(trickle));

                // A server that accepts the connection and never answers the TLS handshake.
                var silent = new System.Net.Sockets.TcpListener(System.Net.IPAddress.Loopback, 0);
                silent.Start();
                try
                {
                    var clock = System.Diagnostics.Stopwatch.StartNew();
                    HTTP.Request handshake = Get("https://127.0.0.1:" + ((System.Net.IPEndPoint)silent.LocalEndpoint).Port + "/");
                    m.Expect("a TLS handshake never answered", "HTTP: the request timed out after 600 ms in all", Failure(handshake));
                    m.ExpectTrue("the silent handshake ends by the deadline, not the 30 s read timeout (" + clock.ElapsedMilliseconds + " ms)", clock.ElapsedMilliseconds < 5000);
                }
                finally
                {
                    silent.Stop();
                }
            }
            finally
            {
                HTTP.ClientSettings.deadlineMilliseconds = deadline;
            }
            for (int round = 0; round < 3; ++round)
            {
                HTTP.Request interim = Get(s_Http + "/interim?delay=0.2");
                m.Expect("round " + round + ": after 100 Continue", "200 final", interim.response == null ? Failure(interim) : interim.response.status + " " + interim.response.Text);
                HTTP.Request next = Get(s_Http + "/echo");
                m.ExpectTrue("round " + round + ": the next request gets its own answer", next.response != null && next.response.Text.StartsWith("GET /echo", StringComparison.Ordinal));
            }
            return m.ToString();
        }

        // The same server under the name "localhost": another host for cookies and origins.
        private static string OtherHost(string url)
        {
            return new UriBuilder(url) { Host = "localhost" }.Uri.ToString().TrimEnd('/');
        }

        private static int CountLines(string log, string path)
        {
            int count = 0;
            foreach (string line in log.Split('\n'))
                if (line.IndexOf(" " + path, StringComparison.Ordinal) >= 0)
                    ++count;
            return count;
        }

        private static string Thrown(Action action)
        {
            try
            {
                action();
                return "nothing";
            }
            catch (Exception e)
            {
                return e.GetType().Name;
            }
        }

        // The response reader on byte streams.
        private static HTTP.Response Read(string text, out string failure)
        {
            var response = new HTTP.Response(null);
            failure = "none";
            try
            {
                response.ReadFromStream(new MemoryStream(Encoding.ASCII.GetBytes(text)));
            }
            catch (Exception e)
            {
                failure = e.GetType().Name;
            }
            return response;
        }

        public static string ResponseReaderOnByteStreams()
        {
            var m = new Mismatches();
            string failure;
            HTTP.Response r = Read("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", out failure);
            m.Expect("404", "404 Not Found", r.status + " " + r.message);
            r = Read("HTTP/1.1 204\r\n\r\n", out failure);
            m.Expect("204", "204 ", r.status + " " + r.message);
            r = Read("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\nContent-Length: 0\r\n\r\n", out failure);
            m.Expect("two values", "2 b=2", r.GetHeaders("set-cookie").Count + " " + r.GetHeader("SET-COOKIE"));
            r = Read("HTTP/1.1 200 OK\r\n Content-Type :  text/plain \r\nContent-Length: 0\r\n\r\n", out failure);
            m.Expect("trimmed", "text/plain", r.GetHeader("Content-Type"));
            Read("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nno colon here\r\nhelloworld", out failure);
            m.Expect("a header line without a colon fails", "HttpError", failure);
            Read("HTTP/1.1 200 OK\r\n: no name\r\nContent-Length: 0\r\n\r\n", out failure);
            m.Expect("a header line without a name fails", "HttpError", failure);
            // Transfer codings, lengths and interim answers: the body (or the failure) each gives.
            string[,] bodies = {
                { "chunk extensions", "Transfer-Encoding: chunked\r\n\r\n4;name=value\r\nWiki\r\n5 ; a ; b=\"c\"\r\npedia\r\n0;last\r\n\r\n", "Wikipedia" },
                { "chunked last of a list", "Transfer-Encoding: gzip, chunked\r\n\r\n4\r\nWiki\r\n0\r\n\r\n", "Wiki" },
                { "chunked last of two headers", "Transfer-Encoding: gzip\r\nTransfer-Encoding: Chunked\r\n\r\n4\r\nWiki\r\n0\r\n\r\n", "Wiki" },
                { "chunked not last: to the end", "Transfer-Encoding: chunked, gzip\r\n\r\n4\r\nWiki", "4\r\nWiki" },
                { "a coding overrides a length", "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n4\r\nWiki\r\n0\r\n\r\n", "Wiki" },
                { "equal lengths", "Content-Length: 5, 5\r\nContent-Length: 5\r\n\r\nhelloworld", "hello" },
                { "differing lengths in a list", "Content-Length: 5, 6\r\n\r\nhelloworld", "HttpError" },
                { "differing length headers", "Content-Length: 6\r\nContent-Length: 5\r\n\r\nhelloworld", "HttpError" },
            };
            for (int c = 0; c < bodies.GetLength(0); ++c)
            {
                r = Read("HTTP/1.1 200 OK\r\n" + bodies[c, 1], out failure);
                m.Expect(bodies[c, 0], bodies[c, 2], failure == "none" ? r.Text : failure);
            }
            r = Read("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", out failure);
            m.Expect("interim answers are skipped", "none 200 OK ok 0", failure + " " + r.status + " " + r.message + " " + r.Text + " " + r.GetHeaders("Link").Count);
            r = Read("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n\r\n\x81\x00", out failure);
            m.Expect("101 is final", "none 101 websocket", failure + " " + r.status + " " + r.GetHeader("Upgrade"));
            r = Read("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n", out failure);
            m.Expect("chunked", "Wikipedia", r.Text);
            r = Read("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nignored", out failure);
            m.Expect("length 0", "", r.Text);
            r = Read("HTTP/1.1 200 OK\r\n\r\nto the end", out failure);
            m.Expect("close-delimited", "to the end", r.Text);
            m.Expect("bytes then text", "to the end to the end", Encoding.ASCII.GetString(r.Bytes) + " " + r.Text);
            r = Read("HTTP/1.1 304 Not Modified\r\n\r\nnext answer", out failure);
            m.Expect("304 has no body", "", r.Text);
            Read("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", out failure);
            m.Expect("a short body fails", "HttpError", failure);
            Read("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", out failure);
            m.Expect("a bad chunk size fails", "HttpError", failure);
            Read("HTTP/1.1 abc OK\r\n\r\n", out failure);
            m.Expect("a bad status fails", "HttpError", failure);
            Read("HTTP/1.1\r\n\r\n", out failure);
            m.Expect("no status fails", "HttpError", failure);
            Read("HTTP/1.1 200 OK\r\nX: 1", out failure);
            m.Expect("the end inside a line", "HttpError", failure);
            Read("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", out failure);
            m.Expect("a negative length fails", "HttpError", failure);
            return m.ToString();
        }
    }
}
