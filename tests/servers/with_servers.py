"""Starts the local servers a test needs, runs the test, stops them.

  with_servers.py [--nginx ROOT]... [--python SCRIPT]... -- COMMAND...

Every server listens on 127.0.0.1 on a port of its own choosing; the test
learns it from the environment: VEXLO_NGINX_PORT (VEXLO_NGINX_PORT_2 ... for
more), and VEXLO_<NAME>_PORT for a Python server SCRIPT (NAME: the script's
file name without .py, upper case). A Python server prints its port as the
first line of its standard output. Wine hands the environment on to the
Windows program.
"""
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port, proc, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            raise RuntimeError(f"server ended early with {proc.returncode}")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"server on port {port} did not start")


def serve_announcing_port(server):
    """A Python server of ours: its port as the first line, then serve."""
    print(server.server_address[1], flush=True)
    server.serve_forever()


NGINX_CONF = """
daemon off;
master_process off;
worker_processes 1;
pid {run}/nginx.pid;
error_log {run}/error.log;
events {{ worker_connections 64; }}
http {{
  access_log off;
  client_body_temp_path {run}/body;
  proxy_temp_path {run}/proxy;
  fastcgi_temp_path {run}/fastcgi;
  uwsgi_temp_path {run}/uwsgi;
  scgi_temp_path {run}/scgi;
  types {{ text/plain txt ini; application/octet-stream gho bin; }}
  default_type application/octet-stream;
  sendfile on;
  server {{
    listen 127.0.0.1:{port};
    root {root};
    {locations}
    location / {{ }}
  }}
}}
"""


def spawn_nginx(run_dir, port, root, locations=""):
    """nginx in the foreground on 127.0.0.1:port serving root, its files in
    run_dir; locations: extra location blocks. Does not wait for it."""
    run = pathlib.Path(run_dir)
    run.mkdir(parents=True, exist_ok=True)
    conf = run / "nginx.conf"
    conf.write_text(NGINX_CONF.format(run=run, port=port, root=pathlib.Path(root).resolve(),
                                      locations=locations))
    return subprocess.Popen(["nginx", "-p", str(run), "-c", str(conf), "-e", str(run / "error.log")],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_nginx(root, run_dir):
    port = free_port()
    proc = spawn_nginx(run_dir, port, root)
    wait_listening(port, proc)
    return proc, port


def start_python(script, args):
    path = pathlib.Path(script)
    if not path.is_absolute():
        path = HERE / path
    proc = subprocess.Popen([sys.executable, str(path), *args], stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline().strip()
    if not line.isdigit():
        raise RuntimeError(f"{path.name} did not print its port")
    port = int(line)
    wait_listening(port, proc)
    return proc, port, path.stem.upper()


def main(argv):
    if "--" not in argv:
        sys.exit(__doc__)
    split = argv.index("--")
    opts, command = argv[:split], argv[split + 1:]
    env = dict(os.environ)
    procs = []
    run_dir = tempfile.mkdtemp(prefix="vexlo-servers-")
    try:
        i = nginx_count = 0
        while i < len(opts):
            if opts[i] == "--nginx":
                nginx_count += 1
                proc, port = start_nginx(opts[i + 1], f"{run_dir}/nginx{nginx_count}")
                procs.append(proc)
                env["VEXLO_NGINX_PORT" + ("" if nginx_count == 1 else f"_{nginx_count}")] = str(port)
                env["VEXLO_NGINX_ROOT" + ("" if nginx_count == 1 else f"_{nginx_count}")] = str(
                    pathlib.Path(opts[i + 1]).resolve())
                i += 2
            elif opts[i] == "--python":
                proc, port, name = start_python(opts[i + 1], [])
                procs.append(proc)
                env[f"VEXLO_{name}_PORT"] = str(port)
                i += 2
            else:
                sys.exit(f"with_servers: unknown option {opts[i]}")
        return subprocess.call(command, env=env)
    finally:
        for proc in procs:
            proc.terminate()
        for proc in procs:
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(run_dir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
