// The game's WebSocket client (RFC 6455). Connect makes the handshake as an HTTP request (ws over
// TCP, port 80 by default; wss over TLS with the server checked, port 443 by default) and takes
// over the connection after an accepted 101 answer; then a send thread writes the queued frames
// and a receive thread reads frames into messages, which the Dispatcher coroutine hands to the
// callbacks on the main thread. Texts travel as UTF-8.
//
// After the upgrade only writes have a timeout: a server may stay silent for as long as it likes.
//
// Either side's close ends the socket: a peer's close frame is answered with the same code and the
// connection is closed after it; a close of ours waits for the peer's answer (or the end of the
// stream). Every failure of the connection sends a close frame before it ends: a frame that breaks
// the protocol (CheckFrame, a bad close payload or code) closes with 1002, text that is not UTF-8
// with 1007, a frame or message past its cap (ClientSettings) with 1009. Both threads end with the
// connection.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using System.Threading;
using VezerEngine;

namespace HTTP
{
    public partial class WebSocket
    {
        public const string SubProtocol = "vezer";
        public const string AcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
        public const int GoingAway = 1001;
        public const int ProtocolError = 1002;
        public const int InvalidPayload = 1007;
        public const int MessageTooBig = 1009;
        public const int NoStatus = 1005;

        public struct OutgoingMessage
        {
            public int opcode;
            public byte[] payload;

            public OutgoingMessage(int opcode, byte[] payload)
            {
                this.opcode = opcode;
                this.payload = payload;
            }
        }

        public delegate void TextHandler(string text);
        public delegate void BinaryHandler(byte[] bytes);

        public Thread sendThread;
        public Thread receiveThread;
        public Connection connection;
        public List<string> incomingText = new List<string>();
        public List<byte[]> incomingBinary = new List<byte[]>();
        public List<OutgoingMessage> outgoing = new List<OutgoingMessage>();
        public List<byte> fragments = new List<byte>();
        public string closeReason = "";
        public event TextHandler OnTextMessage;
        public event BinaryHandler OnBinaryMessage;
        public int sendInterval = 100;
        public volatile bool isHandshakeDone;
        public volatile bool isConnected;
        public bool inFragment;
        public int fragmentOpcode;
        // The UTF-8 state of a fragmented text message, checked fragment by fragment.
        private Decoder fragmentText;
        public volatile bool closedByPeer;
        public int closeCode;
        public volatile bool closeSent;

        private string key;
        private volatile bool ended;
        private volatile bool closeWritten;
        // The connection failed: the close frame ends it, and nothing more is read.
        private volatile bool failing;
        private static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);
        // Received text: a byte sequence that is not UTF-8 throws instead of becoming U+FFFD.
        private static readonly UTF8Encoding StrictUtf8 = new UTF8Encoding(false, true);

        // The connection has ended (closed by either side, or failed).
        public bool IsClosed
        {
            get { return ended; }
        }

        public void Connect(string uri)
        {
            Connect(new Uri(uri));
        }

        public void Connect(Uri uri)
        {
            isHandshakeDone = false;
            isConnected = false;
            var request = new Request("GET", uri.ToString());
            key = Convert.ToBase64String(Guid.NewGuid().ToByteArray());
            request.SetHeader("Upgrade", "websocket");
            request.SetHeader("Connection", "Upgrade");
            request.SetHeader("Sec-WebSocket-Key", key);
            request.AddHeader("Sec-WebSocket-Protocol", SubProtocol);
            request.SetHeader("Sec-WebSocket-Version", "13");
            request.SetHeader("Origin", "null");
            MainThreadPump.Instance.RunWithRequest(request, OnHandshakeAnswered);
        }

        public static string ExpectedAccept(string key)
        {
            using (SHA1 sha1 = SHA1.Create())
                return Convert.ToBase64String(sha1.ComputeHash(Encoding.ASCII.GetBytes(key + AcceptGuid)));
        }

        private void OnHandshakeAnswered(Request request)
        {
            Response response = request.response;
            if (response != null && response.status == 101 && response.GetHeader("Upgrade").ToLowerInvariant() == "websocket" &&
                response.GetHeader("Connection").ToLowerInvariant() == "upgrade" && request.upgradedConnection != null)
            {
                if (response.GetHeader("Sec-WebSocket-Accept") == ExpectedAccept(key))
                {
                    connection = request.upgradedConnection;
                    connection.client.ReceiveTimeout = 0;
                    isConnected = true;
                    sendThread = new Thread(SendLoop) { IsBackground = true, Name = "WebSocket send" };
                    receiveThread = new Thread(ReceiveLoop) { IsBackground = true, Name = "WebSocket receive" };
                    sendThread.Start();
                    receiveThread.Start();
                    MainThreadPump.Instance.StartCoroutine(Dispatcher());
                    MainThreadPump.Instance.AddShutdownAction(Shutdown);
                }
                else
                {
                    Debug.LogError("WebSocket: the server's Sec-WebSocket-Accept does not answer our key; the connection is refused");
                    request.upgradedConnection.Close();
                }
            }
            else
            {
                // A failed request has logged its failure already.
                if (response != null)
                    Debug.LogError("WebSocket: the server answered the handshake with " + response.status + " " + response.message +
                                   (response.status == 101 ? " without the upgrade to websocket" : "") + "; there is no connection");
                if (request.upgradedConnection != null)
                    request.upgradedConnection.Close();
            }
            isHandshakeDone = true;
        }

        public Coroutine Wait()
        {
            return MainThreadPump.Instance.StartCoroutine(WaitRoutine());
        }

        public IEnumerator WaitRoutine()
        {
            while (!isHandshakeDone)
                yield return null;
        }

        public IEnumerator Dispatcher()
        {
            while (true)
            {
                if (OnTextMessage != null)
                {
                    lock (incomingText)
                    {
                        foreach (string text in incomingText)
                            OnTextMessage(text);
                        incomingText.Clear();
                    }
                }
                if (OnBinaryMessage != null)
                {
                    lock (incomingBinary)
                    {
                        foreach (byte[] bytes in incomingBinary)
                            OnBinaryMessage(bytes);
                        incomingBinary.Clear();
                    }
                }
                yield return null;
            }
        }

        public void Send(string text)
        {
            Queue(new OutgoingMessage((int)FrameType.TextFrame, Utf8.GetBytes(text)));
        }

        public void Send(byte[] bytes)
        {
            Queue(new OutgoingMessage((int)FrameType.BinaryFrame, bytes));
        }

        private void Queue(OutgoingMessage message)
        {
            lock (outgoing)
            {
                outgoing.Add(message);
                Monitor.PulseAll(outgoing);
            }
        }

        public void EnqueueText(string text)
        {
            lock (incomingText)
                incomingText.Add(text);
        }

        public void EnqueueBinary(byte[] bytes)
        {
            lock (incomingBinary)
                incomingBinary.Add(bytes);
        }

        // Starts closing: our close frame goes out unless one was sent; after a peer's close it
        // answers with the peer's code. NoStatus sends a close without a code; another code no close
        // frame may carry is logged and replaced by none. The reason is cut to the 123 bytes a
        // control frame leaves it, at a character's edge.
        public void Close(int code, string reason)
        {
            if (code != NoStatus && !IsSendableCloseCode(code))
            {
                Debug.LogError("WebSocket: the close code " + code + " may not be sent; closing without a code");
                code = NoStatus;
            }
            Debug.Log("WebSocket: closing (" + code + (string.IsNullOrEmpty(reason) ? "" : " " + reason) + ")");
            lock (outgoing)
            {
                if (closeSent)
                    return;
                var payload = new List<byte>();
                if (code != NoStatus)
                {
                    payload.Add((byte)(code >> 8));
                    payload.Add((byte)code);
                    payload.AddRange(ReasonBytes(reason));
                }
                outgoing.Add(new OutgoingMessage((int)FrameType.CloseFrame, payload.ToArray()));
                closeSent = true;
                Monitor.PulseAll(outgoing);
            }
        }

        private static byte[] ReasonBytes(string reason)
        {
            byte[] bytes = Utf8.GetBytes(reason ?? "");
            int length = Math.Min(bytes.Length, 123);
            // Back to the first byte of a character (never a continuation byte 10xxxxxx).
            while (length < bytes.Length && length > 0 && (bytes[length] & 0xC0) == 0x80)
                --length;
            Array.Resize(ref bytes, length);
            return bytes;
        }

        private void Shutdown()
        {
            if (ended)
                return;
            Close(GoingAway, "the game is ending");
            for (int waited = 0; waited < 500 && !closeWritten && !ended; waited += 10)
                Thread.Sleep(10);
            End();
        }

        // Closes the connection; both threads end.
        private void End()
        {
            ended = true;
            lock (outgoing)
                Monitor.PulseAll(outgoing);
            if (connection != null)
                connection.Close();
        }

        private void SendLoop()
        {
            try
            {
                while (!ended)
                {
                    OutgoingMessage[] batch;
                    lock (outgoing)
                    {
                        if (outgoing.Count == 0)
                            Monitor.Wait(outgoing, sendInterval);
                        batch = outgoing.ToArray();
                        outgoing.Clear();
                    }
                    foreach (OutgoingMessage message in batch)
                    {
                        if (closeWritten)
                            break;
                        byte[] frame = BuildFrame(message.opcode, message.payload);
                        connection.stream.Write(frame, 0, frame.Length);
                        if (message.opcode == (int)FrameType.CloseFrame)
                        {
                            closeWritten = true;
                            // Our answer to the peer's close ends the connection.
                            if (closedByPeer || failing)
                                End();
                        }
                    }
                }
            }
            catch (Exception e)
            {
                if (!ended)
                    Debug.LogWarning("WebSocket: sending failed, the connection ends: " + e.Message);
                End();
            }
        }

        private void ReceiveLoop()
        {
            var buffer = new List<byte>();
            var chunk = new byte[4096];
            try
            {
                while (!ended)
                {
                    int read = connection.stream.Read(chunk, 0, chunk.Length);
                    if (read <= 0)
                        throw new IOException("the server ended the connection without a close frame");
                    if (failing)
                        continue;
                    for (int k = 0; k < read; ++k)
                        buffer.Add(chunk[k]);
                    while (!ended && ProcessBuffer(buffer))
                    {
                    }
                }
            }
            catch (Exception e)
            {
                if (!ended && !closedByPeer && !closeWritten)
                    Debug.LogWarning("WebSocket: the connection ended: " + e.Message);
            }
            End();
        }

        // Acts on the frame at the head of the buffer; false when it needs more bytes (or ended).
        private bool ProcessBuffer(List<byte> buffer)
        {
            Frame frame;
            ParseResult result = TryParseFrame(buffer, out frame);
            if (result == ParseResult.Malformed)
            {
                Fail(ProtocolError, "a frame's 64-bit length has its top bit set");
                return false;
            }
            if (result == ParseResult.TooLong)
            {
                Fail(MessageTooBig, "a frame announces more bytes than can be held");
                return false;
            }
            if (frame == null)
                return false;
            // The header alone decides both: a frame is refused before its payload comes.
            string refusal = CheckFrame(frame, inFragment);
            if (refusal != null)
            {
                Fail(ProtocolError, refusal);
                return false;
            }
            if (frame.announcedLength > ClientSettings.maxFrameBytes)
            {
                Fail(MessageTooBig, "a frame of " + frame.announcedLength + " bytes is larger than " + ClientSettings.maxFrameBytes);
                return false;
            }
            if (result == ParseResult.NeedMore)
                return false;
            var payload = new ByteRange(buffer, frame.payloadStart, frame.payloadLength);
            switch ((FrameType)frame.opcode)
            {
                case FrameType.TextFrame:
                case FrameType.BinaryFrame:
                    if (frame.fin)
                    {
                        if (!Deliver(frame.opcode, buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray()))
                            return false;
                    }
                    else
                    {
                        inFragment = true;
                        fragmentOpcode = frame.opcode;
                        fragmentText = frame.opcode == (int)FrameType.TextFrame ? StrictUtf8.GetDecoder() : null;
                        if (!CheckTextFragment(buffer, frame))
                            return false;
                        fragments.AddRange(payload);
                    }
                    break;
                case FrameType.ContinuationFrame:
                    if (fragments.Count + (long)frame.payloadLength > ClientSettings.maxMessageBytes)
                    {
                        Fail(MessageTooBig, "a message is larger than " + ClientSettings.maxMessageBytes + " bytes");
                        return false;
                    }
                    if (!frame.fin && !CheckTextFragment(buffer, frame))
                        return false;
                    fragments.AddRange(payload);
                    if (frame.fin)
                    {
                        byte[] gathered = fragments.ToArray();
                        fragments = new List<byte>();
                        inFragment = false;
                        if (!Deliver(fragmentOpcode, gathered))
                            return false;
                    }
                    break;
                case FrameType.CloseFrame:
                    if (!TakePeerClose(buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray()))
                        return false;
                    break;
                case FrameType.PingFrame:
                    Queue(new OutgoingMessage((int)FrameType.PongFrame, buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray()));
                    break;
            }
            Consume(buffer, frame.totalLength);
            return true;
        }

        // A peer's close: no payload (NoStatus), or a code a close may carry and a UTF-8 reason.
        // False when the close itself fails the connection.
        private bool TakePeerClose(byte[] payload)
        {
            int code = payload.Length >= 2 ? (payload[0] << 8) | payload[1] : NoStatus;
            if (payload.Length == 1 || (payload.Length >= 2 && !IsSendableCloseCode(code)))
            {
                Fail(ProtocolError, payload.Length == 1 ? "a close frame carries a single byte" : "a close frame carries the code " + code);
                return false;
            }
            string reason;
            try
            {
                reason = payload.Length > 2 ? StrictUtf8.GetString(payload, 2, payload.Length - 2) : "";
            }
            catch (ArgumentException)
            {
                Fail(InvalidPayload, "the reason of a close frame is not UTF-8");
                return false;
            }
            closeCode = code;
            closeReason = reason;
            closedByPeer = true;
            if (closeSent)
                End();
            else
                Close(closeCode, closeReason);
            return true;
        }

        // A fragment of a text message before its last: false when its bytes cannot begin or
        // continue UTF-8 (the connection then fails with 1007 at once, not when the message ends).
        // A character cut at the fragment's end waits for the next one.
        private bool CheckTextFragment(List<byte> buffer, Frame frame)
        {
            if (fragmentText == null)
                return true;
            try
            {
                byte[] bytes = buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray();
                fragmentText.GetCharCount(bytes, 0, bytes.Length, false);
                return true;
            }
            catch (ArgumentException)
            {
                Fail(InvalidPayload, "a text message is not UTF-8");
                return false;
            }
        }

        // False when a text message is not UTF-8 (the connection then fails with 1007).
        private bool Deliver(int opcode, byte[] bytes)
        {
            if (opcode != (int)FrameType.TextFrame)
            {
                EnqueueBinary(bytes);
                return true;
            }
            string text;
            try
            {
                text = StrictUtf8.GetString(bytes);
            }
            catch (ArgumentException)
            {
                Fail(InvalidPayload, "a text message is not UTF-8");
                return false;
            }
            EnqueueText(text);
            return true;
        }

        // Closes with the code and drops what is left to read.
        private void Fail(int code, string why)
        {
            Debug.LogError("WebSocket: " + why + "; closing with " + code);
            failing = true;
            Close(code, "");
            // Our close went out before: nothing more is awaited.
            if (closeWritten)
                End();
        }
    }
}
