using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // The web samples against the loopback server: the image rounds applied to a renderer and
    // their log drawn as labels, the single request ending on failure and on success, the burst
    // and its checks, the form post as the peer heard it, the WebSocket conversation.
    public static class WebSampleTables
    {

        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        private static T Sample<T>(string name) where T : MonoBehaviour
        {
            GameObject holder = ScreenFixture.Node(name, null, Vector3.zero);
            holder.SetActive(false);
            return holder.AddComponent<T>();
        }

        private static int Count(List<string> lines, string prefix)
        {
            return lines.FindAll(line => line.StartsWith(prefix, StringComparison.Ordinal)).Count;
        }

        private static List<string> Lines(LogCapture log, string fragment)
        {
            return log.lines.FindAll(line => line.IndexOf(fragment, StringComparison.Ordinal) >= 0);
        }

        // ---- The image rounds ----

        private static string WriteImage(string name, int side, Color colour)
        {
            var image = new Texture2D(side, side, TextureFormat.RGBA32, false);
            var pixels = new Color[side * side];
            for (int i = 0; i < pixels.Length; ++i)
                pixels[i] = colour;
            image.SetPixels(pixels);
            image.Apply();
            System.IO.File.WriteAllBytes(System.IO.Path.Combine(LoopbackOrigins.Folder, name), image.EncodeToPNG());
            VezerEngine.Object.DestroyImmediate(image);
            return LoopbackOrigins.Secure + "/files/" + name;
        }

        private static string Shown(Renderer shownOn)
        {
            var texture = shownOn.material.GetTexture(ScreenTexts.SampleTextureProperty) as Texture2D;
            return texture == null ? "none" : texture.width + "x" + texture.height + " " + texture.GetPixel(0, 0);
        }

        public static IEnumerator ImageRounds()
        {
            string red = WriteImage("red.png", 4, Color.red);
            string blue = WriteImage("blue.png", 8, Color.blue);
            WebRequestScript245 sample = Sample<WebRequestScript245>("Image Rounds");
            sample.imageUrls = new[] { red, "https://127.0.0.1:1/none.png", blue };
            MeshRenderer shownOn = sample.gameObject.AddComponent<MeshRenderer>();
            shownOn.material = WidgetToolkitSupport.NewMaterial("Toolkit/ScreenTest", "Sample");
            List<string> lines = sample.logLines;
            string failed = ScreenTexts.SampleFailurePrefix;
            try
            {
                sample.gameObject.SetActive(true);
                yield return LoopbackOrigins.Until("the first image is applied", () => Shown(shownOn) != "none");
                M.Expect("the first image", "4x4 " + Color.red, Shown(shownOn));
                M.Expect("nothing failed yet", 0, Count(lines, failed));
                yield return ScreenFixture.Wait(0.9f);
                M.Expect("for a second", "4x4 " + Color.red, Shown(shownOn));
                yield return ScreenFixture.Wait(0.2f);
                M.Expect("then the failed one is logged", 1, Count(lines, failed));
                M.Expect("and the third applied at once", "8x8 " + Color.blue, Shown(shownOn));
                yield return ScreenFixture.Wait(28f);
                M.Expect("no second round within 30 s", 1, Count(lines, failed));
                yield return ScreenFixture.LongWait(2.5f);
                yield return LoopbackOrigins.Until("the second round's first image", () => Count(lines, failed) == 1 && Shown(shownOn) == "4x4 " + Color.red);
                yield return ScreenFixture.Wait(1.1f);
                M.Expect("the second round fails the same", 2, Count(lines, failed));
                for (int round = 3; round <= WebRequestScript245.Rounds; ++round)
                {
                    yield return ScreenFixture.LongWait(31f);
                    yield return LoopbackOrigins.Until("round " + round + "'s downloads end", () => Count(lines, failed) == round);
                }
                yield return ScreenFixture.LongWait(40f);
                yield return ScreenFixture.Frames(5);
                M.Expect("five rounds, no more", WebRequestScript245.Rounds, Count(lines, failed));
                M.Expect("only the failures in the kept log", WebRequestScript245.Rounds, lines.Count);
                // The kept lines as the player sees them: labels one under another, top left.
                EndOfFrameReader reader = EndOfFrameReader.Start("web-sample-log");
                string picture = reader.path;
                yield return ScreenFixture.Frames(1);
                M.ExpectTrue("the frame is read back", reader.Done);
                if (reader.Done)
                    yield return "picture " + picture + " WebSampleLog.png 8";
            }
            finally
            {
                Application.RegisterLogCallback(NeighbourFakes.OnLog);
            }
        }

        // The image rounds' log callback goes with the sample: a line logged after it is
        // destroyed reaches nothing; a callback registered after the sample's stays.
        public static IEnumerator LogCallbackGoesWithTheImageRounds()
        {
            try
            {
                WebRequestScript245 sample = Sample<WebRequestScript245>("Image Rounds");
                sample.imageUrls = new string[0];
                List<string> lines = sample.logLines;
                sample.gameObject.SetActive(true);
                yield return ScreenFixture.Frames(1);
                Debug.Log("while the sample runs");
                M.Expect("the sample keeps a line while it runs", "while the sample runs", string.Join("|", lines.ToArray()));
                VezerEngine.Object.Destroy(sample.gameObject);
                yield return ScreenFixture.Frames(1);
                Debug.Log("after the sample");
                M.Expect("a line after the sample is destroyed reaches nothing", "while the sample runs", string.Join("|", lines.ToArray()));

                sample = Sample<WebRequestScript245>("Image Rounds");
                sample.imageUrls = new string[0];
                lines = sample.logLines;
                sample.gameObject.SetActive(true);
                yield return ScreenFixture.Frames(1);
                var log = new LogCapture();
                VezerEngine.Object.Destroy(sample.gameObject);
                yield return ScreenFixture.Frames(1);
                Debug.Log("to the later callback");
                M.Expect("a callback registered after the sample's stays", 1, log.Count("log", "to the later callback"));
                M.Expect("and the sample heard nothing of it", 0, lines.Count);
            }
            finally
            {
                Application.RegisterLogCallback(NeighbourFakes.OnLog);
            }
        }

        // ---- The single request ----

        public static IEnumerator SingleRequest()
        {
            string[][] cases =
            {
                new[] { "https://127.0.0.1:1/closed", "failed" },
                new[] { LoopbackOrigins.Secure + "/respond?body=fine", "answered 200 fine" },
                new[] { LoopbackOrigins.Secure + "/respond?status=404&body=gone", "answered 404 gone" },
                new[] { "no address", "bad" },
            };
            foreach (string[] row in cases)
            {
                using (var log = new LogCapture())
                {
                    WebRequestScript246 sample = Sample<WebRequestScript246>("Single Request");
                    sample.requestUrl = row[0];
                    sample.gameObject.SetActive(true);
                    if (row[1] == "bad")
                    {
                        yield return ScreenFixture.Frames(3);
                        M.Expect("a malformed address is logged, nothing sent",
                                 "error: " + ScreenTexts.SampleBadAddressError + row[0], string.Join(" | ", Lines(log, "Web sample").ToArray()));
                        continue;
                    }
                    yield return LoopbackOrigins.Until(row[0] + " ends", () => Lines(log, ScreenTexts.SampleDoneLog).Count > 0);
                    List<string> seen = Lines(log, "Web sample");
                    string expected = row[1] == "failed" ? ScreenTexts.SampleFailurePrefix : ScreenTexts.SampleAnswerPrefix + row[1].Substring(9);
                    M.Expect(row[0] + ": two lines", 2, seen.Count);
                    M.ExpectTrue(row[0] + ": the outcome first, got " + string.Join(" | ", seen.ToArray()),
                                 seen.Count == 2 && seen[0].StartsWith("log: " + expected, StringComparison.Ordinal) && seen[1] == "log: " + ScreenTexts.SampleDoneLog);
                    yield return ScreenFixture.Frames(3);
                    M.Expect(row[0] + ": ends once", 1, Lines(log, ScreenTexts.SampleDoneLog).Count);
                }
            }
        }

        // ---- The burst ----

        public static IEnumerator Burst()
        {
            ScriptedPeer peer = ScriptedPeer.Reset();
            for (int i = 0; i < 4; ++i)
                peer.Then(200, "r" + i);
            using (var log = new LogCapture())
            {
                WebRequestScript247 sample = Sample<WebRequestScript247>("Burst");
                sample.requestUrl = LoopbackOrigins.Secure + "/scripted/burst";
                sample.requestCount = 4;
                sample.gameObject.SetActive(true);
                yield return LoopbackOrigins.Until("the burst of four ends", () => Lines(log, ScreenTexts.SampleDoneLog).Count > 0);
                M.Expect("four requests", 4, peer.sent.Count);
                M.Expect("the count used up", 0, sample.requestCount);
                List<string> answers = Lines(log, ScreenTexts.SampleAnswerPrefix);
                answers.Sort(StringComparer.Ordinal);
                M.Expect("each answer logged", "log: " + ScreenTexts.SampleAnswerPrefix + "200 r0|log: " + ScreenTexts.SampleAnswerPrefix + "200 r1|log: " +
                         ScreenTexts.SampleAnswerPrefix + "200 r2|log: " + ScreenTexts.SampleAnswerPrefix + "200 r3", string.Join("|", answers.ToArray()));
                M.Expect("then the completion line", "log: " + ScreenTexts.SampleDoneLog, log.lines[log.lines.Count - 1]);
            }

            peer = ScriptedPeer.Reset().Then(200, "one");
            using (var log = new LogCapture())
            {
                WebRequestScript247 sample = Sample<WebRequestScript247>("Burst Of None");
                sample.requestUrl = LoopbackOrigins.Secure + "/scripted/burst";
                sample.requestCount = 0;
                sample.gameObject.SetActive(true);
                yield return LoopbackOrigins.Until("the burst of none ends", () => Lines(log, ScreenTexts.SampleDoneLog).Count > 0);
                M.Expect("a count of 0 still sends one", 1, peer.sent.Count);
            }

            // One dropped, one held: the failure is logged at every check until the other is done.
            peer = ScriptedPeer.Reset().ThenDropped().ThenHeld(200, "late");
            using (var log = new LogCapture())
            {
                WebRequestScript247 sample = Sample<WebRequestScript247>("Burst With A Failure");
                sample.requestUrl = LoopbackOrigins.OtherSecure + "/scripted/burst";
                sample.requestCount = 2;
                sample.gameObject.SetActive(true);
                yield return LoopbackOrigins.Until("the failure is logged at two checks", () => Lines(log, ScreenTexts.SampleFailurePrefix).Count >= 2);
                M.Expect("still waiting", 0, Lines(log, ScreenTexts.SampleDoneLog).Count);
                int checks = Lines(log, ScreenTexts.SampleFailurePrefix).Count;
                yield return ScreenFixture.Wait(1.05f);
                M.Expect("one more check, one more line", checks + 1, Lines(log, ScreenTexts.SampleFailurePrefix).Count);
                // The held request may reach the peer after the dropped one's checks: release it once it is there.
                yield return LoopbackOrigins.Until("both requests reach the peer", () => peer.sent.Count >= 2);
                peer.Release();
                yield return LoopbackOrigins.Until("the burst ends", () => Lines(log, ScreenTexts.SampleDoneLog).Count > 0);
                List<string> last = log.lines.GetRange(log.lines.Count - 3, 3);
                last.Sort(StringComparer.Ordinal);
                M.ExpectTrue("the answer, the failure and the completion line last: " + string.Join(" | ", last.ToArray()),
                             last[0] == "log: " + ScreenTexts.SampleAnswerPrefix + "200 late" && last[1] == "log: " + ScreenTexts.SampleDoneLog &&
                             last[2].StartsWith("log: " + ScreenTexts.SampleFailurePrefix, StringComparison.Ordinal));
            }
        }

        // ---- The form post ----

        public static IEnumerator FormPost()
        {
            ScriptedPeer peer = ScriptedPeer.Reset().Then(200, "stored");
            using (var log = new LogCapture())
            {
                WebRequestScript248 sample = Sample<WebRequestScript248>("Form Post");
                sample.requestUrl = LoopbackOrigins.Secure + "/scripted/form";
                sample.gameObject.SetActive(true);
                yield return LoopbackOrigins.Until("the post ends", () => Lines(log, ScreenTexts.SampleDoneLog).Count > 0);
                M.Expect("the answer, then the completion line", "log: " + ScreenTexts.SampleAnswerPrefix + "200 stored|log: " + ScreenTexts.SampleDoneLog,
                         string.Join("|", Lines(log, "Web sample").ToArray()));
                List<ScriptedPeer.Sent> sent = peer.sent;
                M.Expect("one post", "POST /scripted/form", sent.Count == 1 ? sent[0].method + " " + sent[0].path : sent.Count + " requests");
                if (sent.Count == 1)
                {
                    string body = sent[0].body ?? "";
                    M.ExpectTrue("as a multipart form: " + sent[0].contentType, (sent[0].contentType ?? "").StartsWith("multipart/form-data", StringComparison.Ordinal));
                    M.ExpectTrue("with the text field",
                                 body.Contains("name=\"" + ScreenTexts.SampleFormTextField + "\"") && body.Contains("\r\n\r\n" + ScreenTexts.SampleFormTextValue + "\r\n"));
                    M.ExpectTrue("and the four bytes", body.Contains("name=\"" + ScreenTexts.SampleFormBinaryField + "\"") && body.Contains("VZ\0\uFFFD\r\n"));
                }
            }
        }

        // ---- The WebSocket ----

        public static IEnumerator Socket()
        {
            using (var log = new LogCapture())
            {
                WebSocketScript sample = Sample<WebSocketScript>("Socket");
                sample.socketUrl = LoopbackOrigins.Socket + "/";
                sample.gameObject.SetActive(true);
                yield return ScreenFixture.Frames(1);
                M.Expect("nothing before a frame has passed", 0, Lines(log, "HTTP.WebSocket").Count);
                yield return LoopbackOrigins.Until("the three texts come back", () => Lines(log, ScreenTexts.SampleSocketPrefix).Count >= 3);
                var expected = new List<string> { "log: HTTP.WebSocket" };
                foreach (string text in WebSocketScript.SampleTexts)
                    expected.Add("log: " + ScreenTexts.SampleSocketPrefix + text);
                var seen = log.lines.FindAll(line => line == "log: HTTP.WebSocket" || line.StartsWith("log: " + ScreenTexts.SampleSocketPrefix, StringComparison.Ordinal));
                M.Expect("the socket, then each text once, in order", string.Join("|", expected.ToArray()), string.Join("|", seen.ToArray()));
                VezerEngine.Object.DestroyImmediate(sample.gameObject);
                yield return ScreenFixture.Frames(3);
            }
        }
    }
}
