#!/usr/bin/env python3
"""Loopback web server for the web-request tests: plain http on two ports (two origins) and https
with the certificate given, all on 127.0.0.1. Prints "ports <http> <https> <other>" once listening,
then serves until standard input closes.

Paths:
  /echo                 200: "<method> <path>\\n", the request headers, a blank line, the body
  /respond?...          status=<n>, ct=<content type>, body=<text>, header=<Name:value> (repeatable)
  /nolength?n=<n>       n bytes of 'x' without a length, then the connection closes
  /hugelength           announces 3,000,000,000 bytes, sends 10, closes
  /slow                 announces 1,000 bytes, sends 10, then waits (until the client goes)
  /redirect?to=<url>    302 to the URL
  /auth                 401 with a Basic challenge unless the request has "Authorization: Basic
                        dXNlcjpwYXNz" (user:pass); then the echo
  /files/<name>         the file of that name in the certificate's folder (a plain name only)
  /truncated/<name>     announces the file's length, sends its first half, closes
  /stalled/<name>       announces the file's length, sends its first half, then waits (until the
                        client goes)
  /log                  the lines "<port> <path> auth=<0|1>" of the requests so far; clears them
"""
import http.server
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


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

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
        elif path.count("/") == 2 and path.split("/")[1] in ("files", "truncated", "stalled"):
            self._file(path.split("/")[1], path.split("/")[2])
        elif path == "/redirect":
            self._send(302, b"moved", [("Location", query["to"][0])])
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

    def _file(self, kind, name):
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


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    stopping = False

    def handle_error(self, request, client_address):
        pass  # clients that go early (cancelled and refused transfers) are part of the tests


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
    servers = [plain, secure, other]
    for s in servers:
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print("ports %d %d %d" % (plain.server_address[1], secure.server_address[1], other.server_address[1]), flush=True)
    sys.stdin.read()
    for s in servers:
        s.stopping = True
        s.shutdown()


if __name__ == "__main__":
    main()
