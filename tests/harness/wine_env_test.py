#!/usr/bin/env python3
"""Tests of the Wine harness (wine-env).

Hermetic: wine-env runs against stand-ins for wine, wineboot, wineserver,
Xvfb and the rest in a throw-away build tree, and each stand-in writes down
how it was called, so what the script does to the prefix, the drives, the
version settings and the servers is seen without a real Wine.

Live: the real prefix of the build tree in VEXLO_BUILD, while ctest runs:
made once, its own wineserver kept running, no letter but C:.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
WINE_ENV = HERE / "wine-env"

# One stand-in for every tool; it acts by the name it was started under. The
# interpreter is named directly (no "env") so that the kernel calls the
# process by the tool's name, as wine-env's check of the Xvfb pid expects.
STUB = f"#!{sys.executable}\n" + r'''
import json, os, sys, time
tool = os.path.basename(sys.argv[0])
args = sys.argv[1:]
prefix = os.environ.get("WINEPREFIX", "")
dos = os.path.join(prefix, "dosdevices")
drives = {}
if os.path.isdir(dos):
    for name in sorted(os.listdir(dos)):
        if os.path.islink(os.path.join(dos, name)):
            drives[name] = os.readlink(os.path.join(dos, name))
with open(os.environ["STUB_LOG"], "a") as log:
    log.write(json.dumps({"tool": tool, "args": args, "prefix": prefix, "cwd": os.getcwd(),
                          "home": os.environ.get("HOME"), "lc_all": os.environ.get("LC_ALL"),
                          "display": os.environ.get("DISPLAY"), "drives": drives}) + "\n")

def link(name, target):
    path = os.path.join(dos, name)
    if os.path.lexists(path):
        os.remove(path)
    os.symlink(target, path)

if tool == "wineboot":
    home = os.environ["HOME"]
    os.makedirs(os.path.join(prefix, "drive_c", "users", "root"), exist_ok=True)
    os.makedirs(os.path.join(home, "Desktop"), exist_ok=True)
    os.symlink(os.path.join(home, "Desktop"), os.path.join(prefix, "drive_c", "users", "root", "Desktop"))
    deep = os.path.join(prefix, "drive_c", "users", "root", "AppData", "Roaming", "Microsoft", "Windows")
    os.makedirs(deep)
    os.symlink(home, os.path.join(deep, "Templates"))
    os.makedirs(dos, exist_ok=True)
    link("c:", "../drive_c")
    link("z:", "/")
    link("d:", "/tmp")
elif tool == "wine" and args and args[0].endswith("wine-drives.exe"):
    letter = args[1].lower() + ":"
    if args[2] == "none":
        if os.path.lexists(os.path.join(dos, letter)):
            os.remove(os.path.join(dos, letter))
    else:
        link(letter, args[3])
elif tool == "wine" and args and args[0] not in ("reg", "cmd"):
    print("program output")
    for a in args:
        if a.startswith("--gtest_output=xml:") and os.environ.get("STUB_REPORT"):
            report = os.path.join(prefix, "drive_c", a.split(":", 2)[2].replace("\\", "/").lstrip("/"))
            with open(report, "w") as f:
                f.write(os.environ["STUB_REPORT"])
    if os.environ.get("STUB_HELPER"):
        # a helper that keeps the program's output handles, as Wine's desktop process does
        import subprocess
        helper = subprocess.Popen(["sleep", "60"], start_new_session=True)
        with open(os.environ["STUB_HELPER"], "w") as f:
            f.write(str(helper.pid))
    sys.exit(int(os.environ.get("STUB_EXIT", "0")))
elif tool == "Xvfb":
    fd = int(args[args.index("-displayfd") + 1])
    os.write(fd, b"57\n")
    os.close(fd)
    while True:
        time.sleep(0.2)
elif tool == "localedef":
    os.makedirs(args[-1], exist_ok=True)
elif tool.endswith("-gcc"):
    with open(args[args.index("-o") + 1], "w") as f:
        f.write("stub")
'''

TOOLS = ["wine", "wineboot", "wineserver", "Xvfb", "localedef", "i686-w64-mingw32-gcc", "pkill", "killall"]


class Hermetic(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="wine-env-test-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        bin_dir = self.tmp / "bin"
        bin_dir.mkdir()
        (bin_dir / "stub").write_text(STUB)
        (bin_dir / "stub").chmod(0o755)
        for tool in TOOLS:
            (bin_dir / tool).symlink_to("stub")
        self.build = self.tmp / "build"
        self.build.mkdir()
        self.prefix = self.build / "wine" / "prefix"
        self.log = self.tmp / "log"
        self.log.touch()
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("VEXLO_", "WINE"))}
        self.env.update(PATH=f"{bin_dir}:{os.environ['PATH']}", STUB_LOG=str(self.log))
        self.addCleanup(self.end_display)

    def end_display(self):
        pid_file = self.build / "wine" / "xvfb.pid"
        if pid_file.exists():
            try:
                os.kill(int(pid_file.read_text()), signal.SIGKILL)
            except (ProcessLookupError, ValueError):
                pass

    def harness(self, *args, **env):
        run_env = dict(self.env, **env)
        return subprocess.run(["bash", str(WINE_ENV), args[0], str(self.build), *args[1:]], env=run_env,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)

    def calls(self, tool=None):
        entries = [json.loads(line) for line in self.log.read_text().splitlines()]
        return [e for e in entries if tool is None or e["tool"] == tool]

    def letters(self):
        dos = self.prefix / "dosdevices"
        return {p.name: os.readlink(p) for p in dos.iterdir() if p.is_symlink()}

    def prepare(self):
        p = self.harness("prepare")
        self.assertEqual(p.returncode, 0, p.stderr)

    def test_prefix_is_made_once_and_its_server_kept(self):
        self.prepare()
        (self.prefix / "dosdevices" / "z:").symlink_to("/")  # as a Wine update may bring it back
        self.prepare()
        self.assertEqual(len(self.calls("wineboot")), 1, "the prefix is made once per build tree")
        self.assertTrue((self.build / "wine" / "prefix.ready").exists())
        servers = [c["args"] for c in self.calls("wineserver")]
        self.assertEqual(servers.count(["-p"]), 2, f"each prepare keeps the server running: {servers}")
        self.assertEqual({c["prefix"] for c in self.calls()}, {str(self.prefix)}, "every tool in this tree's prefix")
        self.assertEqual(len(self.calls("Xvfb")), 1, "the second prepare finds the display running")
        self.assertEqual((self.build / "wine" / "display").read_text(), ":57\n")
        self.assertEqual({c["lc_all"] for c in self.calls("wine")}, {"zh_CN.UTF-8"})
        self.assertTrue(all(c["home"] == str(self.build / "wine" / "home") for c in self.calls()))

    def test_prefix_reaches_nothing_outside(self):
        self.prepare()
        self.assertEqual(self.letters(), {"c:": "../drive_c"}, "Z: (the host's root) and D: are gone")
        desktop = self.prefix / "drive_c" / "users" / "root" / "Desktop"
        self.assertTrue(desktop.is_dir() and not desktop.is_symlink(), "the desktop is a folder of the prefix")
        links = [str(p) for p in (self.prefix / "drive_c" / "users").rglob("*") if p.is_symlink()]
        self.assertEqual(links, [], "no profile folder leads out, however deep")

    def test_stop_ends_this_prefix_server_and_display_only(self):
        self.prepare()
        xvfb = int((self.build / "wine" / "xvfb.pid").read_text())
        p = self.harness("stop")
        self.assertEqual(p.returncode, 0, p.stderr)
        kills = [c for c in self.calls("wineserver") if c["args"] == ["-k"]]
        self.assertEqual([c["prefix"] for c in kills], [str(self.prefix)])
        self.assertEqual(self.calls("pkill") + self.calls("killall"), [], "nothing is stopped by name")
        for _ in range(50):
            if not Path(f"/proc/{xvfb}").exists() or "Z" in Path(f"/proc/{xvfb}/stat").read_text().split()[2]:
                break
            time.sleep(0.1)
        else:
            self.fail("this tree's display still runs")
        self.assertFalse((self.build / "wine" / "xvfb.pid").exists())

        # A pid file whose number the system has given to another program.
        other = subprocess.Popen(["sleep", "30"])
        self.addCleanup(lambda: (other.kill(), other.wait()))
        (self.build / "wine" / "xvfb.pid").write_text(f"{other.pid}\n")
        self.harness("stop")
        self.assertIsNone(other.poll(), "a program that is not this tree's Xvfb is left alone")

    def test_run_maps_its_own_folders_and_leaves_none(self):
        self.prepare()
        (self.prefix / "dosdevices" / "x:").symlink_to("/tmp")  # left by a run that was killed
        src = self.tmp / "src"
        src.mkdir()
        (src / "f.txt").write_text("x")
        exe = self.tmp / "t.exe"
        exe.write_text("program")
        p = self.harness("run", str(exe), "--gtest_filter=A.*", VEXLO_RUN_NAME="r1",
                         VEXLO_DRIVES=f"d=fixed e=cdrom:{src}", STUB_EXIT="3")
        self.assertEqual(p.returncode, 3, "the program's exit code is the run's")
        started = [c for c in self.calls("wine") if c["args"][:1] == ["t.exe"]]
        self.assertEqual(len(started), 1)
        drives = self.build / "wine" / "drives" / "r1"
        self.assertEqual(started[0]["drives"], {"c:": "../drive_c", "d:": str(drives / "d"), "e:": str(drives / "e")})
        self.assertEqual(started[0]["args"], ["t.exe", "--gtest_filter=A.*"])
        self.assertEqual(started[0]["cwd"], str(self.prefix / "drive_c" / "vexlo-tests"))
        self.assertEqual((drives / "e" / "f.txt").read_text(), "x", "a drive filled from a folder gets a copy")
        self.assertEqual(self.letters(), {"c:": "../drive_c"}, "the run unmaps what it mapped")
        types = [c["args"][1:3] for c in self.calls("wine") if c["args"][0].endswith("wine-drives.exe")]
        self.assertIn(["d", "fixed"], types)
        self.assertIn(["e", "cdrom"], types)

    def test_output_is_not_held_by_helpers_the_program_starts(self):
        self.prepare()
        exe = self.tmp / "t.exe"
        exe.write_text("program")
        helper_file = self.tmp / "helper.pid"
        p = self.harness("run", str(exe), STUB_HELPER=str(helper_file))
        helper = int(helper_file.read_text())
        alive = Path(f"/proc/{helper}").exists()
        os.kill(helper, signal.SIGKILL)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("program output", p.stdout)
        self.assertTrue(alive, "the run ended while the helper still held the program's handles")

    def test_a_run_without_its_report_fails(self):
        self.prepare()
        exe = self.tmp / "t.exe"
        exe.write_text("program")
        out = self.tmp / "results" / "r2.xml"
        cases = [("<testsuites/>", "0", 0), ("", "0", 1), ("", "5", 5)]
        for report, code, want in cases:
            with self.subTest(report=report, code=code):
                out.unlink(missing_ok=True)
                p = self.harness("run", str(exe), f"--gtest_output=xml:{out}", VEXLO_RUN_NAME="r2",
                                 STUB_REPORT=report, STUB_EXIT=code)
                self.assertEqual(p.returncode, want, p.stderr)
                self.assertEqual(out.read_text() if out.exists() else "", report, "the report is handed back")
                self.assertEqual("wrote no test report" in p.stderr, want == 1)

    def test_version_runs_use_a_copy_of_their_own(self):
        self.prepare()
        exe = self.tmp / "t.exe"
        exe.write_text("program")
        cases = [("winxp", "t-winxp.exe", True), ("win8", "t-win8.exe", True), ("win7", "t-win7.exe", False),
                 ("", "t.exe", False)]
        for version, name, sets in cases:
            with self.subTest(version=version):
                self.log.write_text("")
                p = self.harness("run", str(exe), VEXLO_WINVER=version)
                self.assertEqual(p.returncode, 0, p.stderr)
                wine = [c["args"] for c in self.calls("wine")]
                key = f"HKCU\\Software\\Wine\\AppDefaults\\{name}"
                want = [["reg", "add", key, "/v", "Version", "/d", version, "/f"], [name],
                        ["reg", "delete", key, "/v", "Version", "/f"]] if sets else [[name]]
                self.assertEqual(wine, want)
                self.assertEqual((self.prefix / "drive_c" / "vexlo-tests" / name).read_text(), "program")
        p = self.harness("run", str(exe), VEXLO_WINVER="win95")
        self.assertEqual(p.returncode, 2, "an unknown version is refused")

    def test_dpi_runs_set_it_for_their_program_only(self):
        self.prepare()
        exe = self.tmp / "t.exe"
        exe.write_text("program")
        key = "HKCU\\Control Panel\\Desktop"
        for dpi, exit_code in (("144", "0"), ("120", "1")):
            with self.subTest(dpi=dpi):
                self.log.write_text("")
                self.harness("run", str(exe), VEXLO_DPI=dpi, STUB_EXIT=exit_code)
                wine = [c["args"] for c in self.calls("wine")]
                self.assertEqual(wine, [["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", dpi, "/f"],
                                        ["t.exe"], ["reg", "delete", key, "/v", "LogPixels", "/f"]],
                                 "set before the program starts and taken away after, however it ends")
        self.log.write_text("")
        p = self.harness("run", str(exe), VEXLO_DPI="high")
        self.assertEqual(p.returncode, 2, "a DPI that is not a number is refused")
        self.assertEqual([c["args"] for c in self.calls("wine")], [], "and nothing runs")


class Live(unittest.TestCase):
    """Needs VEXLO_BUILD: the win build tree whose prefix ctest prepared."""

    def setUp(self):
        self.wine = Path(os.environ["VEXLO_BUILD"]) / "wine"
        self.prefix = self.wine / "prefix"

    def test_prefix_is_ready_and_its_server_runs(self):
        self.assertTrue((self.wine / "prefix.ready").exists(), "made once, then reused")
        st = self.prefix.stat()
        server_dir = f"server-{st.st_dev:x}-{st.st_ino:x}"
        ours = []
        for proc in Path("/proc").iterdir():
            try:
                if proc.name.isdigit() and (proc / "comm").read_text().startswith("wineserver") and \
                        os.path.basename(os.readlink(proc / "cwd")) == server_dir:
                    ours.append((proc / "cmdline").read_bytes().split(b"\0"))
            except OSError:
                continue
        self.assertEqual(len(ours), 1, "one wineserver serves this prefix")
        self.assertIn(b"-p", ours[0], "kept running between the tests")

    def test_only_c_is_a_drive(self):
        dos = self.prefix / "dosdevices"
        letters = {p.name: os.readlink(p) for p in dos.iterdir() if p.is_symlink() and p.name[1:] == ":"}
        self.assertEqual(letters, {"c:": "../drive_c"})
        links = [str(p) for p in (self.prefix / "drive_c" / "users").rglob("*") if p.is_symlink()]
        self.assertEqual(links, [], "profile folders are the prefix's own")


if __name__ == "__main__":
    unittest.main()
