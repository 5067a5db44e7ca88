"""End-to-end test of vexlo.exe under Xvfb and Wine.

The program's e2e build talks to http://127.0.0.1:PORT, where this driver
runs nginx with the demo catalogue (shell/demo/catalogue.py). Everything else
is the run's own, under --root: an Xvfb display that Xvfb picks itself, a
Wine prefix (made once, then reused) whose home and desktop live in the
build tree, D: and E: as folders of the run. xdotool clicks at the
coordinates of the window template (read through the probe program);
screenshots of the main window, of every page it reaches and of the message
boxes are kept under --artefacts, and a screenshot of the whole display for
every case that fails.

Every case starts the program afresh in an emptied prefix session (its
wineserver ended), so one failing case leaves the next one a clean start.
The cases are spread over a few lanes (--lanes), each a process of this
driver with a prefix, display and drives of its own, so lanes share nothing
but the catalogue; the cases that need another server version run first,
alone. Waits poll for what the user would see and give up after generous
times; a per-case alarm turns a hang into that case's failure. Results are
printed like GoogleTest's and written as a GoogleTest XML report (--results).

The restart: the e2e build writes each restart it asks for as a line of
C:\e2e\restarts.txt and runs on, so a case counts them and then looks at
what the program left in C:\ and beside itself.
"""
import argparse
import glob
import importlib.util
import json
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
WINE_ENV = SOURCE / "tests" / "harness" / "wine-env"
CATALOGUE = SOURCE / "shell" / "demo" / "catalogue.py"

OWN_VERSION = "3.1.9"
MAIN_TITLE = "Tevrosk一键重装系统"
VERSION_LABEL = "标签EX35_版本号"
UPGRADE_CAPTION = "发现新版本！是否升级？"
UPGRADE_TEXT = "Tevrosk发现新版本！是否升级？\r\n如果发现杀毒软件阻止请放心解除阻止！"
CLOSE_CAPTION = "提示"
CLOSE_TEXT = "是否关闭Tevrosk一键重装系统！"
CLOSE_DOWNLOADING_TEXT = "正在下载系统中，关闭程序将会中断下载！"
BUSY_TEXT = "正在下载系统，无法操作！"
BUSY_CAPTION = "信息："  # the toolkit's caption when the program names none
INSTALL_DIR = "Tevrosk一键重装系统"
SHORTCUT = "Tevrosk重装系统.lnk"
PROGRAM = "C:\\Program Files\\" + INSTALL_DIR + "\\vexlo.exe"
# The same program file elsewhere, in a folder named in GBK.
MOVED_PROGRAM = "C:\\搬到这里\\vexlo.exe"
WINDOW_RECT = (50, 50, 888, 682)
DATA_FOLDER = "E:\\VEXLO"
NAVIGATION = ["图片按钮EX2_官网", "图片按钮EX3_一键重装系统", "图片按钮EX4_一键备份还原", "图片按钮EX5_意见反馈"]
CASE_SECONDS = 150
# Images big enough, at the catalogue's rate, for a download that lasts;
# the first row's is small, so a whole download takes a few seconds.
IMAGE_KIB = 65536
SMALL_IMAGE = "win10x64"
SMALL_IMAGE_KIB = 1024
COUNTDOWN_TITLE = "系统即将重新启动"
BACKUP_TITLE = "系统备份"
RESTORE_TITLE = "还原系统"
RESTARTS = "C:\\e2e\\restarts.txt"
RESTART_LINE = b"flags=6 reason=0xFFFF\r\n"
BOOT_ENTRY = "{ffffffff-8d96-11de-8e71-ffffffffffff}"
PRODUCT = "Tevrosk重装系统"
# The first start of a fresh prefix makes it: wineboot and the registry.
PREPARE_SECONDS = 600


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


class Watchdog(Exception):
    pass


def catalogue_module():
    spec = importlib.util.spec_from_file_location("catalogue", CATALOGUE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def write_site(root, port, version):
    catalogue_module().write_site(root, port, version, IMAGE_KIB)
    with open(root / "www" / "images" / f"{SMALL_IMAGE}.gho", "r+b") as f:
        f.truncate(SMALL_IMAGE_KIB * 1024)


class Catalogue:
    """nginx with the demo catalogue, shared by every lane of the run."""

    def __init__(self, root, port):
        self.root, self.port, self.process = root, port, None

    def start(self):
        with socket.socket() as s:
            check(s.connect_ex(("127.0.0.1", self.port)) != 0,
                  f"port {self.port} is already taken; the catalogue needs it")
        write_site(self.root, self.port, OWN_VERSION)
        self.process = subprocess.Popen(
            [sys.executable, str(CATALOGUE), str(self.root), str(self.port), OWN_VERSION,
             "--image-kib", str(IMAGE_KIB), "--rate", "256k"],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        check(line.startswith("ready"), f"the catalogue did not start on port {self.port}")
        # catalogue.py wrote the images at one size again.
        write_site(self.root, self.port, OWN_VERSION)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process = None


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(predicate, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


class Desktop:
    """xdotool and ImageMagick on the run's display."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args, check_rc=False):
        try:
            p = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{args[0]} did not return within 30 s")
        if check_rc and p.returncode != 0:
            raise Failure(f"{args[0]} failed: {p.stderr.strip()}")
        return p

    def windows(self, name=None):
        """Visible top-level windows, by exact title; all of them without one."""
        pattern = f"^{name}$" if name is not None else ""
        return self.run("xdotool", "search", "--onlyvisible", "--name", pattern).stdout.split()

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window).stdout
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def move(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer
        # is already there.
        self.run("xdotool", "mousemove", str(x), str(y), check_rc=True)

    def click(self, x, y, button=1, repeat=1):
        self.move(x, y)
        # The program must see the pointer arrive before the button goes down.
        time.sleep(0.1)
        args = ["xdotool", "click"]
        if repeat > 1:
            args += ["--repeat", str(repeat), "--delay", "120"]
        self.run(*args, str(button), check_rc=True)

    def key(self, window, key):
        self.focus(window)
        self.run("xdotool", "key", key, check_rc=True)

    def focus(self, window):
        """The keyboard on window, once X says so."""
        self.run("xdotool", "windowfocus", window)
        focused = wait_for(lambda: self.run("xdotool", "getwindowfocus").stdout.strip() == window, 5, 0.05)
        if not focused:
            raise Failure(f"window {window} did not take the keyboard within 5 s")

    def screenshot(self, path, rect=None):
        crop = []
        if rect:
            x, y, w, h = rect
            crop = ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        self.run("import", "-window", "root", *crop, str(path), check_rc=True)
        return path

    def mean(self, image, rect):
        """Mean red, green and blue of rect in image, 0 to 1 each."""
        x, y, w, h = rect
        out = self.run("convert", str(image), "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                       "-format", "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]", "info:", check_rc=True).stdout
        return tuple(float(v) for v in out.split())

    def spread(self, image, rect):
        """Standard deviation of the grey levels of rect in image: 0 for a plain area."""
        x, y, w, h = rect
        out = self.run("convert", str(image), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-colorspace", "Gray",
                       "-format", "%[fx:standard_deviation]", "info:", check_rc=True).stdout
        return float(out)

    def differing_pixels(self, a, b, rect_a, rect_b=None, fuzz="8%"):
        def crop(r):
            x, y, w, h = r
            return ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        rect_b = rect_b or rect_a
        p = self.run("convert", "(", str(a), *crop(rect_a), ")", "(", str(b), *crop(rect_b), ")",
                     "-fuzz", fuzz, "-metric", "AE", "-compare", "-format", "%[distortion]", "info:")
        try:
            return int(float(p.stdout.strip()))
        except (ValueError, IndexError):
            raise Failure(f"comparing {a} with {b} failed: {p.stderr.strip()}")


class Run:
    """The run's display, prefix and catalogue, and one program process at a time."""

    def __init__(self, args, root):
        self.args = args
        self.root = pathlib.Path(root).resolve()
        self.wine_dir = self.root / "wine"
        self.prefix = self.wine_dir / "prefix"
        self.work = self.root / "run"
        self.artefacts = pathlib.Path(args.artefacts)
        self.scratch = self.work / "shots"
        self.url_log = self.work / "browser-urls.txt"
        self.desktop = None
        self.xvfb = None
        self.site = pathlib.Path(args.site)
        self.site_version = OWN_VERSION
        self.program = None
        self.layout = {}
        self.origin = WINDOW_RECT[:2]
        self.shots = 0
        self.drawings = {}
        self.starts = 0
        self.program_log = None

    # ---- set-up and tear-down of the run
    def harness(self, *cmd, timeout=60, text=False):
        # Output goes to files, never pipes: a helper Wine starts on the way
        # (the desktop process, a server) inherits the handles and outlives
        # the command, and a pipe would stay open until the time-out.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            try:
                p = subprocess.run(["bash", str(WINE_ENV), *cmd], stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                   timeout=timeout)
            except subprocess.TimeoutExpired:
                err.seek(0)
                running = subprocess.run(["ps", "-eo", "pid,stat,etime,args"], capture_output=True, text=True).stdout
                wine_side = "\n".join(l for l in running.splitlines() if ".exe" in l or "wine" in l)
                told = " ".join(f"{k}={v}" for k, v in os.environ.items()
                                if k.startswith(("WINE", "DISPLAY", "XDG", "TMP")))
                raise Failure(f"{' '.join(cmd)} did not return within {timeout} s; its errors:\n"
                              f"{err.read().decode(errors='replace')}\nWine's processes then:\n{wine_side}\n"
                              f"environment: {told}")
            out.seek(0)
            err.seek(0)
            p.stdout, p.stderr = out.read(), err.read()
        if text:
            p.stdout, p.stderr = p.stdout.decode(errors="replace"), p.stderr.decode(errors="replace")
        return p

    def wine(self, *cmd, timeout=60, **kw):
        return self.harness("exec", str(self.root), *cmd, timeout=timeout, **kw)

    def prepare(self):
        self.root.mkdir(parents=True, exist_ok=True)
        # What an interrupted earlier run left: its wineserver and display.
        self.harness("stop", str(self.root))
        shutil.rmtree(self.work, ignore_errors=True)
        self.scratch.mkdir(parents=True)
        self.artefacts.mkdir(parents=True, exist_ok=True)
        self.start_xvfb()
        # The program opens web pages through winebrowser, which hands the
        # address to the first program of this list: ours writes it down.
        recorder = self.work / "record-url.sh"
        recorder.write_text(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.url_log}"\n')
        recorder.chmod(0o755)
        try:
            self.start_wine(recorder)
        except Failure as e:
            # A first Wine command once hung on a loaded machine; one more
            # start of the server shows whether that lasts.
            print(f"starting Wine again after: {e}", flush=True)
            try:
                self.wine("wineserver", "-k", timeout=30)
            except Failure:
                pass
            self.start_wine(recorder)
        for program in (PROGRAM, MOVED_PROGRAM):
            path = self.unix_path(program)
            path.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(self.args.exe, path)
        probe = self.prefix / "drive_c" / "e2e" / "probe.exe"
        probe.parent.mkdir(exist_ok=True)
        shutil.copy(self.args.probe, probe)
        self.read_layout()

    def start_wine(self, recorder):
        p = self.harness("prepare", str(self.root), timeout=PREPARE_SECONDS)
        check(p.returncode == 0, f"wine-env prepare failed: {p.stderr.decode(errors='replace')}")
        p = self.wine("wine", "reg", "add", r"HKCU\Software\Wine\WineBrowser", "/v", "Browsers", "/d",
                      str(recorder), "/f")
        check(p.returncode == 0, "could not point Wine's browser at the recorder")

    def unix_path(self, windows_path):
        return self.prefix / "drive_c" / windows_path[3:].replace("\\", "/")

    def start_xvfb(self):
        # Xvfb picks a free display number itself and tells it once it listens.
        self.wine_dir.mkdir(parents=True, exist_ok=True)
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten",
                                      "tcp"], pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        check(number.isdigit(), "Xvfb did not start")
        display = f":{number}"
        # wine-env takes this display and stops this Xvfb.
        (self.wine_dir / "display").write_text(display + "\n")
        (self.wine_dir / "xvfb.pid").write_text(f"{self.xvfb.pid}\n")
        self.desktop = Desktop(display)

    def read_layout(self):
        p = self.wine("wine", r"C:\e2e\probe.exe", "layout", text=True)
        check(p.returncode == 0, f"the layout probe failed: {p.stderr}")
        for line in p.stdout.splitlines():
            parts = line.rstrip("\r").split("\t")
            if len(parts) == 3:
                self.layout[parts[0]] = tuple(int(v) for v in parts[2].split())
        check("图片按钮EX3_一键重装系统" in self.layout, "the layout probe names no navigation button")

    def cleanup(self):
        self.end_session()
        for letter in "de":
            link = self.prefix / "dosdevices" / f"{letter}:"
            if link.is_symlink():
                link.unlink()
        try:
            self.harness("stop", str(self.root))
        except Failure:
            pass
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.kill()
        if self.xvfb:
            self.xvfb.wait(10)

    # ---- one case's fresh start
    def fresh_session(self):
        """No program, no tray icon, no shortcut, no recorded address; D: and E: mapped."""
        self.end_session()
        # What a case before left: images, backups, batch and boot files, the
        # stand-in's boot entries, the recorded restarts.
        shutil.rmtree(self.work / "drives", ignore_errors=True)
        drive_c = self.prefix / "drive_c"
        for name in ("ghost.bat", "hyghost.bat", "menu.lst", "rdos.ima", "hyrdos.ima", "grldr", "grldr.mbr",
                     "e2e/restarts.txt"):
            (drive_c / name).unlink(missing_ok=True)
        for program in (PROGRAM, MOVED_PROGRAM):
            for name in ("bcdedit.exe", "bcdedit-calls.txt", "bcdedit-store.txt"):
                (self.unix_path(program).parent / name).unlink(missing_ok=True)
        # E: holds a data folder already, so the program takes it whatever the
        # free space of the host's disk (F, E, D … is the order it asks in).
        (self.work / "drives" / "e" / "VEXLO").mkdir(parents=True, exist_ok=True)
        for letter in "de":
            folder = self.work / "drives" / letter
            folder.mkdir(parents=True, exist_ok=True)
            link = self.prefix / "dosdevices" / f"{letter}:"
            if link.is_symlink() or link.exists():
                link.unlink()
            link.symlink_to(folder)
        for old in self.shortcuts():
            os.unlink(old)
        check(not self.shortcuts(), "the shortcut of the case before could not be removed")
        if self.url_log.exists():
            self.url_log.unlink()
        # A persistent server again, so starts take milliseconds, not seconds;
        # it goes to the background holding its output, hence no pipe.
        subprocess.run(["bash", str(WINE_ENV), "exec", str(self.root), "wineserver", "-p"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def end_session(self):
        """Every process of the prefix ends: the program, its dialogs, the tray."""
        try:
            self.wine("wineserver", "-k", timeout=30)
            self.wine("wineserver", "-w", timeout=30)
        except Failure:
            pass
        if self.program:
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait(5)
        self.program = None

    def serve(self, version):
        """The catalogue naming version as the latest (only the lane that runs
        alone changes it)."""
        if self.site_version != version:
            write_site(self.site, self.args.port, version)
            self.site_version = version

    def start_program(self, server_version=OWN_VERSION, program=PROGRAM):
        self.fresh_session()
        self.serve(server_version)
        # Wine's own complaints (WINEDEBUG=-all leaves only those) go with a failure.
        self.starts += 1
        self.program_log = self.work / f"program-{self.starts:02}.log"
        with open(self.program_log, "wb") as log:
            self.program = subprocess.Popen(["bash", str(WINE_ENV), "exec", str(self.root), "wine", program],
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log)

    def exit_code(self, seconds):
        try:
            return self.program.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    # ---- the window
    def started_window(self, seconds=30):
        """The main window's screenshot once it shows the version, which the
        initialisation thread writes: the window is painted and started."""
        self.main_window(seconds)
        want = "版本：" + OWN_VERSION

        def shows_version():
            self.park_pointer()
            image = self.shot()
            return image if self.shows_caption(image, VERSION_LABEL, want) else None
        image = wait_for(shows_version, 15, 0.2)
        if not image:
            self.keep(self.shot(), "main-window")
            raise Failure(f"the version label does not show {want} within 15 s")
        return image

    def main_window(self, seconds=30):
        found = wait_for(lambda: self.desktop.windows(MAIN_TITLE) or self.program.poll() is not None, seconds)
        if not found or found is True:
            rc = self.program.poll()
            state = "the program is still running" if rc is None else f"the program ended with exit code {rc}"
            names = [self.desktop.run("xdotool", "getwindowname", w).stdout.strip() for w in self.desktop.windows()]
            said = self.program_log.read_text(errors="replace").strip()[-600:]
            raise Failure(f"no visible window titled {MAIN_TITLE} after {seconds} s; {state}; visible: {names}; "
                          f"wine said: {said!r}")
        x, y, w, h = self.desktop.geometry(found[0])
        self.origin = (x, y)
        return found[0], (x, y, w, h)

    def at(self, rect):
        """rect (window coordinates) on the screen."""
        x, y, w, h = rect
        return self.origin[0] + x, self.origin[1] + y, w, h

    def centre(self, name):
        x, y, w, h = self.at(self.layout[name])
        return x + w // 2, y + h // 2

    def click_unit(self, name, button=1):
        self.desktop.click(*self.centre(name), button)

    def park_pointer(self):
        """The pointer on the footer's empty middle, so no control shows its hover look."""
        self.desktop.move(self.origin[0] + 400, self.origin[1] + 667)

    def shot(self, name=None):
        """The main window; kept as an artefact when named."""
        if name:
            path = self.artefacts / f"{name}.png"
        else:
            self.shots += 1
            path = self.scratch / f"{self.shots:04}.png"
        return self.desktop.screenshot(path, self.at((0, 0, WINDOW_RECT[2], WINDOW_RECT[3])))

    def keep(self, image, name):
        return shutil.copy(image, self.artefacts / f"{name}.png")

    def page_band(self):
        # The top of the tab control: the step header or the tiles, which
        # tell the pages apart and do not move while a check runs.
        x, y, w, _ = self.layout["选择夹EX1"]
        return (x, y, w, 100)

    def same_page(self, a, b):
        return self.desktop.differing_pixels(a, b, self.page_band()) < 300

    def wait_page_change(self, before, seconds=10):
        """A screenshot of the page that follows before's, once it has settled; None if none came."""
        def changed():
            now = self.shot()
            return now if not self.same_page(before, now) else None
        now = wait_for(changed, seconds, 0)
        if not now:
            return None
        # A screenshot may catch the window half painted: the next one that
        # agrees with its predecessor shows the page.
        def settled():
            nonlocal now
            previous, now = now, self.shot()
            return now if self.desktop.differing_pixels(previous, now, self.page_band(), fuzz="2%") == 0 else None
        return wait_for(settled, 5, 0.05) or now

    def enabled_look(self, image, name):
        # Enabled buttons are the skin's blue; disabled ones are washed out grey.
        r, _, b = self.desktop.mean(image, self.layout[name])
        return b - r > 0.3

    def wait_enabled(self, name, seconds):
        def enabled():
            now = self.shot()
            return now if self.enabled_look(now, name) else None
        return wait_for(enabled, seconds, 0.2)

    def selected_look(self, image, name):
        # The selected navigation button carries a white pointer at its foot.
        x, y, w, h = self.layout[name]
        return self.desktop.mean(image, (x + w // 2 - 2, y + h - 5, 5, 3))[0] > 0.9

    def selected_navigation(self, image):
        return [n for n in NAVIGATION if self.selected_look(image, n)]

    def shows_caption(self, image, unit, text):
        """Whether unit shows text as the toolkit draws it: pixel for pixel
        against the probe's drawing of text on the unit's own background."""
        x, y, w, h = self.layout[unit]
        # Left of the unit: its background without any text.
        r, g, b = (round(v * 255) for v in self.desktop.mean(image, (max(x - 6, 0), y, 3, h)))
        key = (unit, text, f"{r:02x}{g:02x}{b:02x}")
        if key not in self.drawings:
            self.drawings[key] = self.drawn(*key)
        bmp = self.drawings[key]
        return self.desktop.differing_pixels(image, bmp, (x, y, w, h), (0, 0, w, h), fuzz="12%") <= 4

    def drawn(self, unit, text, background):
        self.shots += 1
        name = f"text{self.shots:04}.bmp"
        p = self.wine("wine", r"C:\e2e\probe.exe", "text", unit.encode().hex(), text.encode().hex(), background,
                      "C:\\e2e\\" + name, text=True)
        check(p.returncode == 0, f"the text probe failed: {p.stderr}")
        return shutil.move(self.prefix / "drive_c" / "e2e" / name, self.scratch / name)

    def shortcuts(self):
        return glob.glob(str(self.prefix / "drive_c" / "users" / "*" / "Desktop" / SHORTCUT))

    def message_box(self, caption, seconds=10):
        found = wait_for(lambda: self.desktop.windows(caption), seconds)
        return found[0] if found else None

    def box_shows(self, box, text, caption, flags=1):
        """Whether the message box window box says text: same size and, pixel
        for pixel, the same text as the toolkit's own box with that text, which
        the probe shows."""
        d = self.desktop
        self.shots += 1
        size = d.geometry(box)[2:]
        mine = self.settled_window(box, f"box{self.shots:04}")
        known = set(d.windows(caption))
        reference = subprocess.Popen(["bash", str(WINE_ENV), "exec", str(self.root), "wine", r"C:\e2e\probe.exe",
                                      "box", text.encode().hex(), caption.encode().hex(), str(flags)],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            shown = wait_for(lambda: set(d.windows(caption)) - known, 20)
            check(shown, "the probe's reference message box did not show")
            window = shown.pop()
            reference_size = d.geometry(window)[2:]
            theirs = self.settled_window(window, f"box{self.shots:04}-reference")
            d.key(window, "Escape")
        finally:
            try:
                reference.wait(15)
            except subprocess.TimeoutExpired:
                reference.kill()
                reference.wait(5)
        if size != reference_size:
            return False
        # The text lies between the title bar and the button row, whose focus
        # cue depends on how the box was reached (mouse or keys).
        w, h = size
        return d.differing_pixels(mine, theirs, (0, 24, w, h - 24 - 40)) <= 4

    def settled_window(self, window, name):
        """A screenshot of window once two in a row agree: a box found on a
        loaded machine may not have painted its text yet."""
        d = self.desktop
        rect = d.geometry(window)
        whole = (0, 0, rect[2], rect[3])
        shots = [d.screenshot(self.scratch / f"{name}-0.png", rect)]

        def agrees():
            shots.append(d.screenshot(self.scratch / f"{name}-{len(shots)}.png", rect))
            return d.differing_pixels(shots[-2], shots[-1], whole, fuzz="0%") == 0
        wait_for(agrees, 5, 0.1)
        return shots[-1]

    def engine_hosts(self):
        """Process ids of the engine's host process in this prefix."""
        found = []
        for entry in pathlib.Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                if not (entry / "comm").read_text().startswith("MiniThunderPlat"):
                    continue
                if f"WINEPREFIX={self.prefix}".encode() in (entry / "environ").read_bytes().split(b"\0"):
                    found.append(int(entry.name))
            except OSError:
                continue
        return found

    def disk(self, letter):
        """Windows' disk (from 1) and partition numbers of the drive, as texts."""
        p = self.wine("wine", r"C:\e2e\probe.exe", "disk", letter, text=True)
        check(p.returncode == 0, f"the disk probe failed: {p.stderr}")
        disk, partition = p.stdout.split()
        return disk, partition

    def click_in(self, title, rect):
        """A click in the middle of rect (client coordinates) of the window titled title."""
        p = self.wine("wine", r"C:\e2e\probe.exe", "client", title.encode().hex(), text=True)
        check(p.returncode == 0, f"no visible window titled {title}")
        x, y = (int(v) for v in p.stdout.split())
        self.desktop.click(x + rect[0] + rect[2] // 2, y + rect[1] + rect[3] // 2)

    def c_file(self, name):
        path = self.prefix / "drive_c" / name.replace("\\", "/")
        return path.read_bytes() if path.exists() else None

    def restarts(self):
        return self.c_file(RESTARTS[3:]) or b""

    def bcdedit_calls(self):
        path = self.unix_path(PROGRAM).parent / "bcdedit-calls.txt"
        return path.read_bytes() if path.exists() else b""

    def keep_window(self, window, name):
        self.desktop.screenshot(self.artefacts / f"{name}.png", self.desktop.geometry(window))

    def recorded_urls(self):
        return self.url_log.read_text().split() if self.url_log.exists() else []


# ---------------------------------------------------------------- the cases
# The upgrade question: server's version, the answer, whether it asks.
UPGRADE_ROWS = [
    ("NewerVersionOkOpensServerAddress", "3.2.0", "Return", True),
    ("OlderVersionCancelOpensNothing", "3.1.8", "Escape", True),
    ("OwnVersionAsksNothing", OWN_VERSION, None, False),
]


def upgrade_case(version, key, asks):
    def case(r):
        r.start_program(version)
        if not asks:
            r.started_window()
            check(not r.desktop.windows(UPGRADE_CAPTION), f"an upgrade question for the server's {version}")
            return
        box = r.message_box(UPGRADE_CAPTION, 30)
        check(box, f"no upgrade question ({UPGRADE_CAPTION}) for the server's {version}")
        r.keep_window(box, f"upgrade-question-{version}")
        check(r.box_shows(box, UPGRADE_TEXT, UPGRADE_CAPTION), "the upgrade question's text is not the expected one")
        # The start-up goes on only once the question is answered.
        check(not r.shortcuts(), "the desktop shortcut was written before the upgrade question was answered")
        r.desktop.key(box, key)
        r.started_window()
        want = [f"http://127.0.0.1:{r.args.port}"] if key == "Return" else []
        if want:
            urls = wait_for(r.recorded_urls, 15)
            check(urls, "OK in the upgrade question opened no web page")
        else:
            urls = r.recorded_urls()
        check([u.rstrip("/") for u in urls] == want, f"the browser got {urls}, want {want}")
        r.shot(f"after-upgrade-question-{version}")
    return case


def case_main_window(r):
    r.start_program()
    _, rect = r.main_window()
    check(rect == WINDOW_RECT, f"main window at {rect}, want {WINDOW_RECT}")
    image = r.started_window()
    # The comparison tells versions apart.
    check(not r.shows_caption(image, VERSION_LABEL, "版本：3.1.8"), "the version comparison takes 3.1.8 for 3.1.9")
    # The initialisation thread sets the navigation look just after the version.
    want = ["图片按钮EX3_一键重装系统"]

    def selected():
        shot = r.shot()
        return shot if r.selected_navigation(shot) == want else None
    if r.selected_navigation(image) != want:
        image = wait_for(selected, 15, 0.2) or image
    r.keep(image, "main-window")
    got = r.selected_navigation(image)
    check(got == want, f"after start-up the selected navigation is {got}")


def shortcut_case(program):
    """The shortcut is written at every start and names the program file where it now is."""
    def case(r):
        r.start_program(program=program)
        r.main_window()
        links = wait_for(r.shortcuts, 15)
        check(links, f"no {SHORTCUT} on the desktop")
        target = shortcut_target(pathlib.Path(links[0]).read_bytes())
        check(target == program, f"the shortcut points at {target!r}, want {program!r}")
    return case


def shortcut_target(data):
    """The local path of a shell link's LinkInfo: base path and common suffix
    (code page 936, the system's), or the Unicode base path when present."""
    def u16(at):
        return int.from_bytes(data[at:at + 2], "little")

    def u32(at):
        return int.from_bytes(data[at:at + 4], "little")

    def string(at, wide=False):
        if wide:
            end = next(i for i in range(at, len(data) - 1, 2) if data[i:i + 2] == b"\0\0")
            return data[at:end].decode("utf-16-le")
        return data[at:data.index(b"\0", at)].decode("gbk")
    check(data[:4] == b"\x4c\x00\x00\x00", "the shortcut is not a shell link")
    flags = u32(0x14)
    at = 0x4C
    if flags & 1:  # HasLinkTargetIDList
        at += 2 + u16(at)
    check(flags & 2, "the shortcut has no LinkInfo, so no local target path")
    info_flags, local = u32(at + 8), u32(at + 16)
    check(info_flags & 1, "the shortcut's LinkInfo holds no local path")
    if u32(at + 4) >= 0x24 and u32(at + 28):
        return string(at + u32(at + 28), wide=True)
    return string(at + local) + string(at + u32(at + 24))


def pass_check(r, start, other_wizard, next_button, own_wizard, name, info):
    """start opens a check page; while its check runs (busy 1) the other
    wizard's navigation does nothing, not even a message; the information
    labels show info (unit: text); the screenshot with the check passed, kept
    as name-passed."""
    d = r.desktop
    r.park_pointer()
    before = r.shot()
    r.click_unit(start)
    checking = r.wait_page_change(before)
    check(checking, f"{start} did not open its check page")
    windows = set(d.windows())
    r.click_unit(other_wizard)
    r.park_pointer()
    r.shot(name)
    passed = r.wait_enabled(next_button, 30)
    check(passed, f"the check's next button {next_button} was not enabled within 30 s")
    # The click during the check was taken before the check ended.
    check(r.same_page(checking, passed), f"{other_wizard} during the check left the check page")
    # A message or dialog has a title. On a loaded machine X may list the
    # main window (or Wine's tray and untitled helpers) anew: none of them
    # is a window of the click's.
    opened = [d.run("xdotool", "getwindowname", w).stdout.strip() for w in set(d.windows()) - windows]
    opened = [name for name in opened if name not in ("", MAIN_TITLE, "Wine System Tray")]
    check(not opened, f"{other_wizard} during the check opened a window: {opened}")
    got = r.selected_navigation(passed)
    check(got == [own_wizard], f"during the check the selected navigation look is on {got}")
    r.keep(passed, f"{name}-passed")
    for unit, text in info.items():
        check(r.shows_caption(passed, unit, text), f"{unit} does not show {text}")
    return passed


def next_page(r, unit, before, what, name, seconds=10):
    """A click on unit leaves before's page for the next: its settled screenshot, kept as name."""
    r.click_unit(unit)
    if not r.wait_page_change(before, seconds):
        raise Failure(f"{unit} did not show {what} within {seconds} s")
    r.park_pointer()
    return r.shot(name)


def case_backup_wizard(r):
    r.start_program()
    r.started_window()
    r.park_pointer()
    welcome = r.shot("page1-welcome")
    passed = pass_check(r, "图片按钮EX4_一键备份还原", "图片按钮EX3_一键重装系统", "图片按钮EX8", "图片按钮EX4_一键备份还原",
                        "page6-backup-check", {"标签EX32": "C:\\", "标签EX34": DATA_FOLDER})
    tiles = next_page(r, "图片按钮EX8", passed, "page 7", "page7-backup-restore")
    back = next_page(r, "图片按钮EX3_一键重装系统", tiles, "page 1", "page1-again")
    check(r.same_page(welcome, back), "the reinstall navigation did not return to page 1")
    got = r.selected_navigation(back)
    check(got == ["图片按钮EX3_一键重装系统"], f"after the reinstall navigation the selected look is on {got}")
    # With the pointer away, every navigation button looks as it did at the
    # start: no hover or selected look is left behind on 一键备份还原.
    x, y, _, _ = r.layout["图片按钮EX2_官网"]
    right, bottom = max(r.layout[n][0] + r.layout[n][2] for n in NAVIGATION), y + r.layout["图片按钮EX2_官网"][3]
    band = (x, y, right - x, bottom - y)
    check(r.desktop.differing_pixels(welcome, back, band) == 0, "the navigation buttons do not look as at the start")


def pass_environment_check(r):
    return pass_check(r, "图片按钮EX1_立即重装系统", "图片按钮EX4_一键备份还原", "图片按钮EX6", "图片按钮EX3_一键重装系统",
                      "page2-env-check", {"标签EX5": "C:\\", "标签EX8": DATA_FOLDER})


def case_reinstall_check(r):
    r.start_program()
    r.started_window()
    pass_environment_check(r)


def reach_system_list(r):
    """Pages 2, 3 and 4: the check, the pre-install data backup and the system
    list with its rows; the list's screen corner and the loaded page."""
    r.start_program()
    r.started_window()
    passed = pass_environment_check(r)
    backup = next_page(r, "图片按钮EX6", passed, "page 3", "page3-data-backup")
    next_page(r, "图片按钮EX7", backup, "the system list after the data backup", "page4-system-list-loading", 60)
    lx, ly, _, _ = r.at(r.layout["超级列表框EX1"])
    # Row 1 in window coordinates: plain until the list has its rows.
    row = (lx - r.origin[0], ly - r.origin[1] + 10, 700, 50)

    def has_rows():
        image = r.shot()
        return image if r.desktop.spread(image, row) > 0.05 else None
    loaded = wait_for(has_rows, 30, 0.2)
    check(loaded, "the system list shows no row within 30 s")
    r.park_pointer()
    r.keep(r.shot(), "page4-system-list")
    return lx, ly, loaded


def click_install_cell(r, lx, ly, row):
    # The install cell: the fourth column (120 wide, right of the 79, 450 and
    # 200 of the others), in the middle of the 66-pixel row.
    r.desktop.click(lx + 79 + 450 + 200 + 60, ly + 33 + 66 * (row - 1))


def case_download_busy_guard_and_close(r):
    """Pages 3 to 5, the busy guard's message during a download, and closing
    with OK during it: exit code 0, engine host and tray icon gone."""
    d = r.desktop
    lx, ly, loaded = reach_system_list(r)
    click_install_cell(r, lx, ly, 2)  # a large image: the download lasts
    download = r.wait_page_change(loaded)
    check(download, "the install cell did not show the download page")
    r.keep(download, "page5-download")
    r.click_unit("图片按钮EX3_一键重装系统")
    box = r.message_box(BUSY_CAPTION)
    check(box, "navigating during the download showed no message")
    r.keep_window(box, "busy-guard-message")
    check(r.box_shows(box, BUSY_TEXT, BUSY_CAPTION, 0), f"the busy guard's message does not say {BUSY_TEXT}")
    d.key(box, "Return")
    check(wait_for(lambda: box not in d.windows(), 10), "the busy guard's message did not close")
    check(r.same_page(download, r.shot()), "navigating during the download left the download page")
    check(r.engine_hosts(), "no engine host process runs the download")
    box = ask_to_close(r)
    r.keep_window(box, "close-question-downloading")
    check(r.box_shows(box, CLOSE_DOWNLOADING_TEXT, CLOSE_CAPTION), f"closing during the download does not ask "
          f"{CLOSE_DOWNLOADING_TEXT}")
    d.key(box, "Return")
    rc = r.exit_code(EXIT_WAIT_S)
    check(rc is not None, f"OK in the close question did not end the program within {EXIT_WAIT_S} s")
    check(rc == 0, f"closing during the download ended with exit code {rc}, want 0; "
          f"wine said: {r.program_log.read_text(errors='replace')[-400:]!r}")
    check(not d.windows(MAIN_TITLE), "the main window outlived the program")
    check(wait_for(lambda: not r.engine_hosts(), 10), "the engine's host process outlived the program")
    # Wine's tray hides itself once it holds no icon.
    check(wait_for(lambda: not d.windows("Wine System Tray"), 10), "the tray icon outlived the program")
    check(not r.restarts(), "closing asked for a restart")


# What the start-up leaves and every restart action checks: the Ghost lines
# (Ghost's disk cases on Windows' numbers), the boot files and entries.
def ghost_sides(r):
    """System side and data side of the Ghost lines, for a data folder on E:."""
    sd, sp = r.disk("C")
    dd, dp = r.disk("E")
    check("-1" not in (sd, sp, dd, dp), f"Windows gives no disk numbers here: C: {sd}:{sp}, E: {dd}:{dp}")
    if int(sd) <= 1:
        return f"{sd}:{sp}", f"{dd}:{dp}", dd
    return f"1:{sp}", (f"1:{dp}" if sd == dd else f"2:{dp}"), None


def backup_line(r):
    system, data, _ = ghost_sides(r)
    return f"ghost.exe -nousb -clone,mode=pdump,src={system},dst={data}\\VEXLO\\bakzuv.gho -sure -fro -rb -z"


def restore_line(r, image):
    """The line restoring image (a path on E:) onto the system partition."""
    system, data, first_disk = ghost_sides(r)
    _, ip = r.disk(image[0])
    source = f"{r.disk(image[0])[0]}:{ip}" if first_disk else f"{data.split(':')[0]}:{ip}"
    return f"ghost.exe -clone,mode=pload,src={source}{image[2:]}:1,dst={system} -fx -sure -rb"


def menu_text(floppy):
    lines = ["timeout 5", "default 0", "color blue", "", "#graphicsmode -1 800:600", "", "#font /Boot/grub/234.hex",
             "color border=0xffffff", "", "title YES>>>>>>>>>", f"map --mem /{floppy} (fd0)", "map --hook",
             "chainloader (fd0)+1", "rootnoverify (fd0)", "", "title NO<<<<<<<<<<", "configfile (md)4+8"]
    return b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("gbk")


def bcd_lines(restart):
    lines = [f'/create  {BOOT_ENTRY} /d "{PRODUCT}" /application BOOTSECTOR',
             f"/set {BOOT_ENTRY} device partition=C:", f"/set  {BOOT_ENTRY}  path  \\grldr.mbr",
             f"/displayorder {BOOT_ENTRY} /addlast"]
    if restart:
        lines.append(f"/bootsequence {BOOT_ENTRY}")
    lines.append("/timeout 5")
    return "".join(line + "\r\n" for line in lines).encode("gbk")


def wait_restart(r, what, seconds=60):
    check(wait_for(r.restarts, seconds, 0.2), f"{what} did not restart within {seconds} s")


def check_hand_over(r, what, ghost, hyghost, floppy):
    """The files of one restart: the batch files, menu.lst, the boot files,
    the boot entry (the start-up's two without, then one with the one-time
    boot) and exactly one restart. ghost/hyghost: the lines they must hold."""
    for name, want in (("ghost.bat", ghost), ("hyghost.bat", hyghost)):
        got = r.c_file(name)
        check(got == want.encode("gbk"), f"after {what} C:\\{name} holds {got!r}, want {want!r}")
    got = r.c_file("menu.lst")
    check(got == menu_text(floppy), f"after {what} C:\\menu.lst holds {got!r}")
    # The prefix reports Windows 7: grldr.mbr too.
    for name in ("rdos.ima", "hyrdos.ima", "grldr", "grldr.mbr"):
        want = (pathlib.Path(r.args.boot_dir) / name).read_bytes()
        check(r.c_file(name) == want, f"after {what} C:\\{name} is not the boot file the program carries")
    calls = r.bcdedit_calls()
    want = bcd_lines(False) * 2 + bcd_lines(True)
    check(calls == want, f"after {what} the stand-in got {calls.decode('gbk', 'replace')!r}, "
          f"want {want.decode('gbk')!r}")
    check(r.restarts() == RESTART_LINE, f"{what} asked for {r.restarts().count(b'flags=')} restarts, want 1: "
          f"{r.restarts()!r}")


def case_install_road(r):
    """List -> pre-install backup -> download -> countdown to 0 -> install."""
    lx, ly, loaded = reach_system_list(r)
    click_install_cell(r, lx, ly, 1)  # the small image
    download = r.wait_page_change(loaded)
    check(download, "the install cell did not show the download page")
    r.keep(download, "page5-download-small")
    countdown = wait_for(lambda: r.desktop.windows(COUNTDOWN_TITLE), 60, 0.2)
    check(countdown, f"the downloaded image opened no {COUNTDOWN_TITLE} within 60 s")
    served = (r.site / "www" / "images" / f"{SMALL_IMAGE}.gho").read_bytes()
    image = r.work / "drives" / "e" / "VEXLO" / f"{SMALL_IMAGE}.gho"
    check(image.exists() and image.read_bytes() == served, "the image under its name is not the one served")
    r.keep_window(countdown[0], "countdown")
    note = image.with_name(image.name + ".done").read_bytes() if image.with_name(image.name + ".done").exists() else b""
    want = f"url=http://127.0.0.1:{r.args.port}/images/{SMALL_IMAGE}.gho\r\nlength={len(served)}\r\n".encode()
    check(note.startswith(want), f"the engine's note beside the image is {note!r}, want it to begin {want!r}")
    # Twenty-one ticks, then the install.
    wait_restart(r, "the countdown", 60)
    check_hand_over(r, "the install",
                    f"ghost.exe -clone,mode=pload,src={ghost_sides(r)[1]}\\VEXLO\\{SMALL_IMAGE}.gho:1,"
                    f"dst={ghost_sides(r)[0]} -fx -sure -rb",
                    restore_line(r, "E:\\VEXLO\\bakzuv.gho"), "rdos.ima")


def reach_backup_tiles(r):
    r.start_program()
    r.started_window()
    passed = pass_check(r, "图片按钮EX4_一键备份还原", "图片按钮EX3_一键重装系统", "图片按钮EX8", "图片按钮EX4_一键备份还原",
                        "page6-backup-check", {"标签EX32": "C:\\", "标签EX34": DATA_FOLDER})
    return next_page(r, "图片按钮EX8", passed, "page 7", "page7-backup-restore")


def case_system_backup_road(r):
    reach_backup_tiles(r)
    r.click_unit("图片按钮EX11")
    dialog = wait_for(lambda: r.desktop.windows(BACKUP_TITLE), 10)
    check(dialog, f"the backup tile opened no {BACKUP_TITLE} dialog")
    r.keep_window(dialog[0], "system-backup-dialog")
    r.click_in(BACKUP_TITLE, (56, 112, 96, 32))  # 确定
    wait_restart(r, "the backup confirm")
    check_hand_over(r, "the backup confirm", backup_line(r), restore_line(r, "E:\\VEXLO\\bakzuv.gho"), "rdos.ima")


def case_system_restore_road(r):
    """A Ghost image chosen through 浏览 is restored from."""
    d = r.desktop
    chosen = "E:\\VEXLO\\saved.gho"
    reach_backup_tiles(r)
    (r.work / "drives" / "e" / "VEXLO" / "saved.gho").write_bytes(b"\0" * 4096)
    r.click_unit("图片按钮EX12")
    dialog = wait_for(lambda: d.windows(RESTORE_TITLE), 10)
    check(dialog, f"the restore tile opened no {RESTORE_TITLE} dialog")
    known = set(d.windows())
    r.click_in(RESTORE_TITLE, (320, 40, 56, 24))  # 浏览
    files = wait_for(lambda: set(d.windows()) - known, 15)
    check(files, "浏览 opened no file dialog")
    window = files.pop()
    d.focus(window)
    d.run("xdotool", "type", "--delay", "20", chosen, check_rc=True)
    d.key(window, "Return")
    check(wait_for(lambda: window not in d.windows(), 10), "the file dialog did not take the chosen file")
    r.keep_window(dialog[0], "system-restore-dialog-chosen")
    r.click_in(RESTORE_TITLE, (109, 113, 128, 32))  # 立即还原
    wait_restart(r, "the restore")
    check_hand_over(r, "the restore", backup_line(r), restore_line(r, chosen), "hyrdos.ima")


# The six ways to the web site: five in the window, one in the tray menu.
WEB_LINKS = ["图片按钮EX2_官网", "图片按钮EX5_意见反馈", "图片按钮EX13_使用帮助", "标签EX37_一键分享", "标签EX38_新手教程"]


def case_web_links(r):
    d = r.desktop
    r.start_program()
    r.started_window()
    want = f"http://127.0.0.1:{r.args.port}"
    for n, unit in enumerate(WEB_LINKS + ["tray menu"], 1):
        if unit == "tray menu":
            mx, my, mw, mh = open_tray_menu(r)
            d.click(mx + mw // 3, my + mh // 2)  # the second of three items: 访问Tevrosk官网
        else:
            r.click_unit(unit)
        urls = wait_for(lambda: len(r.recorded_urls()) >= n and r.recorded_urls(), 15)
        check(urls, f"{unit} opened no web page")
        check([u.rstrip("/") for u in urls] == [want] * n, f"after {unit} the browser got {urls}")
    check(d.windows(MAIN_TITLE), "a web link took the main window away")


def open_tray_menu(r):
    """Right click on the icon: the menu's geometry."""
    d = r.desktop
    tx, ty = tray_icon(r)
    known = set(d.windows())
    d.click(tx, ty, button=3)
    menus = wait_for(lambda: set(d.windows()) - known, 10)
    check(menus, "a right click on the icon opened no menu")
    return d.geometry(menus.pop())


def tray_icon(r):
    d = r.desktop
    trays = wait_for(lambda: d.windows("Wine System Tray"), 15)
    check(trays, "no Wine System Tray window")
    x, y, w, h = d.geometry(trays[0])
    # Below the tray window's own caption, the first icon slot.
    return x + 14, y + h - 14


def case_hide_and_show(r):
    d = r.desktop
    r.start_program()
    r.started_window()
    tx, ty = tray_icon(r)
    for way in ("left click", "double click", "menu"):
        d.click(*r.centre("caption1"))
        check(wait_for(lambda: not d.windows(MAIN_TITLE), 10), f"caption button 1 did not hide the window ({way})")
        if way == "left click":
            d.click(tx, ty)
        elif way == "double click":
            d.click(tx, ty, repeat=2)
        else:
            mx, my, mw, mh = open_tray_menu(r)
            d.screenshot(r.artefacts / "tray-menu.png", (mx, my, mw, mh))
            # Three items; the first is 显示主界面.
            d.click(mx + mw // 3, my + mh // 6)
        check(wait_for(lambda: d.windows(MAIN_TITLE), 10), f"the window did not come back ({way})")


def ask_to_close(r):
    d = r.desktop
    d.click(*r.centre("caption2"))
    box = r.message_box(CLOSE_CAPTION)
    check(box, "closing asked no question")
    return box


def close_case(during_check):
    """Closing asks; Cancel keeps the program (and a running check) going, OK
    ends it with exit code 0. A check (busy 1) asks the same as idle."""
    def case(r):
        d = r.desktop
        r.start_program()
        r.started_window()
        if during_check:
            r.park_pointer()
            welcome = r.shot()
            r.click_unit("图片按钮EX1_立即重装系统")
            check(r.wait_page_change(welcome), "立即重装系统 did not show page 2")
        box = ask_to_close(r)
        if during_check:
            check(not r.enabled_look(r.shot(), "图片按钮EX6"), "the check had ended before the close request")
        r.keep_window(box, "close-question-during-check" if during_check else "close-question")
        check(r.box_shows(box, CLOSE_TEXT, CLOSE_CAPTION), f"the close question does not say {CLOSE_TEXT}")
        if not during_check:
            # The comparison tells a text from one that differs in a character.
            check(not r.box_shows(box, CLOSE_TEXT.replace("！", "？"), CLOSE_CAPTION),
                  "the message box comparison takes ？ for ！")
        d.key(box, "Escape")
        check(wait_for(lambda: not d.windows(CLOSE_CAPTION), 10), "Cancel did not take the close question away")
        # Right after the box goes, a loaded display may not list the window
        # yet; a program that really ended never lists it again.
        check(wait_for(lambda: d.windows(MAIN_TITLE), 10) and r.exit_code(0) is None,
              "Cancel in the close question closed the window")
        if during_check:
            check(r.wait_enabled("图片按钮EX6", 30), "after Cancel in the close question the check did not pass")
            check(wait_for(r.engine_hosts, 15), "the passed check left no engine host process running")
        # Still there: it asks again.
        box = ask_to_close(r)
        d.key(box, "Return")
        rc = r.exit_code(EXIT_WAIT_S)
        check(rc is not None, f"OK in the close question did not end the program within {EXIT_WAIT_S} s")
        check(rc == 0, f"exit code {rc}, want 0")
        check(not d.windows(MAIN_TITLE), "the main window outlived the program")
        if during_check:
            # The check started the engine; the close shut it down.
            check(wait_for(lambda: not r.engine_hosts(), 10), "the engine's host process outlived the program")
    return case


# The program's end waits up to 60 s for a worker still running (right after
# start the initialisation thread may still be laying down the boot files on
# a loaded machine), so the test gives it more than that.
EXIT_WAIT_S = 90


def tray_exit_case(after_check):
    """退出程序 in the tray menu asks nothing and ends the program with exit
    code 0; after the check has started the engine, its host process goes too."""
    def case(r):
        d = r.desktop
        r.start_program()
        r.started_window()
        if after_check:
            pass_environment_check(r)
            check(wait_for(r.engine_hosts, 15), "the passed check left no engine host process running")
        mx, my, mw, mh = open_tray_menu(r)
        d.click(mx + mw // 3, my + mh * 5 // 6)  # the last of three items: 退出程序
        rc = r.exit_code(EXIT_WAIT_S)
        check(rc is not None, f"退出程序 did not end the program within {EXIT_WAIT_S} s")
        check(rc == 0, f"exit code {rc}, want 0")
        check(not d.windows(CLOSE_CAPTION), "退出程序 asked a question")
        check(wait_for(lambda: not r.engine_hosts(), 10), "the engine's host process outlived the program")
    return case


# ---------------------------------------------------------------- driver
def all_cases():
    """(name, function, server version it needs)."""
    cases = [(f"UpgradeQuestion.{name}", upgrade_case(version, key, asks), version)
             for name, version, key, asks in UPGRADE_ROWS]
    cases += [(name, fn, OWN_VERSION) for name, fn in [
        ("MainWindow.PlacementVersionLabelAndLook", case_main_window),
        ("DesktopShortcut.InstallFolder", shortcut_case(PROGRAM)),
        ("DesktopShortcut.MovedProgram", shortcut_case(MOVED_PROGRAM)),
        ("MainWindow.WebLinksOpenServerAddress", case_web_links),
        ("Navigation.BackupWizardAndSilentBusyGuard", case_backup_wizard),
        ("Navigation.ReinstallWizardCheck", case_reinstall_check),
        ("Download.BusyGuardThenCloseDuringDownload", case_download_busy_guard_and_close),
        ("Restart.InstallAfterDownloadAndCountdown", case_install_road),
        ("Restart.SystemBackupConfirm", case_system_backup_road),
        ("Restart.SystemRestoreFromChosenImage", case_system_restore_road),
        ("MainWindow.HideToTrayAndShow", case_hide_and_show),
        ("CloseQuestion.Idle", close_case(False)),
        ("CloseQuestion.DuringCheck", close_case(True)),
        ("TrayMenuExit.BeforeAnyCheck", tray_exit_case(False)),
        ("TrayMenuExit.AfterCheckEndsEngineHost", tray_exit_case(True))]]
    return cases


def run_lane(a):
    """One lane: its own session, its cases one after another; results as JSON."""
    chosen = a.cases.split(",")
    cases = [c for c in all_cases() if c[0] in chosen]

    def watchdog(*_):
        raise Watchdog(f"the case took longer than {CASE_SECONDS} s")
    signal.signal(signal.SIGALRM, watchdog)
    r = Run(a, a.lane)
    results = []
    try:
        try:
            r.prepare()
            broken = None
        except Exception:  # noqa: BLE001 - without the session no case can start
            broken = "set-up: " + traceback.format_exc()
        for name, fn, version in cases:
            print(f"[ RUN      ] VexloEndToEnd.{name}", flush=True)
            start = time.monotonic()
            message = skipped = None
            if broken:
                message = broken
            else:
                signal.alarm(CASE_SECONDS)
                try:
                    r.serve(version)
                    fn(r)
                except Skipped as e:
                    skipped = str(e)
                except (Failure, Watchdog) as e:
                    message = str(e)
                except Exception:  # noqa: BLE001
                    message = traceback.format_exc()
                finally:
                    signal.alarm(0)
                if message:
                    try:
                        r.desktop.screenshot(r.artefacts / f"failed-{name}.png")
                    except Exception:  # noqa: BLE001 - the failure itself is what counts
                        pass
                try:
                    r.end_session()
                except Exception as e:  # noqa: BLE001
                    message = message or f"ending the program failed: {e}"
            elapsed = time.monotonic() - start
            ms = int(elapsed * 1000)
            if message:
                print(f"{message}\n[  FAILED  ] VexloEndToEnd.{name} ({ms} ms)", flush=True)
            elif skipped:
                print(f"{skipped}\n[  SKIPPED ] VexloEndToEnd.{name} ({ms} ms)", flush=True)
            else:
                print(f"[       OK ] VexloEndToEnd.{name} ({ms} ms)", flush=True)
            results.append((name, elapsed, message, skipped))
    finally:
        r.serve(OWN_VERSION)
        r.cleanup()
    pathlib.Path(a.lane_results).write_text(json.dumps(results))
    return 0


# Rough seconds per case, to spread the lanes evenly (longest first).
SLOW_CASES = {"Restart.InstallAfterDownloadAndCountdown": 60, "Download.BusyGuardThenCloseDuringDownload": 40,
              "Restart.SystemRestoreFromChosenImage": 30, "Restart.SystemBackupConfirm": 25,
              "CloseQuestion.DuringCheck": 20, "Navigation.BackupWizardAndSilentBusyGuard": 20,
              "TrayMenuExit.AfterCheckEndsEngineHost": 20, "MainWindow.HideToTrayAndShow": 15}


def spread(names, lanes):
    loads = [[0, []] for _ in range(lanes)]
    for name in sorted(names, key=lambda n: -SLOW_CASES.get(n, 8)):
        lane = min(loads, key=lambda l: l[0])
        lane[0] += SLOW_CASES.get(name, 8)
        lane[1].append(name)
    return [names for _, names in loads if names]


def run_lanes(a, root, groups, phase):
    """Every group in a lane process of its own, all at once; their output in order."""
    procs = []
    for n, names in enumerate(groups):
        out = root / f"{phase}-lane-{n}.out"
        results = root / f"{phase}-lane-{n}.json"
        results.unlink(missing_ok=True)
        cmd = [sys.executable, __file__, "--root", str(root), "--exe", a.exe, "--probe", a.probe,
               "--boot-dir", a.boot_dir, "--port", str(a.port), "--results", a.results, "--artefacts", a.artefacts,
               "--lane", str(root / f"lane-{n}"), "--site", str(root / "catalogue"), "--cases", ",".join(names),
               "--lane-results", str(results)]
        procs.append((subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=open(out, "w"),
                                       stderr=subprocess.STDOUT), out, results, names))
    gathered = []
    for proc, out, results, names in procs:
        proc.wait()
        print(out.read_text(), end="", flush=True)
        if results.exists():
            gathered += [tuple(x) for x in json.loads(results.read_text())]
        else:
            gathered += [(n, 0.0, f"the lane running it ended with {proc.returncode} before reporting", None)
                         for n in names]
    return gathered


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True, help="the run's own folder: lanes with prefix, display, drives")
    ap.add_argument("--exe", required=True)
    ap.add_argument("--probe", required=True)
    ap.add_argument("--boot-dir", required=True, help="the boot files the program carries")
    ap.add_argument("--port", type=int, required=True)
    ap.add_argument("--results", required=True)
    ap.add_argument("--artefacts", required=True)
    ap.add_argument("--lanes", type=int, default=3, help="sessions running at once")
    ap.add_argument("--filter", default="", help="run only cases whose name contains this")
    # A lane's own arguments, given by the driver itself.
    ap.add_argument("--lane", help=argparse.SUPPRESS)
    ap.add_argument("--site", help=argparse.SUPPRESS)
    ap.add_argument("--cases", help=argparse.SUPPRESS)
    ap.add_argument("--lane-results", help=argparse.SUPPRESS)
    a = ap.parse_args()
    if a.lane:
        return run_lane(a)

    root = pathlib.Path(a.root).resolve()
    root.mkdir(parents=True, exist_ok=True)
    if (root / "wine").exists():
        # The one session of earlier runs, before lanes: its server and 1.3 GB.
        subprocess.run(["bash", str(WINE_ENV), "stop", str(root)], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        for old in ("wine", "run"):
            shutil.rmtree(root / old, ignore_errors=True)
    shutil.rmtree(a.artefacts, ignore_errors=True)
    pathlib.Path(a.artefacts).mkdir(parents=True)
    cases = [c for c in all_cases() if a.filter in c[0]]
    print(f"[==========] Running {len(cases)} tests.", flush=True)
    catalogue = Catalogue(root / "catalogue", a.port)
    results = []
    try:
        catalogue.start()
        # Another server version changes the one catalogue every lane reads.
        alone = [n for n, _, v in cases if v != OWN_VERSION]
        if alone:
            alone += [n for n, _, v in cases if n.startswith("UpgradeQuestion.") and v == OWN_VERSION]
            results += run_lanes(a, root, [alone], "alone")
            write_site(root / "catalogue", a.port, OWN_VERSION)
        rest = [n for n, _, _ in cases if n not in alone]
        results += run_lanes(a, root, spread(rest, max(1, a.lanes)), "lanes")
    except Exception:  # noqa: BLE001 - without the catalogue no case can run
        results = [(n, 0.0, "set-up: " + traceback.format_exc(), None) for n, _, _ in cases]
    finally:
        catalogue.stop()
    order = {n: i for i, (n, _, _) in enumerate(cases)}
    results.sort(key=lambda x: order.get(x[0], 0))
    failed = [n for n, _, m, _ in results if m]
    print(f"[==========] {len(results)} tests ran. Screenshots: {a.artefacts}")
    print(f"[  PASSED  ] {sum(1 for _, _, m, s in results if not m and not s)} tests.")
    for n in failed:
        print(f"[  FAILED  ] VexloEndToEnd.{n}")
    write_report(a.results, results)
    return 1 if failed else 0


def write_report(path, results):
    suite = ET.Element("testsuite", name="VexloEndToEnd", tests=str(len(results)),
                       failures=str(sum(1 for r in results if r[2])),
                       skipped=str(sum(1 for r in results if r[3])))
    for name, elapsed, message, skipped in results:
        case = ET.SubElement(suite, "testcase", name=name, classname="VexloEndToEnd", time=f"{elapsed:.3f}")
        if message:
            ET.SubElement(case, "failure", message=message.splitlines()[0]).text = message
        elif skipped:
            case.set("result", "skipped")
            ET.SubElement(case, "skipped", message=skipped)
    root = ET.Element("testsuites")
    root.append(suite)
    pathlib.Path(path).parent.mkdir(parents=True, exist_ok=True)
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    sys.exit(main())
