"""The local catalogue server of the demo and the end-to-end test: nginx on
127.0.0.1 serving config.txt (GBK, from shell/demo/config.txt.in) and small
stand-in images.

  catalogue.py ROOT PORT VERSION [--image-kib N] [--rate R]

Writes ROOT/www, runs nginx in the foreground until it is ended (SIGTERM),
prints "ready PORT" once it listens. --rate limits the image transfer
(nginx limit_rate, e.g. 64k) so that a download lasts a while.
"""
import argparse
import pathlib
import signal
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "servers"))
from with_servers import spawn_nginx, wait_listening  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
IMAGES = ["win10x64", "win8x64", "win7x64", "winxpsp3"]


def write_site(root, port, version, image_kib):
    www = root / "www"
    (www / "images").mkdir(parents=True, exist_ok=True)
    text = (HERE / "config.txt.in").read_text(encoding="utf-8")
    text = text.replace("@PORT@", str(port)).replace("@VERSION@", version)
    # Windows profile files: CR LF lines, code page 936.
    (www / "config.txt").write_bytes(text.replace("\n", "\r\n").encode("gbk"))
    for name in IMAGES:
        image = www / "images" / f"{name}.gho"
        if not image.exists() or image.stat().st_size != image_kib * 1024:
            with open(image, "wb") as f:
                f.truncate(image_kib * 1024)
    return www


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("root", type=pathlib.Path)
    ap.add_argument("port", type=int)
    ap.add_argument("version")
    ap.add_argument("--image-kib", type=int, default=4096)
    ap.add_argument("--rate", default="")
    a = ap.parse_args()
    root = a.root.resolve()
    run = root / "nginx"
    www = write_site(root, a.port, a.version, a.image_kib)
    rate = f"limit_rate {a.rate};" if a.rate else ""
    proc = spawn_nginx(run, a.port, www, f"location /images/ {{ {rate} }}")

    def stop(*_):
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        wait_listening(a.port, proc)
        listening = True
    except RuntimeError:
        listening = False
    if not listening:
        print(f"catalogue: nginx did not listen on 127.0.0.1:{a.port} "
              f"(port in use? see {run / 'error.log'})", file=sys.stderr)
        proc.kill()
        sys.exit(1)
    print(f"ready {a.port}", flush=True)
    proc.wait()


if __name__ == "__main__":
    main()
