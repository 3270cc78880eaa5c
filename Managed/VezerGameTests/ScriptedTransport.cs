using System;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // A peer for HTTP.Request that answers from a script: each request takes the next reply, which
    // arrives when its number of frames has passed. Every request is recorded.
    internal sealed class ScriptedTransport : HTTP.ITransport
    {
        public sealed class Reply
        {
            public int frames = 1;
            public int status = 200;
            public string body = "";
            // Set: the exchange fails with this text instead.
            public string failure;
        }

        public sealed class Sent
        {
            public string method;
            public string uri;
            public string authorization;
            public string contentType;
            public string body;
            public int frame;
        }

        private sealed class Pending
        {
            public Reply reply;
            public int frame;
        }

        public readonly Queue<Reply> replies = new Queue<Reply>();
        public readonly List<Sent> sent = new List<Sent>();
        // Called as each request begins.
        public Action<HTTP.Request> onBegin;
        private readonly Dictionary<HTTP.Request, Pending> m_Pending = new Dictionary<HTTP.Request, Pending>();

        public ScriptedTransport Then(int frames, int status, string body)
        {
            replies.Enqueue(new Reply { frames = frames, status = status, body = body });
            return this;
        }

        public ScriptedTransport ThenFail(int frames, string failure)
        {
            replies.Enqueue(new Reply { frames = frames, failure = failure });
            return this;
        }

        public void Begin(HTTP.Request request)
        {
            sent.Add(new Sent
            {
                method = request.method,
                uri = request.uri.OriginalString,
                authorization = request.GetHeader(SaveLocation.AuthorizationHeader),
                contentType = request.GetHeader(SaveLocation.ContentTypeHeader),
                body = request.bytes == null ? null : Encoding.UTF8.GetString(request.bytes),
                frame = Time.frameCount,
            });
            if (onBegin != null)
                onBegin(request);
            Reply reply = replies.Count > 0 ? replies.Dequeue() : new Reply { failure = "no scripted reply" };
            m_Pending[request] = new Pending { reply = reply, frame = Time.frameCount };
        }

        public void Poll(HTTP.Request request)
        {
            Pending pending;
            if (!m_Pending.TryGetValue(request, out pending) || Time.frameCount - pending.frame < pending.reply.frames)
                return;
            m_Pending.Remove(request);
            if (pending.reply.failure != null)
                request.Fail(new Exception(pending.reply.failure));
            else
            {
                var response = new HTTP.Response(request);
                response.status = pending.reply.status;
                response.Bytes = Encoding.UTF8.GetBytes(pending.reply.body);
                request.Complete(response);
            }
        }

        // The methods of the requests sent, joined by " ".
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
    }
}
