#!/usr/bin/env python3
"""Loopback web server for the web-request tests: plain http on two ports (two origins), https
on two ports (two origins) with the certificate given and a conforming WebSocket peer, all on
127.0.0.1. Prints "ports <http> <https> <other> <websocket> <other https>" once listening, then
serves until standard input closes.

Paths:
  /echo                 200: "<method> <path>\\n", the request headers, a blank line, the body
  /respond?...          status=<n>, ct=<content type>, body=<text>, header=<Name:value> (repeatable)
  /nolength?n=<n>       n bytes of 'x' without a length, then the connection closes
  /hugelength           announces 3,000,000,000 bytes, sends 10, closes
  /slow                 announces 1,000 bytes, sends 10, then waits (until the client goes)
  /trickle?n=<n>        announces n bytes and sends one every 50 ms
  /interim?delay=<s>    "100 Continue", then after s seconds 200 "final"
  /redirect?to=<url>    302 (or code=<n>) to the URL
  /chain?n=<n>          n redirects (code=<n>, default 302) to /chain?n=<n-1>, then 200 "end"
  /chunked?parts=a,b    the parts as chunks of a chunked body
  /gzip?text=<t>        the text gzip-compressed (Content-Encoding: gzip), its length and SHA-256
                        in X-Length and X-Digest
  /cookie?set=<c>       200 with "Set-Cookie: <c>"
  /etag                 200 with ETag "v1", or 304 when the request names it in If-None-Match
  /headers?n=<n>        200 with n headers
  /longline?n=<n>       200 with one header line of n bytes
  /bigchunk             a chunked body announcing a 1 GiB chunk, then closes
  /save                 a save service: the account is the JSON of the X-Account header
                        ({"user":{"name":...}}); PUT keeps the body's "data", GET answers it
                        ({"status":"ok","data":...}, "" when none was kept)
  /ws/raw?kind=<k>      a hostile WebSocket handshake: "accept" answers a wrong Sec-WebSocket-Accept;
                        "masked" then sends a masked text frame; "oversized" a frame announcing
                        32 MiB; "toolong" a frame of 2^63 bytes; "good" nothing more; "frames"
                        waits delay=<s> seconds, sends the bytes hex=<hex>, then ends at once with
                        end=1; else logs "websocket raw <id> close <code>" (or "none", "-" for a close
                        without a code) of the client's first frame
  /auth                 401 with a Basic challenge unless the request has "Authorization: Basic
                        dXNlcjpwYXNz" (user:pass); then the echo
  /files/<name>         the file of that name in the certificate's folder (a plain name only)
  /truncated/<name>     announces the file's length, sends its first half, closes
  /paced/<name>?seconds=<s>  announces the file's length and sends it evenly over s seconds (a
                        piece every 50 ms, the first at once): a download at about real time
  /stalled/<name>       announces the file's length, sends its first half, then waits (until the
                        client goes)
  /log                  the lines "<port> <path> auth=<0|1>" of the requests so far; clears them
  /scripted/...         a scripted peer: every request is recorded and takes the next reply queued
                        (none queued: 503); each answer closes its connection
  /script/reply         POST: queues a reply: status=<n> (200), the request's body as its body, or
                        spaces=<n> spaces; hold=1 keeps it until released; drop=1 closes the
                        connection without an answer
  /script/release       POST: lets the held replies go (index=<i>: only that of the i-th request)
  /script/sent          one line per recorded request: "<index> <method> <path> <account>
                        <content type> <body> <collector key>", the last four Base64 ("-" when
                        absent; the account is the X-Account header, the key X-Collector-Key)
  /script/reset         POST: forgets replies and records and lets held replies go
  /account/register     an account service: POST {"action","name","digest"}: a new name is kept with
                        its digest and answered {"status":"ok","token":...}; a known name "taken"
  /account/signin       the X-Account header {"user":{"name","digest"}} of a kept account answers
                        {"status":"ok","message":...,"token":...}; otherwise 401 "denied" with a message
  /account/reset        POST {"name"}: "ok" for a kept name, else "unknown"
  /account/sent         one line per account request: "<index> <method> <path> <X-Account> <content
                        type> <body>", the last three Base64 ("-" when absent)
  /account/forget       POST: forgets the accounts and the records
"""
import asyncio
import base64
import gzip
import hashlib
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

FILES = ""
LOG = []
LOG_LOCK = threading.Lock()
GOOD_AUTH = "Basic dXNlcjpwYXNz"
SAVES = {}
# The scripted peer: replies waiting for requests, the requests recorded, the holds of replies.
SCRIPT_LOCK = threading.Lock()
SCRIPT_REPLIES = []
SCRIPT_SENT = []
SCRIPT_HOLDS = {}
# The account service: name to digest, and the requests it was sent.
ACCOUNTS = {}
ACCOUNT_SENT = []


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in two writes: without this a kept connection waits for the
    # client's delayed acknowledgement between them.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def _log(self):
        if self.path.startswith("/log"):
            return
        with LOG_LOCK:
            LOG.append("%d %s auth=%d" % (self.server.server_address[1], self.path.split("?")[0],
                                          1 if self.headers.get("Authorization") else 0))

    def _send(self, status, body, headers=(), length=True):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def _echo(self, body):
        text = "%s %s\n" % (self.command, self.path)
        for name, value in self.headers.items():
            text += "%s: %s\n" % (name, value)
        self._send(200, text.encode() + b"\n" + body, [("Content-Type", "text/plain")])

    def _body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n > 0 else b""

    def _route(self, body):
        self._log()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True, encoding="latin-1")
        path = url.path
        if path == "/echo":
            self._echo(body)
        elif path == "/respond":
            status = int(query.get("status", ["200"])[0])
            headers = []
            if "ct" in query:
                headers.append(("Content-Type", query["ct"][0]))
            for h in query.get("header", []):
                name, _, value = h.partition(":")
                headers.append((name, value))
            self._send(status, query.get("body", [""])[0].encode("latin-1"), headers)
        elif path == "/nolength":
            n = int(query.get("n", ["0"])[0])
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"x" * n)
            self.wfile.flush()
            self.close_connection = True
        elif path == "/hugelength":
            self.send_response(200)
            self.send_header("Content-Length", "3000000000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            try:
                for _ in range(600):
                    time.sleep(0.05)
                    if self.server.stopping:
                        break
            finally:
                self.close_connection = True
        elif path == "/trickle":
            n = int(query.get("n", ["0"])[0])
            self.send_response(200)
            self.send_header("Content-Length", str(n))
            self.end_headers()
            try:
                for _ in range(n):
                    if self.server.stopping:
                        break
                    self.wfile.write(b"t")
                    self.wfile.flush()
                    time.sleep(0.05)
            finally:
                self.close_connection = True
        elif path == "/interim":
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
            self.wfile.flush()
            time.sleep(float(query.get("delay", ["0"])[0]))
            self._send(200, b"final")
        elif path.count("/") == 2 and path.split("/")[1] in ("files", "truncated", "stalled", "paced"):
            self._file(path.split("/")[1], path.split("/")[2], float(query.get("seconds", ["1"])[0]))
        elif path == "/redirect":
            self._send(int(query.get("code", ["302"])[0]), b"moved", [("Location", query["to"][0])])
        elif path == "/chain":
            n = int(query.get("n", ["0"])[0])
            code = query.get("code", ["302"])[0]
            if n <= 0:
                self._send(200, b"end")
            else:
                self._send(int(code), b"moved", [("Location", "/chain?n=%d&code=%s" % (n - 1, code))])
        elif path == "/chunked":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for part in query.get("parts", [""])[0].split(","):
                data = part.encode("latin-1")
                if data:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
            self.wfile.write(b"0\r\nX-Trailer: done\r\n\r\n")
        elif path == "/gzip":
            data = gzip.compress(query.get("text", [""])[0].encode("utf-8"), mtime=0)
            self._send(200, data, [("Content-Encoding", "gzip"), ("X-Length", str(len(data))),
                                   ("X-Digest", hashlib.sha256(data).hexdigest())])
        elif path == "/cookie":
            self._send(200, b"set", [("Set-Cookie", query["set"][0])])
        elif path == "/etag":
            if self.headers.get("If-None-Match") == '"v1"':
                self.send_response(304)
                self.send_header("ETag", '"v1"')
                self.end_headers()
            else:
                self._send(200, b"tagged", [("ETag", '"v1"')])
        elif path == "/headers":
            n = int(query.get("n", ["0"])[0])
            self._send(200, b"many", [("X-H%d" % i, "v") for i in range(n)])
        elif path == "/longline":
            n = int(query.get("n", ["0"])[0])
            self._send(200, b"long", [("X-Long", "x" * n)])
        elif path == "/bigchunk":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            self.wfile.write(b"40000000\r\n0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif path == "/save":
            self._save(body)
        elif path.startswith("/scripted/"):
            self._scripted(body)
        elif path.startswith("/script/"):
            self._script_control(path, query, body)
        elif path.startswith("/account/"):
            self._account(path, body)
        elif path == "/ws/raw":
            self._raw_websocket(query.get("kind", [""])[0], query)
        elif path == "/auth":
            if self.headers.get("Authorization") == GOOD_AUTH:
                self._echo(body)
            else:
                self._send(401, b"denied", [("WWW-Authenticate", 'Basic realm="test"')])
        elif path == "/log":
            with LOG_LOCK:
                text = "".join(line + "\n" for line in LOG)
                LOG.clear()
            self._send(200, text.encode())
        else:
            self._send(404, b"no such path")

    def _save(self, body):
        try:
            name = json.loads(self.headers.get("X-Account", ""))["user"]["name"]
        except (ValueError, KeyError, TypeError):
            self._send(401, b'{"status":"denied","message":"no account"}')
            return
        if self.command == "PUT":
            try:
                data = json.loads(body)["data"]
            except (ValueError, KeyError, TypeError):
                self._send(400, b'{"status":"refused","message":"no data"}')
                return
            with LOG_LOCK:
                SAVES[name] = data
            self._send(200, b'{"status":"ok","message":"stored"}', [("Content-Type", "application/json")])
        else:
            with LOG_LOCK:
                data = SAVES.get(name, "")
            self._send(200, json.dumps({"status": "ok", "message": "here it is", "data": data}).encode(),
                       [("Content-Type", "application/json")])

    def _account(self, path, body):
        def coded(value):
            return "-" if value is None else base64.b64encode(value).decode()
        def answer(status, fields):
            self._send(status, json.dumps(fields).encode(), [("Content-Type", "application/json")])
        if path == "/account/sent":
            with SCRIPT_LOCK:
                text = "".join(line + "\n" for line in ACCOUNT_SENT)
            self._send(200, text.encode())
            return
        if path == "/account/forget":
            with SCRIPT_LOCK:
                ACCOUNTS.clear()
                ACCOUNT_SENT.clear()
            self._send(200, b"forgotten")
            return
        header = self.headers.get("X-Account")
        content_type = self.headers.get("Content-Type")
        with SCRIPT_LOCK:
            ACCOUNT_SENT.append("%d %s %s %s %s %s" % (len(ACCOUNT_SENT), self.command, path, coded(header and header.encode()),
                                                       coded(content_type and content_type.encode()), coded(body or None)))
        try:
            fields = json.loads(body.decode("utf-8")) if body else {}
        except ValueError:
            fields = {}
        with SCRIPT_LOCK:
            if path == "/account/register":
                name = fields.get("name", "")
                if fields.get("action") != "user" or not name or not fields.get("digest"):
                    answer(400, {"status": "incomplete"})
                elif name in ACCOUNTS:
                    answer(200, {"status": "taken"})
                else:
                    ACCOUNTS[name] = fields["digest"]
                    answer(200, {"status": "ok", "token": "session-%d" % len(ACCOUNT_SENT)})
            elif path == "/account/signin":
                try:
                    user = json.loads(header or "")["user"]
                    known = ACCOUNTS.get(user["name"]) == user["digest"]
                except (ValueError, KeyError, TypeError):
                    known = False
                if known:
                    answer(200, {"status": "ok", "message": "welcome", "token": "session-%d" % len(ACCOUNT_SENT)})
                else:
                    answer(401, {"status": "denied", "message": "wrong name or password"})
            elif path == "/account/reset":
                answer(200, {"status": "ok" if fields.get("name") in ACCOUNTS else "unknown"})
            else:
                self._send(404, b"no such path")

    def _scripted(self, body):
        def coded(value):
            return "-" if value is None else base64.b64encode(value).decode()
        account = self.headers.get("X-Account")
        content_type = self.headers.get("Content-Type")
        collector_key = self.headers.get("X-Collector-Key")
        sent_body = body if self.headers.get("Content-Length") not in (None, "0") else None
        hold = threading.Event()
        with SCRIPT_LOCK:
            index = len(SCRIPT_SENT)
            SCRIPT_SENT.append("%d %s %s %s %s %s %s" % (index, self.command, self.path, coded(account and account.encode()),
                                                         coded(content_type and content_type.encode()), coded(sent_body),
                                                         coded(collector_key and collector_key.encode())))
            reply = SCRIPT_REPLIES.pop(0) if SCRIPT_REPLIES else {"status": 503, "body": b"no scripted reply"}
            if reply.get("hold"):
                SCRIPT_HOLDS[index] = hold
        if reply.get("hold"):
            for _ in range(600):
                if hold.wait(0.05) or self.server.stopping:
                    break
        self.close_connection = True
        if reply.get("drop"):
            return
        self._send(reply["status"], reply["body"], [("Content-Type", "application/json"), ("Connection", "close")])

    def _script_control(self, path, query, body):
        if path == "/script/reply":
            reply = {"status": int(query.get("status", ["200"])[0]), "hold": query.get("hold", ["0"])[0] == "1",
                     "drop": query.get("drop", ["0"])[0] == "1"}
            spaces = int(query.get("spaces", ["-1"])[0])
            reply["body"] = b" " * spaces if spaces >= 0 else body
            with SCRIPT_LOCK:
                SCRIPT_REPLIES.append(reply)
            self._send(200, b"queued")
        elif path in ("/script/release", "/script/reset"):
            with SCRIPT_LOCK:
                if path == "/script/reset":
                    SCRIPT_REPLIES.clear()
                    SCRIPT_SENT.clear()
                chosen = list(SCRIPT_HOLDS) if "index" not in query else [int(query["index"][0])]
                for index in chosen:
                    hold = SCRIPT_HOLDS.pop(index, None)
                    if hold is not None:
                        hold.set()
            self._send(200, b"released")
        elif path == "/script/sent":
            with SCRIPT_LOCK:
                text = "".join(line + "\n" for line in SCRIPT_SENT)
            self._send(200, text.encode())
        else:
            self._send(404, b"no such path")

    def _raw_websocket(self, kind, query):
        key = self.headers.get("Sec-WebSocket-Key", "")
        accept = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()
        if kind == "accept":
            accept = accept.lower()
        self.wfile.write(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Accept: %s\r\n\r\n" % accept).encode())
        if kind == "masked":
            payload = b"hello"
            mask = b"\x01\x02\x03\x04"
            self.wfile.write(b"\x81\x85" + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
        elif kind == "oversized":
            self.wfile.write(b"\x82\x7f" + (2 ** 25).to_bytes(8, "big") + b"x" * 100)
        elif kind == "toolong":
            self.wfile.write(b"\x82\x7f" + (2 ** 63).to_bytes(8, "big"))
        elif kind == "frames":
            self.wfile.flush()
            time.sleep(float(query.get("delay", ["0"])[0]))
            self.wfile.write(bytes.fromhex(query.get("hex", [""])[0]))
            if query.get("end", ["0"])[0] == "1":
                self.wfile.flush()
                self.close_connection = True
                return
        self.wfile.flush()
        # What the client answers (its close frame), then the connection ends.
        self.connection.settimeout(5)
        answer = b""
        try:
            while len(answer) < 131:
                piece = self.connection.recv(4096)
                if not piece:
                    break
                answer += piece
                if len(answer) >= 6 and len(answer) >= 6 + (answer[1] & 127):
                    break
        except OSError:
            pass
        if kind == "frames":
            log_line("websocket raw %s close %s" % (query.get("id", [""])[0], self._client_close(answer)))
        self.close_connection = True

    @staticmethod
    def _client_close(frame):
        """The code of the client's first frame when it is a masked close of at most 125 bytes."""
        if len(frame) < 6 or frame[0] != 0x88 or not frame[1] & 128 or len(frame) < 6 + (frame[1] & 127):
            return "none"
        payload = bytes(b ^ frame[2 + i % 4] for i, b in enumerate(frame[6:6 + (frame[1] & 127)]))
        return "-" if len(payload) == 0 else str(int.from_bytes(payload[:2], "big"))

    def _file(self, kind, name, seconds=1.0):
        target = os.path.join(FILES, name)
        if name in ("", ".", "..") or "\\" in name or name.endswith(".pem") or not os.path.isfile(target):
            self._send(404, b"no such file")
            return
        with open(target, "rb") as f:
            data = f.read()
        if kind == "files":
            self._send(200, data, [("Content-Type", "application/octet-stream")])
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if kind == "paced":
            pieces = max(1, min(int(seconds / 0.05), 1200))
            start = time.monotonic()
            for i in range(pieces):
                if self.server.stopping:
                    break
                # Due at i * 50 ms from the start: the pace does not drift with the writes.
                delay = start + i * seconds / pieces - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
                self.wfile.write(data[len(data) * i // pieces : len(data) * (i + 1) // pieces])
                self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(data[: len(data) // 2])
        self.wfile.flush()
        if kind == "stalled":
            for _ in range(600):
                time.sleep(0.05)
                if self.server.stopping:
                    break
        self.close_connection = True

    def do_GET(self):
        self._route(b"")

    def do_POST(self):
        self._route(self._body())

    def do_PUT(self):
        self._route(self._body())


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    stopping = False

    def handle_error(self, request, client_address):
        pass  # clients that go early (cancelled and refused transfers) are part of the tests


def log_line(line):
    with LOG_LOCK:
        LOG.append(line)


async def websocket_peer(socket):
    """Echoes every message; "fragment <text>" comes back in three fragments, "ping" is answered
    by a ping whose pong is logged, "close" closes with 1000 "bye"."""
    import websockets
    try:
        async for message in socket:
            if isinstance(message, str) and message.startswith("fragment "):
                text = message[len("fragment "):]
                third = max(1, len(text) // 3)
                await socket.send([text[:third], text[third:2 * third], text[2 * third:]])
            elif message == "ping":
                waiter = await socket.ping(b"abc")
                await asyncio.wait_for(waiter, 5)
                log_line("websocket pong abc")
                await socket.send("pinged")
            elif message == "close":
                await socket.close(1000, "bye")
            else:
                await socket.send(message)
    except websockets.ConnectionClosed:
        pass
    log_line("websocket closed %s %s" % (socket.close_code, socket.close_reason))


def start_websocket_peer():
    """The conforming peer on a port of its own; 0 when the websockets package is missing."""
    try:
        import websockets
    except ImportError:
        return 0
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(websockets.serve(websocket_peer, "127.0.0.1", 0, max_size=None, ping_interval=None))
    threading.Thread(target=loop.run_forever, daemon=True).start()
    return server.sockets[0].getsockname()[1]


def main():
    global FILES
    cert, key = sys.argv[1], sys.argv[2]
    FILES = os.path.dirname(os.path.abspath(cert))
    plain = Server(("127.0.0.1", 0), Handler)
    other = Server(("127.0.0.1", 0), Handler)
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    secure.socket = context.wrap_socket(secure.socket, server_side=True)
    other_secure = Server(("127.0.0.1", 0), Handler)
    other_secure.socket = context.wrap_socket(other_secure.socket, server_side=True)
    servers = [plain, secure, other, other_secure]
    for s in servers:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    websocket_port = start_websocket_peer()
    print("ports %d %d %d %d %d" % (plain.server_address[1], secure.server_address[1], other.server_address[1], websocket_port,
                                    other_secure.server_address[1]), flush=True)
    sys.stdin.read()
    for s in servers:
        s.stopping = True
        s.shutdown()


if __name__ == "__main__":
    main()
