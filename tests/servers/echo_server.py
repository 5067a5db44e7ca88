"""A loopback HTTP server for the catalogue's client tests: answers that nginx
cannot give on demand. Standard library only. Prints its port first.

  /echo...        200; the body is the request as received (request line,
                  header lines, blank line, body), so a test sees the exact
                  header text and the verb
  /last           the previous request as /echo would have shown it (HEAD
                  answers carry no body)
  /cookies?L&L..  200 with each percent-decoded L as a raw header line
                  (Set-Cookie in whatever case the test chooses)
  /big            a header block of more than 5000 bytes (60 lines of 103)
                  with a Set-Cookie
  /redirect       302 to /echo/after-redirect, body "moved"
  /drop           announces 1000 bytes, sends 10, closes
  /stall...       announces 1000 bytes, sends 10, waits 1.5 s, closes
  /nothing        closes without an answer
A request whose target is an absolute URL (through a proxy) is routed by its
path and echoed like any other.
"""
import socket
import socketserver
import sys
import threading
import time
import urllib.parse

from with_servers import serve_announcing_port

last_request = b""
last_lock = threading.Lock()


def read_request(sock):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip() or 0)
    while len(body) < length:
        chunk = sock.recv(65536)
        if not chunk:
            break
        body += chunk
    return head, body


def answer(status, lines, body, announced=None):
    length = len(body) if announced is None else announced
    head = [f"HTTP/1.1 {status}", *lines, f"Content-Length: {length}", "Connection: close"]
    return ("\r\n".join(head) + "\r\n\r\n").encode("latin-1") + body


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        global last_request
        sock = self.request
        got = read_request(sock)
        if got is None:
            return
        head, body = got
        request_line = head.split(b"\r\n", 1)[0].decode("latin-1")
        parts = request_line.split(" ")
        target = parts[1] if len(parts) > 1 else "/"
        if "://" in target:
            target = "/" + target.split("://", 1)[1].partition("/")[2]
        path, _, query = target.partition("?")
        echoed = head + b"\r\n\r\n" + body
        with last_lock:
            previous = last_request
            if path != "/last":
                last_request = echoed
        if path.startswith("/echo") or path == "/":
            sock.sendall(answer("200 OK", ["Content-Type: text/plain"], echoed))
        elif path == "/last":
            sock.sendall(answer("200 OK", ["Content-Type: text/plain"], previous))
        elif path == "/cookies":
            lines = [urllib.parse.unquote(p) for p in query.split("&") if p]
            sock.sendall(answer("200 OK", lines, b"cookies"))
        elif path == "/big":
            # Many short lines: some clients cut a single long line.
            filler = [f"X-Filler-{i:02}: " + "x" * 90 for i in range(60)]
            sock.sendall(answer("200 OK", [*filler, "Set-Cookie: big=1; path=/"], b"big body"))
        elif path == "/redirect":
            sock.sendall(answer("302 Found", ["Location: /echo/after-redirect"], b"moved"))
        elif path == "/drop":
            sock.sendall(answer("200 OK", [], b"0123456789", announced=1000))
        elif path.startswith("/stall"):
            sock.sendall(answer("200 OK", [], b"0123456789", announced=1000))
            time.sleep(1.5)
        elif path == "/nothing":
            pass
        else:
            sock.sendall(answer("404 Not Found", [], b"not here"))
        try:
            sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    serve_announcing_port(Server(("127.0.0.1", 0), Handler))


if __name__ == "__main__":
    sys.exit(main())
