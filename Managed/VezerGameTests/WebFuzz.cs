using System;
using System.Collections.Generic;
using System.IO;

namespace VezerGameTests
{
    // The HTTP client's readers of a peer's bytes, as the fuzz targets and their corpus replay run
    // them (Tests/Fuzz/WebClientFuzzTargets.h): an answer read by the response reader, and frames
    // parsed as the WebSocket receive loop parses them. Refusals are the readers' business; any other
    // exception is a finding, answered as its text ("" when there is none). The caps are small, so
    // that no input makes the readers hold much.
    public static class WebFuzz
    {
        // The small caps for one reading; the client's own come back afterwards, for the exchanges
        // of later tests.
        private sealed class SmallCaps : IDisposable
        {
            private readonly long m_Body = HTTP.ClientSettings.maxBodyBytes, m_Chunk = HTTP.ClientSettings.maxChunkBytes;
            private readonly int m_Line = HTTP.ClientSettings.maxLineBytes, m_Headers = HTTP.ClientSettings.maxHeaderCount;
            private readonly long m_Frame = HTTP.ClientSettings.maxFrameBytes;

            public SmallCaps()
            {
                HTTP.ClientSettings.maxBodyBytes = 1 << 20;
                HTTP.ClientSettings.maxChunkBytes = 1 << 18;
                HTTP.ClientSettings.maxLineBytes = 4096;
                HTTP.ClientSettings.maxHeaderCount = 64;
                HTTP.ClientSettings.maxFrameBytes = 1 << 20;
            }

            public void Dispose()
            {
                HTTP.ClientSettings.maxBodyBytes = m_Body;
                HTTP.ClientSettings.maxChunkBytes = m_Chunk;
                HTTP.ClientSettings.maxLineBytes = m_Line;
                HTTP.ClientSettings.maxHeaderCount = m_Headers;
                HTTP.ClientSettings.maxFrameBytes = m_Frame;
            }
        }

        public static string ReadResponse(byte[] bytes)
        {
            using (new SmallCaps())
                return ReadResponseCapped(bytes);
        }

        private static string ReadResponseCapped(byte[] bytes)
        {
            var response = new HTTP.Response(null);
            try
            {
                response.ReadFromStream(new MemoryStream(bytes, false));
                response.GetHeaderNames();
                string text = response.Text;
                if (response.Bytes.Length > HTTP.ClientSettings.maxBodyBytes || text == null)
                    return "the body passed its cap";
            }
            catch (HTTP.HttpError)
            {
            }
            catch (Exception e)
            {
                return e.GetType().FullName + ": " + e.Message;
            }
            return "";
        }

        // Every file of the two corpus folders, and seeded mutations of them (bytes changed, ends cut),
        // through the readers; the findings, one a line.
        public static string Replay(string corpusFolder, string mutationCount)
        {
            int mutations = int.Parse(mutationCount, System.Globalization.CultureInfo.InvariantCulture);
            var m = new Mismatches();
            var random = new Random(49);
            foreach (string kind in new[] { "http_response", "websocket_frame" })
            {
                string[] files = Directory.GetFiles(Path.Combine(corpusFolder, kind));
                Array.Sort(files, StringComparer.Ordinal);
                if (files.Length == 0)
                    m.Fail("no corpus in " + kind);
                foreach (string file in files)
                {
                    byte[] original = File.ReadAllBytes(file);
                    for (int n = 0; n <= mutations; ++n)
                    {
                        byte[] input = (byte[])original.Clone();
                        if (n > 0 && input.Length > 0)
                        {
                            for (int k = random.Next(4); k >= 0; --k)
                                input[random.Next(input.Length)] = (byte)random.Next(256);
                            if (random.Next(3) == 0)
                                Array.Resize(ref input, random.Next(input.Length));
                        }
                        string finding = kind == "http_response" ? ReadResponse(input) : ParseFrames(input);
                        if (finding.Length > 0)
                            m.Fail(Path.GetFileName(file) + " mutation " + n + ": " + finding);
                    }
                }
            }
            return m.ToString();
        }

        public static string ParseFrames(byte[] bytes)
        {
            using (new SmallCaps())
                return ParseFramesCapped(bytes);
        }

        private static string ParseFramesCapped(byte[] bytes)
        {
            try
            {
                var buffer = new List<byte>(bytes);
                bool inFragment = false;
                while (true)
                {
                    HTTP.WebSocket.Frame frame;
                    HTTP.WebSocket.ParseResult result = HTTP.WebSocket.TryParseFrame(buffer, out frame);
                    if (result != HTTP.WebSocket.ParseResult.Parsed)
                        break;
                    // The client's check of each frame (the parse goes on past a refused one).
                    if (HTTP.WebSocket.CheckFrame(frame, inFragment) == null && frame.opcode < 8)
                        inFragment = !frame.fin;
                    if (frame.totalLength <= 0 || frame.totalLength > buffer.Count || frame.payloadStart + frame.payloadLength != frame.totalLength)
                        return "a frame reaches past its buffer";
                    foreach (byte b in new HTTP.WebSocket.ByteRange(buffer, frame.payloadStart, frame.payloadLength))
                    {
                    }
                    HTTP.WebSocket.Consume(buffer, frame.totalLength);
                }
            }
            catch (Exception e)
            {
                return e.GetType().FullName + ": " + e.Message;
            }
            return "";
        }
    }
}
