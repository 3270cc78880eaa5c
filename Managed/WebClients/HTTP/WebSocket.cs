// The game's WebSocket client (RFC 6455). Connect makes the handshake as an HTTP request (ws over
// TCP, port 80 by default; wss over TLS with the server checked, port 443 by default) and takes
// over the connection after an accepted 101 answer; then a send thread writes the queued frames
// and a receive thread reads frames into messages, which the Dispatcher coroutine hands to the
// callbacks on the main thread. Texts travel as UTF-8.
//
// Either side's close ends the socket: a peer's close frame is answered with the same code and the
// connection is closed after it; a close of ours waits for the peer's answer (or the end of the
// stream). A masked frame from the server closes with 1002; a frame or message past its cap
// (ClientSettings) with 1009; an unreadable length fails the connection at once. Both threads end
// with the connection.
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
        public volatile bool closedByPeer;
        public int closeCode;
        public volatile bool closeSent;

        private string key;
        private volatile bool ended;
        private volatile bool closeWritten;
        // The connection failed: the close frame ends it, and nothing more is read.
        private volatile bool failing;
        private static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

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
            else if (request.upgradedConnection != null)
                request.upgradedConnection.Close();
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
        // answers with the peer's code.
        public void Close(int code, string reason)
        {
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
                    payload.AddRange(Utf8.GetBytes(reason ?? ""));
                }
                outgoing.Add(new OutgoingMessage((int)FrameType.CloseFrame, payload.ToArray()));
                closeSent = true;
                Monitor.PulseAll(outgoing);
            }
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
                        throw new HttpError("HTTP: the connection ended inside a line");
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
            if (result == ParseResult.TooLong)
            {
                Debug.LogError("WebSocket: a frame's length cannot be handled; the connection ends");
                failing = true;
                End();
                return false;
            }
            if (frame != null && frame.announcedLength > ClientSettings.maxFrameBytes)
            {
                Fail(MessageTooBig, "a frame of " + frame.announcedLength + " bytes is larger than " + ClientSettings.maxFrameBytes);
                return false;
            }
            if (result == ParseResult.NeedMore)
                return false;
            if (frame.masked)
            {
                Fail(ProtocolError, "the server sent a masked frame");
                return false;
            }
            var payload = new ByteRange(buffer, frame.payloadStart, frame.payloadLength);
            switch ((FrameType)frame.opcode)
            {
                case FrameType.TextFrame:
                case FrameType.BinaryFrame:
                    if (inFragment)
                    {
                        Fail(ProtocolError, "a new message began inside a fragmented one");
                        return false;
                    }
                    if (frame.fin)
                        Deliver(frame.opcode, buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray());
                    else
                    {
                        inFragment = true;
                        fragmentOpcode = frame.opcode;
                        fragments.AddRange(payload);
                    }
                    break;
                case FrameType.ContinuationFrame:
                    if (!inFragment)
                    {
                        Debug.LogWarning("WebSocket: a continuation frame without a message was dropped");
                        break;
                    }
                    if (fragments.Count + (long)frame.payloadLength > ClientSettings.maxMessageBytes)
                    {
                        Fail(MessageTooBig, "a message is larger than " + ClientSettings.maxMessageBytes + " bytes");
                        return false;
                    }
                    fragments.AddRange(payload);
                    if (frame.fin)
                    {
                        byte[] gathered = fragments.ToArray();
                        fragments = new List<byte>();
                        inFragment = false;
                        Deliver(fragmentOpcode, gathered);
                    }
                    break;
                case FrameType.CloseFrame:
                    closeCode = frame.payloadLength >= 2 ? (buffer[frame.payloadStart] << 8) | buffer[frame.payloadStart + 1] : NoStatus;
                    closeReason = frame.payloadLength >= 3 ? Utf8.GetString(buffer.GetRange(frame.payloadStart + 2, frame.payloadLength - 2).ToArray()) : "";
                    closedByPeer = true;
                    if (closeSent)
                        End();
                    else
                        Close(closeCode, closeReason);
                    break;
                case FrameType.PingFrame:
                    Queue(new OutgoingMessage((int)FrameType.PongFrame, buffer.GetRange(frame.payloadStart, frame.payloadLength).ToArray()));
                    break;
                case FrameType.PongFrame:
                    break;
                default:
                    Debug.LogError("WebSocket: a frame with the unknown opcode " + frame.opcode + " was dropped");
                    break;
            }
            Consume(buffer, frame.totalLength);
            return true;
        }

        private void Deliver(int opcode, byte[] bytes)
        {
            if (opcode == (int)FrameType.TextFrame)
                EnqueueText(Utf8.GetString(bytes));
            else
                EnqueueBinary(bytes);
        }

        // Closes with the code and drops what is left to read.
        private void Fail(int code, string why)
        {
            Debug.LogError("WebSocket: " + why + "; closing with " + code);
            failing = true;
            Close(code, "");
        }
    }
}
