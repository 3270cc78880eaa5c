// The bytes of WebSocket frames (RFC 6455, sections 5 and 7.4): the writer of the client's frames,
// always final and masked with a fresh key from RandomBytes, the parser of received frames, the one
// check a parsed frame passes before it is acted on, and the close codes either side may send.
using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace HTTP
{
    public partial class WebSocket
    {
        public enum FrameType
        {
            ContinuationFrame = 0,
            TextFrame = 1,
            BinaryFrame = 2,
            CloseFrame = 8,
            PingFrame = 9,
            PongFrame = 10,
        }

        public enum ParseResult
        {
            NeedMore = 0,
            Parsed = 1,
            // The length cannot be held (the frame is past every cap).
            TooLong = 2,
            // The header breaks the framing (a 64-bit length with its top bit set).
            Malformed = 3,
        }

        public class Frame
        {
            public int opcode;
            public bool fin;
            public bool rsv1;
            public bool rsv2;
            public bool rsv3;
            public bool masked;
            public int payloadStart;
            public int payloadLength;
            public int totalLength;
            // The length the header announces (also when the frame is too long to hold).
            public long announcedLength;
        }

        public class ByteRange : IEnumerable<byte>
        {
            public List<byte> list;
            public int start;
            public int count;

            public ByteRange(List<byte> list, int start, int count)
            {
                this.list = list;
                this.start = start;
                this.count = count;
            }

            public IEnumerator<byte> GetEnumerator()
            {
                return new ByteEnumerator(list, start, count);
            }

            IEnumerator IEnumerable.GetEnumerator()
            {
                return GetEnumerator();
            }
        }

        public class ByteEnumerator : IEnumerator<byte>
        {
            public List<byte> list;
            public int start;
            public int count;
            public int index = -1;

            public ByteEnumerator(List<byte> list, int start, int count)
            {
                this.list = list;
                this.start = start;
                this.count = count;
            }

            public bool MoveNext()
            {
                return ++index < count;
            }

            public byte Current
            {
                get
                {
                    int at = start + index;
                    if (index < 0 || at < 0 || at >= list.Count)
                        throw new InvalidOperationException("the byte range reaches past its list");
                    return list[at];
                }
            }

            object IEnumerator.Current
            {
                get { return Current; }
            }

            public void Reset()
            {
                index = -1;
            }

            public void Dispose()
            {
            }
        }

        public static byte[] BuildFrame(int opcode, byte[] payload)
        {
            int n = payload.Length;
            int lengthBytes = n <= 125 ? 0 : n <= 65535 ? 2 : 8;
            var frame = new List<byte>(2 + lengthBytes + 4 + n);
            frame.Add((byte)(opcode | 128));
            if (n <= 125)
                frame.Add((byte)(n | 128));
            else if (n <= 65535)
            {
                frame.Add(254);
                frame.Add((byte)(n >> 8));
                frame.Add((byte)n);
            }
            else
            {
                frame.Add(255);
                ulong length = (ulong)n;
                for (int shift = 56; shift >= 0; shift -= 8)
                    frame.Add((byte)(length >> shift));
            }
            int keyAt = frame.Count;
            frame.AddRange(new byte[4]);
            frame.AddRange(payload);
            RandomBytes.FillList(frame, keyAt, 4);
            byte[] bytes = frame.ToArray();
            for (int i = 0; i < n; ++i)
                bytes[keyAt + 4 + i] ^= bytes[keyAt + (i & 3)];
            return bytes;
        }

        // The frame at the head of the buffer, unmasked in place when complete. When only the
        // payload is missing the result is NeedMore with the header's frame record.
        public static ParseResult TryParseFrame(List<byte> buffer, out Frame frame)
        {
            frame = null;
            if (buffer.Count < 2)
                return ParseResult.NeedMore;
            byte first = buffer[0], second = buffer[1];
            int header = 2;
            long length = second & 127;
            if (length == 126 || length == 127)
            {
                int extended = length == 126 ? 2 : 8;
                if (buffer.Count < header + extended)
                    return ParseResult.NeedMore;
                ulong value = 0;
                for (int k = 0; k < extended; ++k)
                    value = (value << 8) | buffer[header + k];
                header += extended;
                // The 64-bit length's top bit is always 0.
                if (value > long.MaxValue)
                    return ParseResult.Malformed;
                length = (long)value;
            }
            bool masked = (second & 128) != 0;
            int keyLength = masked ? 4 : 0;
            if (length + keyLength > int.MaxValue - header)
                return ParseResult.TooLong;
            frame = new Frame
            {
                opcode = first & 15,
                fin = (first & 128) != 0,
                rsv1 = (first & 64) != 0,
                rsv2 = (first & 32) != 0,
                rsv3 = (first & 16) != 0,
                masked = masked,
                payloadStart = header + keyLength,
                payloadLength = (int)length,
                totalLength = header + keyLength + (int)length,
                announcedLength = length,
            };
            if (buffer.Count < frame.totalLength)
                return ParseResult.NeedMore;
            if (masked)
                for (int i = 0; i < frame.payloadLength; ++i)
                    buffer[frame.payloadStart + i] ^= buffer[header + (i & 3)];
            return ParseResult.Parsed;
        }

        // Null when the frame may be acted on; otherwise why it fails the connection (with 1002).
        // No extension is negotiated, so every RSV bit is an error; a control frame is final and
        // carries at most 125 bytes; a continuation needs a message in progress, which a new text
        // or binary frame may not interrupt.
        public static string CheckFrame(Frame frame, bool inFragment)
        {
            if (frame.masked)
                return "the server sent a masked frame";
            if (frame.rsv1 || frame.rsv2 || frame.rsv3)
                return "a frame has reserved bits set";
            switch ((FrameType)frame.opcode)
            {
                case FrameType.ContinuationFrame:
                    return inFragment ? null : "a continuation frame came without a message";
                case FrameType.TextFrame:
                case FrameType.BinaryFrame:
                    return inFragment ? "a new message began inside a fragmented one" : null;
                case FrameType.CloseFrame:
                case FrameType.PingFrame:
                case FrameType.PongFrame:
                    if (!frame.fin)
                        return "a control frame is fragmented";
                    return frame.announcedLength > 125 ? "a control frame carries " + frame.announcedLength + " bytes, more than 125" : null;
                default:
                    return "a frame has the unknown opcode " + frame.opcode;
            }
        }

        // Whether a close frame may carry the code: the defined codes that are sent on the wire and
        // the ranges left to libraries and applications (1005, 1006 and 1015 only ever stand for
        // "no code" locally).
        public static bool IsSendableCloseCode(int code)
        {
            return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
        }

        public static void Consume(List<byte> buffer, int count)
        {
            buffer.RemoveRange(0, count);
        }
    }
}
