"""HTTP server of canned faults for the download engine's tests.

Prints its port on the first line of standard output, then serves on
127.0.0.1 until it is terminated. Standard library only.

  GET /<behaviour>/<token>/<size>   a body of <size> bytes (see body_bytes);
                                    a query after it is ignored
  GET /log/<token>                  the requests seen for <token>, one a line:
                                    "<behaviour> range=<Range or -> if-range=<If-Range or ->"
  GET /du?<path>                    bytes that the host file <path> (%-escaped)
                                    takes on disk, so a test can see sparse files

The token keeps the state of one test case apart from the others (the
"first request" of a fault is counted per token). Behaviours:
  full      a correct server: 200, or 206 to a Range whose If-Range matches
  norange   always 200 with the whole body, Range or not
  416       416 "bytes */size" to any Range; 200 to a plain request
  badstart  206 whose range starts 1000 bytes later than asked
  badtotal  206 whose total is 1000 bytes more than the file
  truncate  first request: the headers promise the whole body, a third comes
  stall     first request: a third of the body, then silence for 3 s
  retry     first request: 503 with Retry-After: 2
  missing   404
  changed   the file has a new ETag and new bytes: If-Range "v1" fails
  slow      a correct server that sends 64 KiB every 20 ms
  nolength  200 without Content-Length, the end shown by closing; the first
            request gets a third. Ranges as full
  closeonly always 200 without Content-Length, the whole body, then closes;
            no ranges
  chunked   200 with a chunked body; ranges as full
  chunkcut  first request: a chunked third, closed before the last chunk;
            ranges as full
  gzip      the body gzip-compressed, whatever the request allows; its log
            line also names the Accept-Encoding asked for
  padded    as full, every byte count with sixteen leading zeros
For the catalogue's HTTP client (client_faults below; the path may go on
after <size>), <size> is the length of a list text (list_text) unless said
otherwise:
  redirectloop  302 to itself, for ever
  redirects     302 to the same path with <size> one less; 0 answers "arrived"
  silent        reads the request and never answers
  endless       200 without a length, closed by nobody: bytes for ever
  trickle       200 without a length, one byte every 0.2 s for ever
  listshort     announces <size> bytes, sends half, closes
  listlong      announces <size> bytes, sends twice as many, closes
  listchunked   the text in chunks of 100 bytes and the last chunk
  listchunkcut  the same chunks without the last one, then closes
  listchunkcutinside  one chunk of <size> bytes, half of it sent, then closes
  hugelength    announces 4,000,000,000 bytes, sends <size>, closes
Every body byte i is TABLE[i % 65521] of its version (1, or 2 for changed):
  TABLE[k] = ((k * 40503 + version * 977) ^ (k >> 5)) & 0xFF
A prime period keeps bytes 2^32 apart different, so an offset cut to 32
bits shows in the bytes.
"""
import gzip
import http.server
import os
import socketserver
import urllib.parse
import sys
import threading
import time

from with_servers import serve_announcing_port

PERIOD = 65521
BLOCK = 1 << 20


def table(version):
    t = bytes(((k * 40503 + version * 977) ^ (k >> 5)) & 0xFF for k in range(PERIOD))
    # Long enough to cut any block of BLOCK bytes at any phase.
    reps = BLOCK // PERIOD + 2
    return t * reps


TABLES = {1: table(1), 2: table(2)}
ETAGS = {1: '"v1"', 2: '"v2"'}
LAST_MODIFIED = {1: "Tue, 01 Dec 2026 10:00:00 GMT", 2: "Wed, 02 Dec 2026 10:00:00 GMT"}

log_lock = threading.Lock()
logs = {}
seen = {}


def body_chunks(version, start, end):
    """The body bytes [start, end) in blocks of at most BLOCK bytes."""
    t = TABLES[version]
    pos = start
    while pos < end:
        n = min(BLOCK, end - pos)
        phase = pos % PERIOD
        yield memoryview(t)[phase:phase + n]
        pos += n


def list_text(size):
    """A system list of exactly size bytes: its list line first, so that a
    cut copy still names systems."""
    head = b"[list]\r\nlist=cut1|cut2\r\n[cut1]\r\nname=cut\r\nhttp=http://127.0.0.1/cut1.gho?size="
    text = head + b"9" * max(0, size - len(head))
    return text[:size]


def send_head(handler, status, headers):
    handler.send_response(status)
    for name, value in headers:
        handler.send_header(name, value)
    handler.end_headers()
    handler.close_connection = True


def write_quietly(handler, data):
    try:
        handler.wfile.write(data)
        handler.wfile.flush()
        return True
    except (BrokenPipeError, ConnectionResetError):
        return False


def fault_redirect_loop(handler, token, size):
    send_head(handler, 302, [("Location", handler.path), ("Content-Length", "0")])


def fault_redirects(handler, token, size):
    if size == 0:
        send_head(handler, 200, [("Content-Length", "7")])
        write_quietly(handler, b"arrived")
        return
    send_head(handler, 302, [("Location", f"/redirects/{token}/{size - 1}"), ("Content-Length", "0")])


def fault_silent(handler, token, size):
    # Held until the client gives up; the server's end ends the thread.
    while handler.rfile.read(1):
        pass


def fault_endless(handler, token, size, pause=0.0, block=BLOCK):
    send_head(handler, 200, [("Content-Type", "text/plain")])
    pos = 0
    while True:
        for chunk in body_chunks(1, pos, pos + block):
            if not write_quietly(handler, chunk):
                return
        pos += block
        if pause:
            time.sleep(pause)


def fault_trickle(handler, token, size):
    fault_endless(handler, token, size, pause=0.2, block=1)


def fault_short(handler, token, size):
    send_head(handler, 200, [("Content-Length", str(size))])
    write_quietly(handler, list_text(size)[: size // 2])


def fault_long(handler, token, size):
    send_head(handler, 200, [("Content-Length", str(size))])
    write_quietly(handler, list_text(size) + b"9" * size)


def fault_chunked(handler, token, size, last=True):
    send_head(handler, 200, [("Transfer-Encoding", "chunked")])
    text = list_text(size)
    out = b"".join(b"%x\r\n%s\r\n" % (len(text[i:i + 100]), text[i:i + 100]) for i in range(0, len(text), 100))
    write_quietly(handler, out + (b"0\r\n\r\n" if last else b""))


def fault_chunk_cut(handler, token, size):
    fault_chunked(handler, token, size, last=False)


def fault_chunk_cut_inside(handler, token, size):
    send_head(handler, 200, [("Transfer-Encoding", "chunked")])
    text = list_text(size)
    write_quietly(handler, b"%x\r\n%s" % (len(text), text[: len(text) // 2]))


def fault_huge_length(handler, token, size):
    send_head(handler, 200, [("Content-Length", "4000000000")])
    write_quietly(handler, list_text(size))


def serve_client_fault(handler):
    """The client faults, logged like the others; a path may go on past
    <size> (a base address with "/config.txt" after it)."""
    parts = handler.path.split("?")[0].split("/")
    if len(parts) < 4 or parts[1] not in client_faults or not parts[3].isdigit():
        return False
    with log_lock:
        logs.setdefault(parts[2], []).append(f"{parts[1]} range=- if-range=-")
    client_faults[parts[1]](handler, parts[2], int(parts[3]))
    return True


client_faults = {
    "redirectloop": fault_redirect_loop,
    "redirects": fault_redirects,
    "silent": fault_silent,
    "endless": fault_endless,
    "trickle": fault_trickle,
    "listshort": fault_short,
    "listlong": fault_long,
    "listchunked": fault_chunked,
    "listchunkcut": fault_chunk_cut,
    "listchunkcutinside": fault_chunk_cut_inside,
    "hugelength": fault_huge_length,
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        if serve_client_fault(self):
            return
        if self.path.startswith("/du?"):
            try:
                st = os.stat(urllib.parse.unquote(self.path[4:]))
            except OSError:
                return self.send_text(404, "no such file\n")
            return self.send_text(200, f"{st.st_blocks * 512}\n")
        parts = self.path.split("?", 1)[0].split("/")
        if len(parts) == 3 and parts[1] == "log":
            with log_lock:
                text = "".join(line + "\n" for line in logs.get(parts[2], []))
            return self.send_text(200, text)
        if len(parts) != 4 or not parts[3].isdigit():
            return self.send_text(400, "bad path\n")
        behaviour, token, size = parts[1], parts[2], int(parts[3])
        rng = self.headers.get("Range")
        if_range = self.headers.get("If-Range")
        line = f"{behaviour} range={rng or '-'} if-range={if_range or '-'}"
        if behaviour == "gzip":
            line += f" accept-encoding={self.headers.get('Accept-Encoding') or '-'}"
        with log_lock:
            logs.setdefault(token, []).append(line)
            first = token not in seen
            seen[token] = True
        version = 2 if behaviour == "changed" else 1
        start, end = self.range_asked(rng, if_range, version, size)
        pad = "0" * 16 if behaviour == "padded" else ""

        if behaviour == "missing":
            return self.send_text(404, "not here\n")
        if behaviour == "retry" and first:
            self.send_response(503)
            self.send_header("Retry-After", "2")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if behaviour in ("norange", "closeonly", "gzip"):
            start = None
        if behaviour in ("closeonly", "gzip") or (start is None and behaviour in ("nolength", "chunked", "chunkcut")):
            return self.send_unsized(behaviour, version, size, first)
        if behaviour == "416" and rng:
            self.send_response(416)
            self.send_header("Content-Range", f"bytes */{size}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if start is not None and start >= size:
            start = end = None
        if start is not None and behaviour in ("badstart", "badtotal"):
            shown_start = start + 1000 if behaviour == "badstart" else start
            total = size + 1000 if behaviour == "badtotal" else size
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {shown_start}-{size - 1}/{total}")
            self.send_header("Content-Length", str(size - shown_start))
            self.send_validators(version)
            self.end_headers()
            self.send_body(version, shown_start, size)
            return

        begin = 0 if start is None else start
        end = size if start is None else end
        if start is None:
            self.send_response(200)
        else:
            self.send_response(206)
            self.send_header("Content-Range", f"bytes {pad}{start}-{pad}{end - 1}/{pad}{size}")
        self.send_header("Content-Length", pad + str(end - begin))
        self.send_validators(version)
        self.end_headers()
        if behaviour == "truncate" and first:
            self.send_body(version, begin, begin + (size - begin) // 3)
            self.close_connection = True
            return
        if behaviour == "stall" and first:
            self.send_body(version, begin, begin + (size - begin) // 3)
            time.sleep(3)
            self.close_connection = True
            return
        self.send_body(version, begin, end, pace=behaviour == "slow")

    def send_unsized(self, behaviour, version, size, first):
        """A whole-file 200 whose end only the closing or the chunks show."""
        self.send_response(200)
        self.send_validators(version)
        self.close_connection = True
        if behaviour == "gzip":
            data = gzip.compress(b"".join(bytes(c) for c in body_chunks(version, 0, size)), 1)
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        cut = size // 3 if first and behaviour in ("nolength", "chunkcut") else size
        if behaviour in ("chunked", "chunkcut"):
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            try:
                for chunk in body_chunks(version, 0, cut):
                    self.wfile.write(b"%x\r\n" % len(chunk) + bytes(chunk) + b"\r\n")
                if cut == size:
                    self.wfile.write(b"0\r\n\r\n")
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        self.send_header("Connection", "close")
        self.end_headers()
        self.send_body(version, 0, cut)

    def range_asked(self, rng, if_range, version, size):
        """[start, end) of a "bytes=A-" or "bytes=A-B" range the server
        honours; (None, None) for the whole file."""
        if not rng or not rng.startswith("bytes="):
            return None, None
        if if_range is not None and if_range not in (ETAGS[version], LAST_MODIFIED[version]):
            return None, None
        first, _, last = rng[len("bytes="):].partition("-")
        if not first.isdigit() or not (last == "" or last.isdigit()):
            return None, None
        end = size if last == "" else min(int(last) + 1, size)
        return int(first), end

    def send_validators(self, version):
        self.send_header("ETag", ETAGS[version])
        self.send_header("Last-Modified", LAST_MODIFIED[version])
        self.send_header("Accept-Ranges", "bytes")

    def send_body(self, version, start, end, pace=False):
        try:
            if pace:
                pos = start
                while pos < end:
                    n = min(65536, end - pos)
                    for chunk in body_chunks(version, pos, pos + n):
                        self.wfile.write(chunk)
                    self.wfile.flush()
                    pos += n
                    time.sleep(0.02)
            else:
                for chunk in body_chunks(version, start, end):
                    self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def send_text(self, status, text):
        data = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    serve_announcing_port(Server(("127.0.0.1", 0), Handler))


if __name__ == "__main__":
    sys.exit(main())
