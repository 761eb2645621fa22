#!/usr/bin/env python3
"""Real-window checks of the kumiro program under Xvfb, driven with xdotool.

Usage: window_tests.py BUILD_DIR INSTALLED_ASSETS_DIR [CASE...]
       window_tests.py --list      (the case names, one a line)

Each case starts build/kumiro on a private X display with a private XDG_DATA_HOME, drives it
like a person would (pointer, keys, the pop-up menu) and checks what a person would see:
window geometry, the saved settings.txt, and screenshots (kept in BUILD_DIR/window-shots so
they can be looked at). Everything waits by polling with a deadline, never by a blind sleep
that a slow machine could outrun.
"""
import ctypes
import errno
import ctypes.util
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
PROGRAM = os.path.join(BUILD, "kumiro")
SHOTS = os.path.join(BUILD, "window-shots")
# Where an installed program finds its art: a missing-art check cannot run when it exists.
INSTALLED_ASSETS = sys.argv[2] if len(sys.argv) > 2 else ""
NO_ART = "Can't find the art. Run scripts/build_app.sh (it builds into build/) first.\n"
SCENE_KEYS = ["street", "reef", "pop", "fractals"]
SCREEN = (1280, 800)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, probe, timeout=8.0, every=0.05):
    """Polls `probe` until it returns something truthy; fails with `what` after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(every)


# ---------------------------------------------------------------- the X server


class Xvfb:
    def __enter__(self):
        size = f"{SCREEN[0]}x{SCREEN[1]}x24"
        os.makedirs(SHOTS, exist_ok=True)
        self.log = open(os.path.join(SHOTS, f"xvfb-{os.getpid()}.log"), "w")
        # The server picks a free display itself and writes its number once it takes
        # clients, so several suites can start side by side without racing for a number.
        ready, told = os.pipe()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(told), "-screen", "0", size, "-nolisten", "tcp"],
                stdout=self.log, stderr=subprocess.STDOUT, pass_fds=(told,))
            os.close(told)
            told = None
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or self.proc.poll() is not None:
                    self.proc.kill()
                    raise Failure("Xvfb did not start (see its log in window-shots)")
                chunk = os.read(ready, 16)
                if not chunk:
                    self.proc.kill()
                    raise Failure("Xvfb ended before naming its display")
                number += chunk
        finally:
            os.close(ready)
            if told is not None:
                os.close(told)
        self.number = int(number)
        self.display = f":{self.number}"
        return self

    def map_characters(self, text):
        """Gives every character of `text` the keyboard map lacks a spare key of its own, for
        good. xdotool would otherwise map a spare key for a moment to type it and take the
        mapping back at once; on a busy machine that can happen before the program reads the
        key, and the character never arrives. Keys mapped here stay while any client is
        connected (the server resets its map when the last one leaves), so this is called
        with the program running. (The call xmodmap makes, through libX11 itself.)"""
        def keysym(c):
            # Latin-1 characters are their own keysyms; the rest are Unicode keysyms.
            return ord(c) if ord(c) < 0x100 else 0x1000000 | ord(c)
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        # A loaded server now and then refuses a new client (see Kumiro.find_window).
        display = None
        for _ in range(3):
            display = x11.XOpenDisplay(self.display.encode())
            if display:
                break
            time.sleep(0.5)
        if not display:
            raise Failure(f"can't open {self.display} to map keys")
        try:
            low, high = ctypes.c_int(), ctypes.c_int()
            x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
            count = high.value - low.value + 1
            per = ctypes.c_int()
            table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
            rows = [[table[i * per.value + j] for j in range(per.value)] for i in range(count)]
            x11.XFree(table)
            present = {sym for row in rows for sym in row}
            wanted = [c for c in dict.fromkeys(text) if keysym(c) not in present]
            spare = [low.value + i for i, row in enumerate(rows) if not any(row)]
            if len(spare) < len(wanted):
                raise Failure(f"the keyboard map has {len(spare)} spare keys, {len(wanted)} needed")
            for c, code in zip(wanted, reversed(spare)):
                keys = (ctypes.c_ulong * per.value)(*([keysym(c)] * 2 + [0] * (per.value - 2)))
                x11.XChangeKeyboardMapping(display, code, per.value, keys, 1)
            x11.XSync(display, 0)
        finally:
            x11.XCloseDisplay(display)

    def __exit__(self, *exc):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()


# ---------------------------------------------------------------- the program


# Runs the rest of the command line with the folder given first bound over /tmp, in a mount
# namespace of its own. The X server's socket folder is bound into it, so clients reach the
# server as they would otherwise.
PRIVATE_TMP = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
               'mkdir -p "$0/.X11-unix" && mount --bind /tmp/.X11-unix "$0/.X11-unix" && '
               'mount --rbind "$0" /tmp && exec "$@"']


def private_tmp(x):
    """Whether a program can be given a /tmp of its own here (root, or user namespaces)."""
    if not hasattr(x, "private_tmp"):
        folder = tempfile.mkdtemp(prefix="kumiro-tmp-probe-")
        x.private_tmp = False
        try:
            # A few tries: a loaded server now and then refuses a new client.
            for _ in range(3):
                out = subprocess.run([*PRIVATE_TMP, folder, "xdpyinfo", "-display", x.display],
                                     capture_output=True, timeout=20)
                if out.returncode == 0:
                    x.private_tmp = True
                    break
                time.sleep(0.5)
        except (OSError, subprocess.TimeoutExpired):
            pass
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return x.private_tmp


class Kumiro:
    """One run of the program with its own preferences folder."""

    def __init__(self, x, name, settings=None, program=PROGRAM, start=True):
        self.x = x
        self.name = name
        # With a /tmp of its own, the run's home lies outside /tmp, or the program would not
        # see it.
        homes = None
        if private_tmp(x):
            homes = os.path.join(BUILD, "window-homes")
            os.makedirs(homes, exist_ok=True)
        self.home = tempfile.mkdtemp(prefix="kumiro-window-", dir=homes)
        self.prefs = os.path.join(self.home, "data", "quillworth", "Wendmere")
        os.makedirs(self.prefs)
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        if settings is not None:
            mode = "wb" if isinstance(settings, bytes) else "w"
            with open(os.path.join(self.prefs, "settings.txt"), mode) as f:
                f.write(settings)
        self.env = dict(os.environ, DISPLAY=x.display, XDG_DATA_HOME=os.path.join(self.home, "data"),
                        XDG_RUNTIME_DIR=runtime, TMPDIR=self.home, HOME=self.home)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.program = program
        self.launcher = []  # e.g. a session bus around the program
        # A /tmp of the run's own where the machine allows one: what the program leaves there
        # can be seen (and nothing of a killed run stays on the machine).
        # (Not for a program that lies in /tmp itself: it would not be found.)
        own = homes and not program.startswith(tempfile.gettempdir() + os.sep)
        self.tmp = os.path.join(self.home, "tmp") if own else None
        if self.tmp:
            os.makedirs(self.tmp)
        self.mounts = []  # file systems mounted in the home, unmounted on close
        self.proc = None
        self.window = None
        self.err_path = os.path.join(self.home, "stderr.txt")
        if start:
            self.start()

    def start(self):
        self.err = open(self.err_path, "w")
        own_tmp = [*PRIVATE_TMP, self.tmp] if self.tmp else []
        self.proc = subprocess.Popen([*own_tmp, *self.launcher, self.program], env=self.env,
                                     stdout=subprocess.PIPE, stderr=self.err, text=True)

    def stderr(self):
        with open(self.err_path) as f:
            return f.read()

    def run(self, *args, check_ok=True):
        out = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=20)
        if check_ok and out.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {out.stderr.strip()}")
        return out.stdout

    def xdo(self, *args):
        return self.run("xdotool", *[str(a) for a in args])

    def find_window(self):
        # A loaded Xvfb now and then refuses a new client; that is the server, not us, so the
        # program is started again, a few times at most.
        for attempt in range(3):
            try:
                return self.wait_for_window()
            except Failure:
                if attempt == 2 or "SDL_Init: No available video device" not in self.stderr():
                    raise
                print(f"note: {self.name}: the X server refused a client; starting again")
                self.err.close()
                time.sleep(0.5)
                self.start()

    def wait_for_window(self):
        def probe():
            if self.proc.poll() is not None:
                raise Failure(f"kumiro exited early ({self.proc.returncode}): {self.stderr()}")
            out = self.run("xdotool", "search", "--onlyvisible", "--name", "^Kumiro$",
                           check_ok=False)
            ids = out.split()
            return ids[0] if ids else None
        self.window = wait_until("the Kumiro window", probe)
        return self.window

    def geometry(self):
        """(x, y, width, height) of the window, as the X server reports it."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split())
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def wait_geometry(self, what, want):
        try:
            wait_until(what, lambda: self.matches(self.geometry(), want))
        except Failure:
            raise Failure(f"{what}: want {want}, have {self.geometry()}")

    @staticmethod
    def matches(geometry, want):
        return all(w is None or g == w for g, w in zip(geometry, want))

    def settings(self):
        try:
            with open(os.path.join(self.prefs, "settings.txt")) as f:
                text = f.read()
        except OSError:
            return {}
        return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)

    def wait_setting(self, key, value, timeout=8.0):
        wait_until(f"settings.txt {key}={value} (have {self.settings()})",
                   lambda: self.settings().get(key) == value, timeout)

    def running(self):
        """Waits until the frame loop handles input: a key's effect shows in settings.txt."""
        people = self.settings().get("people", "2")
        self.key("bracketright" if people != "5" else "bracketleft")
        wait_until("the frame loop to handle a key",
                   lambda: self.settings().get("people") not in (None, people))

    def focus(self):
        x, y, w, h = self.geometry()
        self.xdo("mousemove", x + w // 2, y + h // 2)
        self.xdo("windowfocus", "--sync", self.window)

    def key(self, *keys):
        self.focus()
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)

    def type_text(self, text):
        """Types `text` as text, the way an accent or a kana arrives from a layout or an input
        method, each character from a key the keyboard map holds for good."""
        self.x.map_characters(text)
        self.focus()
        self.xdo("type", "--delay", "60", text)

    def shot(self, label):
        os.makedirs(SHOTS, exist_ok=True)
        path = os.path.join(SHOTS, f"{self.name}-{label}.png")
        self.run("import", "-window", "root", path)
        return path

    def stop(self, sig=signal.SIGTERM, timeout=10):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure("kumiro did not stop")

    def tray_folders(self):
        """The status-bar icon's folders in the run's own /tmp: name -> the files in it."""
        return {name: sorted(os.listdir(os.path.join(self.tmp, name)))
                for name in os.listdir(self.tmp) if name.startswith("SDL-tray-")}

    def close(self):
        # Ended the way a desktop ends it, so it tidies up after itself; killed only if it
        # does not stop.
        if self.proc is not None and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc is not None:
            self.err.close()
        for mount in self.mounts:
            subprocess.run(["umount", "-l", mount], capture_output=True)
        shutil.rmtree(self.home, ignore_errors=True)


def top_windows(k):
    """Mapped top-level windows: id -> (x, y, w, h)."""
    out = k.run("xwininfo", "-root", "-children")
    found = {}
    for line in out.splitlines():
        line = line.strip()
        if not line.startswith("0x"):
            continue
        wid = line.split()[0]
        info = k.run("xwininfo", "-id", wid, check_ok=False)
        if "IsViewable" not in info:
            continue
        fields = {}
        for row in info.splitlines():
            row = row.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if row.startswith(key + ":"):
                    fields[key] = int(row.split(":")[1])
        found[int(wid, 16)] = (fields["Absolute upper-left X"], fields["Absolute upper-left Y"],
                               fields["Width"], fields["Height"])
    return found


def region_mean(path, x, y, w, h):
    """Mean brightness (0..1) of a rectangle of a screenshot."""
    out = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                          "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                         capture_output=True, text=True, check=True)
    return float(out.stdout)


def same_picture(a, b, x, y, w, h):
    out = subprocess.run(["compare", "-metric", "AE",
                          "(", a, "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")",
                          "(", b, "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")", "null:"],
                         capture_output=True, text=True)
    return out.stderr.strip().split()[0] == "0"


def row_height():
    """A menu row in font pixels: the font's height and room around it."""
    with open(os.path.join(BUILD, "assets", "sprites", "font.json")) as f:
        return max(int(json.load(f)["height"]), 7) + 5


FRACTALS = "scene=fractals\nscale=2\nx=100\ny=80\n"
FRACTALS_SIZE = (256, 192)


def scaled(scale):
    return (round(FRACTALS_SIZE[0] * scale), round(FRACTALS_SIZE[1] * scale))


# ---------------------------------------------------------------- the cases


def case_saved_position_and_scale(x):
    k = Kumiro(x, "position", FRACTALS)
    try:
        k.find_window()
        k.wait_geometry("the saved position and scale", (100, 80, *scaled(2)))
        k.shot("start")
        # On every workspace, out of the task bar and the pager.
        props = k.run("xprop", "-id", k.window, "_NET_WM_STATE", "_NET_WM_DESKTOP", "WM_NAME")
        for state in ("_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
                      "_NET_WM_STATE_SKIP_PAGER"):
            check(props.count(state) == 1, f"{state} once: {props}")
        check("_NET_WM_DESKTOP(CARDINAL) = 4294967295" in props, f"all desktops: {props}")
        check('"Kumiro"' in props, f"title: {props}")
        check(k.stop() == 0, "SIGTERM should end with status 0")
    finally:
        k.close()


def case_drag_moves_window(x):
    k = Kumiro(x, "drag", FRACTALS)
    try:
        k.find_window()
        k.wait_geometry("start", (100, 80, None, None))
        k.key("space")  # paused: see still_press_is_hold
        k.running()
        # Empty sky: press and at once move away (the press and the first motion reach the
        # program together, however busy the machine is), go on at a hand's pace, release.
        # The spot that was pressed stays under the pointer: the window moves by (60, 40).
        k.xdo("mousemove", 200, 200, "mousedown", 1, "mousemove", 210, 205, "sleep", 0.04,
              "mousemove", 230, 215, "sleep", 0.04, "mousemove", 260, 240, "sleep", 0.04,
              "mouseup", 1)

        def moved():
            gx, gy, _, _ = k.geometry()
            return (gx, gy) == (160, 120) and k.settings().get("x") == str(gx) \
                and k.settings().get("y") == str(gy)
        wait_until(f"the window to follow the drag and save its place ({k.geometry()}, "
                   f"{k.settings()})", moved)
        k.shot("moved")
    finally:
        k.close()


def case_still_press_is_hold(x):
    k = Kumiro(x, "hold", FRACTALS)
    try:
        k.find_window()
        k.wait_geometry("start", (100, 80, None, None))
        # Paused, the program draws nothing and answers at once even on a machine too busy to
        # paint fractals on time: what is checked is the gesture, not the painting.
        k.key("space")
        k.running()
        k.xdo("mousemove", 200, 200, "mousedown", 1)
        time.sleep(1.0)  # held still well past the hold delay: the press becomes a hold
        k.xdo("mousemove", 240, 240, "mousemove", 260, 250, "mouseup", 1)
        # Events are handled in order: once a later key has taken effect, so has the drag.
        k.key("bracketright")
        k.wait_setting("people", "4")
        check(k.matches(k.geometry(), (100, 80, None, None)),
              f"a hold must not move the window: {k.geometry()}")
    finally:
        k.close()


def case_scene_keys(x):
    k = Kumiro(x, "scenes", FRACTALS)
    try:
        k.find_window()
        current = "fractals"
        for digit, key in enumerate(SCENE_KEYS, start=1):
            before = len(k.stderr())
            k.key(f"shift+{digit}")
            failed = f"can't open {key}"

            def settled():
                if failed in k.stderr()[before:]:
                    return "failed"
                return "opened" if k.settings().get("scene") == key else None
            # Switching to the scene already shown is still a switch (and a save).
            outcome = wait_until(f"Shift+{digit} to open or refuse {key}", settled)
            if outcome == "opened":
                current = key
            check(k.settings().get("scene") == current, f"after Shift+{digit}: {k.settings()}")
        # Tab walks on to the next scene that opens; the settings follow.
        before = len(k.stderr())
        k.key("Tab")
        wanted = SCENE_KEYS[(SCENE_KEYS.index(current) + 1) % 4]
        wait_until("Tab", lambda: f"can't open {wanted}" in k.stderr()[before:]
                   or k.settings().get("scene") == wanted)
        k.shot("after-tab")
        check(k.stop() == 0, "exit status")
    finally:
        k.close()


def case_size_keys(x):
    k = Kumiro(x, "sizes", FRACTALS)
    try:
        k.find_window()
        # A display of scale 1 offers 1x, 2x and 3x.
        k.key("minus")
        k.wait_geometry("smaller", (None, None, *scaled(1)))
        k.wait_setting("scale", "1")
        k.key("minus")  # already the smallest: nothing happens
        k.key("equal")
        k.wait_geometry("bigger again", (None, None, *scaled(2)))
        k.key("equal")
        k.wait_geometry("biggest", (None, None, *scaled(3)))
        k.wait_setting("scale", "3")
        k.key("equal")  # already the largest
        k.key("bracketright")  # a barrier: once it is saved, the key before it was handled
        k.wait_setting("people", "3")
        check(k.matches(k.geometry(), (None, None, *scaled(3))), "stays at 3x")
        k.shot("3x")
    finally:
        k.close()


# Each scene's size in scene pixels; the window is that times the scale.
SCENE_SIZES = {"street": (320, 200), "reef": (320, 240), "pop": (192, 288),
               "fractals": FRACTALS_SIZE}


def on_screen(corner, size):
    """Where a window of `size` goes when the user put it at `corner`: there, or moved just
    far enough to stand wholly on the screen (its top-left corner on it when it is larger)."""
    return tuple(max(min(c, room - s), 0) for c, s, room in zip(corner, size, SCREEN))


def case_place_kept_across_sizes(x):
    """The window dragged near the bottom right stays wholly on the screen at every size and
    in every scene, and comes back to that corner whenever it fits there again."""
    k = Kumiro(x, "place", "scene=fractals\nscale=1\nx=100\ny=80\n")
    try:
        k.find_window()
        k.wait_geometry("start", (100, 80, *scaled(1)))
        # Dragged by the sky while paused (see still_press_is_hold): the spot pressed stays
        # under the pointer, so the window's corner ends at (1000, 600).
        k.key("space")
        k.running()
        corner = (1000, 600)
        k.xdo("mousemove", 150, 130, "mousedown", 1, "mousemove", 160, 140, "sleep", 0.04,
              "mousemove", 600, 400, "sleep", 0.04, "mousemove", 1050, 650, "sleep", 0.04,
              "mouseup", 1)
        k.wait_geometry("dragged near the bottom right", (*corner, *scaled(1)))
        k.wait_setting("x", str(corner[0]))
        k.key("space")  # drawing again, for the pictures
        steps = [
            ("equal", "fractals", 2), ("equal", "fractals", 3), ("minus", "fractals", 2),
            ("minus", "fractals", 1), ("shift+1", "street", 1), ("equal", "street", 2),
            ("equal", "street", 3), ("shift+3", "pop", 3), ("minus", "pop", 2),
            ("shift+2", "reef", 2), ("shift+4", "fractals", 2), ("minus", "fractals", 1),
        ]
        for key, scene, scale in steps:
            k.key(key)
            width, height = SCENE_SIZES[scene]
            size = (width * scale, height * scale)
            want = on_screen(corner, size)
            k.wait_geometry(f"{key} to {scene} at {scale}x", (*want, *size))
            k.wait_setting("scale", str(scale))
            k.wait_setting("scene", scene)
            k.wait_setting("x", str(want[0]))
            k.wait_setting("y", str(want[1]))
            gx, gy, gw, gh = k.geometry()
            check(gx >= 0 and gy >= 0 and (gx + gw <= SCREEN[0] or gx == 0)
                  and (gy + gh <= SCREEN[1] or gy == 0), f"on the screen: {k.geometry()}")
            k.shot(f"{scene}-{scale}x")
        check(k.geometry()[:2] == corner, f"back where it was put: {k.geometry()}")
    finally:
        k.close()


def popups(k, known):
    """The mapped windows that were not there before the menu opened."""
    return {w: at for w, at in top_windows(k).items() if w not in known}


def wait_drawn(k, label, at):
    """Waits until a menu window's face is drawn (light paper), then keeps a screenshot."""
    x, y, w, h = at

    def light():
        path = k.shot(label)
        return region_mean(path, x + 4, y + 4, w - 8, h - 8) > 0.6
    wait_until(f"the menu at {at} to be drawn", light)


def open_menu(k, at):
    known = set(top_windows(k))
    k.xdo("mousemove", *at, "click", 3)
    fresh = wait_until("the pop-up menu", lambda: popups(k, known))
    popup, where = next(iter(fresh.items()))
    return known, popup, where


def case_menu_at_pointer(x):
    k = Kumiro(x, "menu", FRACTALS)
    try:
        k.find_window()
        wx, wy, _, _ = k.geometry()
        at = (wx + 120, wy + 90)
        known, popup, where = open_menu(k, at)
        check(abs(where[0] - at[0]) <= 2 and abs(where[1] - at[1]) <= 2,
              f"the menu opens at the pointer {at}, not at {where[:2]}")
        wait_drawn(k, "open", where)
        # Keyboard: Size (the second row), its first step 1x.
        k.xdo("key", "Down", "Down", "Right")
        submenu = wait_until("the Size submenu", lambda: [
            at for w, at in popups(k, known).items() if w != popup])
        check(submenu[0][0] >= where[0] + where[2] - 8, "the submenu opens beside the menu")
        wait_drawn(k, "size-submenu", submenu[0])
        k.xdo("key", "Return")
        k.wait_geometry("1x from the menu", (None, None, *scaled(1)))
        k.wait_setting("scale", "1")
        wait_until("the menu to close", lambda: not popups(k, known))

        # A time of day: the last entry of the third submenu.
        wx, wy, ww, wh = k.geometry()
        known, popup, where = open_menu(k, (wx + 60, wy + 40))
        wait_drawn(k, "time-menu", where)
        k.xdo("key", "Down", "Down", "Down", "Right")
        wait_until("the Time of Day submenu", lambda: len(popups(k, known)) >= 2)
        k.xdo("key", "Up", "Return")
        k.wait_setting("time", "night")

        # A scene: Scene is the first submenu; the fourth entry is Fractals, the first the
        # street. Choosing the scene shown keeps it and saves it again.
        wait_until("the menu to close", lambda: not popups(k, known))
        known, popup, where = open_menu(k, (wx + 60, wy + 40))
        wait_drawn(k, "scene-menu", where)
        k.xdo("key", "Down", "Right")
        wait_until("the Scene submenu", lambda: len(popups(k, known)) >= 2)
        k.xdo("key", "Down", "Down", "Down", "Return")
        k.wait_setting("scene", "fractals")

        # The mouse: hovering the first row opens the Scene submenu beside it. At scale 1 the
        # menu is drawn one screen pixel per font pixel.
        wait_until("the menu to close", lambda: not popups(k, known))
        known, popup, (px, py, pw, ph) = open_menu(k, (wx + 60, wy + 40))
        k.xdo("mousemove", px + 20, py + 2 + row_height() // 2)
        submenu = wait_until("the Scene submenu on hover", lambda: [
            at for w, at in popups(k, known).items() if w != popup])
        wait_drawn(k, "scene-submenu", submenu[0])
        # A click outside the menu closes it and does nothing else.
        k.xdo("mousemove", wx + ww - 10, wy + wh - 10, "click", 1)
        wait_until("the menu to close", lambda: not popups(k, known))
        check(k.matches(k.geometry(), (wx, wy, ww, wh)), "the closing click moves nothing")

        # Quit, the last row, by mouse.
        known, popup, (px, py, pw, ph) = open_menu(k, (wx + 30, wy + 30))
        wait_drawn(k, "before-quit", (px, py, pw, ph))
        k.xdo("mousemove", px + pw // 2, py + ph - 3 - row_height() // 2, "click", 1)
        wait_until("Quit", lambda: k.proc.poll() is not None)
        check(k.proc.returncode == 0, f"Quit ends with status 0, not {k.proc.returncode}")
        check(k.settings().get("time") == "night" and k.settings().get("scale") == "1",
              f"settings kept at exit: {k.settings()}")
    finally:
        k.close()


def pixels(path, x, y, w, h):
    raw = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                          "rgb:-"], capture_output=True, check=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def case_status_band(x):
    k = Kumiro(x, "status", FRACTALS)
    try:
        k.find_window()
        wx, wy, ww, wh = k.geometry()
        k.key("s")
        # At scale 2 the band is (10 × 1 + 4) × 1 = 14 pixels high: white text on the scene
        # darkened to 115/255, against the undimmed rows beneath it.

        def band():
            path = k.shot("status")
            top = pixels(path, wx + 12, wy, ww - 24, 14)
            below = pixels(path, wx + 12, wy + 14, ww - 24, 14)
            text = [p for p in top if min(p) >= 250]
            shade = [sum(p) for p in top if min(p) < 250]
            dim = sum(shade) / max(len(shade), 1)
            return len(text) >= 30 and dim <= 0.6 * sum(map(sum, below)) / len(below) + 6
        wait_until("white text on a dark band across the top", band)
        k.key("s")
        wait_until("the band to go", lambda: not band())
    finally:
        k.close()


def wait_picture(k, label):
    """Waits until the program's window shows a picture (its first frame can take a while on
    a loaded machine) and returns that screenshot."""
    wx, wy, ww, wh = k.geometry()
    shots = []

    def drawn():
        shots.append(k.shot(label))
        return region_mean(shots[-1], wx, wy, ww, wh) > 0.02
    wait_until("the window's first picture", drawn)
    return shots[-1]


def pause_mark_spots(geometry, n):
    """Inside each bar of the pause mark, and inside the gap between them, a scene pixel in
    from every edge: (left bar, right bar, gap) as (x, y, w, h) on the screen."""
    wx, wy, ww, wh = geometry
    side = PAUSE_BADGE * n
    left, top = wx + (ww - side) // 2, wy + (wh - side) // 2
    bar_left = left + (side - (2 * PAUSE_BAR_W + PAUSE_GAP) * n) // 2
    bar_top = top + (side - PAUSE_BAR_H * n) // 2
    inner_w, inner_h = (PAUSE_BAR_W - 2) * n, (PAUSE_BAR_H - 2) * n
    return ((bar_left + n, bar_top + n, inner_w, inner_h),
            (bar_left + (PAUSE_BAR_W + PAUSE_GAP + 1) * n, bar_top + n, inner_w, inner_h),
            (bar_left + (PAUSE_BAR_W + 1) * n, bar_top + n, (PAUSE_GAP - 2) * n, inner_h))


def shows_pause_mark(path, geometry, n):
    left_bar, right_bar, gap = pause_mark_spots(geometry, n)
    bars = pixels(path, *left_bar) + pixels(path, *right_bar)
    between = pixels(path, *gap)
    return (all(min(p) >= 200 for p in bars) and
            sum(map(sum, between)) / len(between) < 0.8 * sum(map(sum, bars)) / len(bars))


def case_space_pauses(x):
    k = Kumiro(x, "pause", FRACTALS)
    try:
        k.find_window()
        wx, wy, ww, wh = k.geometry()
        wait_picture(k, "running")
        k.focus()
        k.key("space")
        # The paused picture is drawn once, with its sign; from then on nothing changes.
        wait_until("the paused picture", lambda: shows_pause_mark(k.shot("paused-1"), (wx, wy, ww, wh), 2))
        first = k.shot("paused-1")
        time.sleep(1.0)
        second = k.shot("paused-2")
        check(same_picture(first, second, wx, wy, ww, wh), "a paused scene does not change")
        k.key("space")
        wait_until("the scene to move again",
                   lambda: not same_picture(second, k.shot("running"), wx, wy, ww, wh))
    finally:
        k.close()


# The pause mark, in scene pixels: an 18-pixel badge in the middle of the window holding two
# bars 4 wide and 10 high, 4 apart.
PAUSE_BADGE, PAUSE_BAR_W, PAUSE_BAR_H, PAUSE_GAP = 18, 4, 10, 4


def case_pause_sign(x):
    """Space shows that the scene is paused: the picture dimmed, a pause mark in the middle,
    and then nothing drawn until it is resumed. At window scales 1, 2 and 3."""
    for n in (1, 2, 3):
        k = Kumiro(x, f"pause-sign-{n}", f"scene=fractals\nscale={n}\nx=40\ny=40\n")
        try:
            k.find_window()
            geometry = k.geometry()
            wx, wy, ww, wh = geometry
            check((ww, wh) == scaled(n), f"a scale-{n} window is {scaled(n)}, not {(ww, wh)}")
            # A band along the top, well away from the mark, tells how bright the picture is.
            band = (wx + 12 * n, wy + 12 * n, ww - 24 * n, 30 * n)
            wait_picture(k, "first")
            # The reference is taken just before the pause: the fractal keeps changing, most
            # of all while its first picture dissolves in.
            running = k.shot("running")
            k.key("space")
            wait_until(f"the pause mark at scale {n}",
                       lambda: shows_pause_mark(k.shot("paused-1"), geometry, n))
            first = k.shot("paused-1")
            check(region_mean(first, *band) < 0.8 * region_mean(running, *band),
                  f"the paused picture is dimmed at scale {n} "
                  f"({region_mean(first, *band):.3f} against {region_mean(running, *band):.3f})")
            # The pointer moving over the paused scene draws nothing either.
            k.xdo("mousemove", wx + ww // 3, wy + wh // 3)
            time.sleep(1.0)
            second = k.shot("paused-2")
            check(same_picture(first, second, wx, wy, ww, wh),
                  f"nothing is drawn while paused at scale {n}")
            k.key("space")
            wait_until(f"the scene to move again at scale {n}",
                       lambda: not same_picture(second, k.shot("resumed"), wx, wy, ww, wh))
        finally:
            k.close()


def case_cheat_sheet(x):
    k = Kumiro(x, "sheet", FRACTALS)
    try:
        k.find_window()
        sheet = os.path.join(k.home, "Fractals Cheat Sheet.txt")
        k.key("slash")

        def written():
            try:
                with open(sheet) as f:
                    return f.read()
            except OSError:
                return None
        text = wait_until("the cheat sheet file", written)
        check("KEYS\n----\n" in text and "MOUSE\n-----\n" in text,
              f"the sheet holds the shared key and mouse tables: {text[:80]!r}")
    finally:
        k.close()


def case_sigterm_saves(x):
    k = Kumiro(x, "sigterm", "scene=fractals\nscale=1.5\ntime=dusk\npeople=4\n")
    try:
        k.find_window()
        # 1.5 is no step on a display of scale 1: it snaps to the nearest, 1 (the first of
        # the two equally near), and saves that at once.
        k.wait_geometry("snapped scale", (None, None, *scaled(1)))
        check(k.stop() == 0, "SIGTERM ends with status 0")
        s = k.settings()
        check(s.get("scale") == "1" and s.get("time") == "dusk" and s.get("people") == "4" and
              s.get("scene") == "fractals" and "x" in s and "y" in s, f"saved settings: {s}")
    finally:
        k.close()


def case_garbage_settings(x):
    garbage = bytes(range(256)) * 4 + b"\nscale=banana\n==\nx=12\npeople=-3\nscene=fractals\n"
    k = Kumiro(x, "garbage", garbage)
    try:
        k.find_window()
        # Defaults where the lines were garbage: scale 2, no position (x without y).
        k.wait_geometry("default scale", (None, None, *scaled(2)))
        check(k.stop() == 0, "exit status")
        s = k.settings()
        check(s.get("scale") == "2" and s.get("people") == "2" and s.get("time") == "real",
              f"defaults kept: {s}")
    finally:
        k.close()


def case_missing_assets(x):
    folder = tempfile.mkdtemp(prefix="kumiro-noart-")
    try:
        lonely = os.path.join(folder, "kumiro")
        shutil.copy(PROGRAM, lonely)
        if INSTALLED_ASSETS and os.path.isdir(INSTALLED_ASSETS):
            return "skipped: the installed assets would be found"
        k = Kumiro(x, "noart", program=lonely)
        try:
            code = k.proc.wait(timeout=10)
            check(code == 1, f"exit status {code}")
            check(k.stderr() == NO_ART, f"message: {k.stderr()!r}")
        finally:
            k.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_fresh_start_street(x):
    """A new user: no settings at all. The street opens; Kumiro is petted, clicked and teased
    with the feather; the actions run; the cheat sheet is the street's."""
    k = Kumiro(x, "street", None)
    try:
        k.find_window()
        wx, wy, ww, wh = k.geometry()
        s = ww / 320
        check(abs(wh / s - 200) < 1, f"the street is 320 x 200 scene pixels: {k.geometry()}")
        k.key("p")  # the camera holds still, so she stays where she starts
        k.key("s")  # the status band, for the pictures
        k.shot("start")

        def at(px, py):
            return int(wx + px * s), int(wy + py * s)
        # She starts sitting on the railing at x 212, her feet on the wall top.
        cx, cy = at(214, 128)
        before = k.shot("before-click")
        k.xdo("mousemove", cx, cy, "click", 1)
        time.sleep(0.6)
        after = k.shot("after-click")
        check(not same_picture(before, after, cx - int(30 * s), cy - int(40 * s), int(60 * s),
                               int(50 * s)), "a click on her shows her answer")
        # A long hold on her is petting: hearts, purring, then she lies down.
        k.xdo("mousemove", cx, cy + 2, "mousedown", 1)
        for i in range(14):
            time.sleep(0.3)
            k.xdo("mousemove", cx + (i % 3) - 1, cy + 2)
        k.shot("petting")
        k.xdo("mouseup", 1)
        # Holding the sidewalk away from her dangles the feather.
        fx, fy = at(120, 150)
        k.xdo("mousemove", fx, fy, "mousedown", 1)
        time.sleep(0.6)
        for i in range(12):
            k.xdo("mousemove", fx + int(10 * s * ((i % 4) - 1.5)), fy + int(4 * s * (i % 2)))
            time.sleep(0.12)
        k.shot("feather")
        k.xdo("mouseup", 1)
        # The actions: Find the Cat, Someone Walks By, Send a Train, Gust of Wind.
        for key in ("2", "3", "4", "1"):
            k.key(key)
            time.sleep(0.4)
        time.sleep(2.0)
        k.shot("after-actions")
        check(k.proc.poll() is None, f"still running: {k.stderr()}")
        sheet = os.path.join(k.home, "Kumiro's Street Cheat Sheet.txt")
        k.key("slash")

        def written():
            try:
                with open(sheet) as f:
                    return f.read()
            except OSError:
                return None
        text = wait_until("the street's cheat sheet", written)
        check("KUMIRO CHEAT SHEET" in text and "PETTING (HOLD OR STROKE ON HER)" in text,
              f"the street's own sheet: {text[:80]!r}")
        check(k.stop() == 0, "exit status")
        check(k.settings().get("scene") == "street", f"saved: {k.settings()}")
        check("can't open" not in k.stderr(), f"stderr: {k.stderr()}")
    finally:
        k.close()


NOTE_INK = (255, 240, 226)  # the colour of a note's text


def note_ink(path, at, rows):
    """How many pixels of note text show in the top `rows` window pixels of the window `at`."""
    wx, wy, ww, _ = at
    return sum(1 for p in pixels(path, wx, wy, ww, rows) if p == NOTE_INK)


def case_welcome_on_first_start_only(x):
    """A first start (no settings file) greets the user with notes, one after another; the
    next start does not."""
    k = Kumiro(x, "welcome", None)
    try:
        k.find_window()
        # The first note comes by itself; it is looked at in the window's three sizes.
        for label, key, scale in (("2x", None, 2), ("1x", "minus", 1), ("3x", "equal", 3)):
            if key:
                k.key(key)
                if scale == 3:
                    k.key(key)
                k.wait_setting("scale", str(scale))
            at = k.geometry()
            rows = 30 * scale  # a note and the room it slides in
            wait_until(f"a welcome note at {label}",
                       lambda: note_ink(k.shot(f"{label}-note"), at, rows) >= 20, timeout=20)
        check("scale" in k.settings(), f"the first start leaves a settings file: {k.settings()}")
        check(k.stop() == 0, "exit status")

        # Started again with the same preferences: the loop runs, and in the time the first
        # note took to come and go, no note shows.
        k.err.close()
        k.start()
        k.find_window()
        k.running()
        at = k.geometry()
        rows = 30 * 3
        quiet_until = time.monotonic() + 8
        while time.monotonic() < quiet_until:
            path = k.shot("second-start")
            check(note_ink(path, at, rows) == 0, f"no welcome on a later start ({path})")
            time.sleep(0.5)
        check(k.proc.poll() is None, f"still running: {k.stderr()}")
    finally:
        k.close()


def case_damaged_friends_kept(x):
    """A saved circle with one unreadable friend: the readable one stays, and the file as it
    was is kept aside before anything overwrites it."""
    look = {"kind": "local", "resident": False, "outfit": None, "colors": [[200, 180, 160]] * 12,
            "likes": 0.5, "kid": False, "office": False}
    good = {"id": 1, "name": "Mei", "what": "a neighbour",
            "met": {"day": 20000, "weekday": 2, "hour": 18.5}, "closeness": 1.5,
            "facts": ["Loves a chat with the neighbours."], "look": look}
    # A look that repeats a key cannot be read, yet its friend stays and the look is written
    # back as it was stored.
    ren = dict(good, id=3, name="Ren")
    del ren["look"]
    odd_look = json.dumps(look)[:-1] + ', "kind": "salaryman"}'
    ren_text = json.dumps(ren)[:-1] + ', "look": ' + odd_look + "}"
    text = ('{"circle": {"friends": [' + json.dumps(good) + ', {"id": 2, "name": 42}, ' +
            ren_text + '], "next_id": 3}}')
    k = Kumiro(x, "damaged", "scene=street\n", start=False)
    try:
        saved = os.path.join(k.prefs, "friends_street.json")
        with open(saved, "w") as f:
            f.write(text)
        k.start()
        k.find_window()
        check(k.stop() == 0, "exit status")
        with open(saved + ".bad") as f:
            check(f.read() == text, "the damaged file is kept as it was")
        with open(saved) as f:
            written = f.read()
        after = json.loads(written)
        names = [friend["name"] for friend in after["circle"]["friends"]]
        check(names == ["Mei", "Ren"], f"the readable friends stay: {names}")
        check('"look":' + odd_look + "}" in written,
              f"the look that does not read is written back as stored: {written}")
    finally:
        k.close()


def case_album_close_cancels_let_go(x):
    """F while the album asks whether to let a friend go only takes the question back; the
    album stays open, and a second F closes it."""
    k = Kumiro(x, "album-close", "scene=street\n", start=False)
    try:
        saved = os.path.join(k.prefs, "friends_street.json")
        with open(saved, "w") as f:
            f.write(circle_text("Mei", "Chlo\u00e9", "Ren"))
        k.start()
        k.find_window()
        k.key("p", "f", "l")
        time.sleep(0.3)
        k.shot("question")
        k.key("f")
        time.sleep(0.3)
        k.shot("question-taken-back")
        # Still open: a let-go confirmed now reaches the album (every album key is saved).
        k.key("l", "Return")
        wait_until("the let go to be saved", lambda: len(saved_friends(k)) == 2)
        k.key("f")
        time.sleep(0.3)
        k.shot("closed")
        # Closed: the same keys do nothing to the friends.
        k.key("l", "Return")
        check(k.stop() == 0, "exit status")
        names = [friend["name"] for friend in saved_friends(k)]
        check(names == ["Chlo\u00e9", "Ren"], f"one friend let go, after the question was "
              f"taken back once: {names}")
    finally:
        k.close()


def circle_text(*friends):
    look = {"kind": "local", "resident": False, "outfit": None, "colors": [[200, 180, 160]] * 12,
            "likes": 0.5, "kid": False, "office": False}
    entries = [{"id": i + 1, "name": name, "what": "a neighbour",
                "met": {"day": 20000, "weekday": 2, "hour": 18.5}, "closeness": 1.5,
                "facts": ["Loves a chat with the neighbours."], "look": look}
               for i, name in enumerate(friends)]
    return json.dumps({"circle": {"friends": entries, "next_id": len(friends) + 1}})


def case_album_rename_and_let_go(x):
    """The album over the street: page to the last friend and rename her, let the first go;
    after a restart the circle is exactly what was left, accents and all."""
    k = Kumiro(x, "album", "scene=street\n", start=False)
    try:
        saved = os.path.join(k.prefs, "friends_street.json")
        with open(saved, "w") as f:
            f.write(circle_text("Mei", "Chlo\u00e9", "Ren"))
        k.start()
        k.find_window()
        k.key("p", "f")
        time.sleep(0.4)
        k.shot("open")
        k.key("Right", "Right", "r")
        for _ in range(4):
            k.key("BackSpace")
        k.key("shift+e", "m", "i")
        k.type_text("\u00e9\u305f")
        k.key("Return")
        time.sleep(0.3)
        k.shot("renamed")
        k.key("Left", "Left", "l")
        time.sleep(0.3)
        k.shot("let-go-question")
        k.key("Return")
        time.sleep(0.3)
        k.key("f")
        check(k.stop() == 0, "exit status")
        with open(saved) as f:
            names = [friend["name"] for friend in json.load(f)["circle"]["friends"]]
        check(names == ["Chlo\u00e9", "Emi\u00e9\u305f"], f"after rename and let go: {names}")
        # Started again, the album shows what was left.
        k.start()
        k.find_window()
        k.key("f")
        time.sleep(0.4)
        k.shot("after-restart")
        check(k.stop() == 0, "exit status after the restart")
        with open(saved) as f:
            names = [friend["name"] for friend in json.load(f)["circle"]["friends"]]
        check(names == ["Chlo\u00e9", "Emi\u00e9\u305f"], f"kept across the restart: {names}")
    finally:
        k.close()


# ---------------------------------------------------------------- names in any script

ALBUM_INK = (58, 44, 56)
ALBUM_CARD = (248, 240, 224)
ALBUM_NAME_AT = (128, 28)  # where a card shows the name, in scene pixels


def font_glyphs():
    """The shipped font: its glyph map and a function telling whether a picture pixel is ink."""
    folder = os.path.join(BUILD, "assets", "sprites")
    with open(os.path.join(folder, "font.json")) as f:
        meta = json.load(f)
    size = subprocess.run(["identify", "-format", "%w %h", os.path.join(folder, "font.png")],
                          capture_output=True, text=True, check=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", os.path.join(folder, "font.png"), "-depth", "8", "rgba:-"],
                         capture_output=True, check=True).stdout
    return meta, lambda x, y: raw[(y * width + x) * 4 + 3] > 127


def bold_name_ink(name):
    """The pixels a name covers drawn bold with the shipped font (each glyph twice, a column
    apart, but kana and kanji once), as a set of (x, y) from the text's top left, and its
    width."""
    meta, ink = font_glyphs()
    glyphs, height = meta["glyphs"], int(meta["height"])
    covered = set()
    x = 0
    for c in name:
        gx, gy, gw = glyphs[c]
        for row in range(height):
            for col in range(gw):
                if ink(gx + col, gy + row):
                    covered.add((x + col, row))
                    if not 0x2E80 <= ord(c) <= 0xFFEF:  # kana and kanji keep one stroke
                        covered.add((x + col + 1, row))
        x += gw + 2
    return covered, x - 1


def name_shown(k, path, name, scale):
    """Whether the album card in the screenshot shows the name as the font draws it."""
    covered, width = bold_name_ink(name)
    wx, wy, _, _ = k.geometry()
    nx, ny = ALBUM_NAME_AT
    got = pixels(path, wx + nx * scale, wy + ny * scale, width * scale, 9 * scale)
    wrong = 0
    for y in range(9):
        for x in range(width):
            # The middle of each scaled scene pixel.
            r, g, b = got[(y * scale + scale // 2) * width * scale + x * scale + scale // 2]
            want = ALBUM_INK if (x, y) in covered else ALBUM_CARD
            if max(abs(r - want[0]), abs(g - want[1]), abs(b - want[2])) > 24:
                wrong += 1
    return wrong == 0


def case_names_in_any_script(x):
    """Names typed as text in two scripts, kept across a restart and drawn as themselves:
    the friends file holds them and the album card shows every pixel of each name."""
    scale = 2
    k = Kumiro(x, "scripts", f"scene=street\nscale={scale}\nx=40\ny=40\n", start=False)
    wanted = ["Chlo\u00e9", "\u3086\u306a"]
    try:
        saved = os.path.join(k.prefs, "friends_street.json")
        with open(saved, "w") as f:
            f.write(circle_text("Ann", "Bo"))
        k.start()
        k.find_window()
        k.key("p", "f")
        time.sleep(0.4)
        for i, name in enumerate(wanted):
            if i:
                k.key("Right")
                time.sleep(0.5)
            k.key("r", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
            time.sleep(0.5)  # typing starts once the field is open
            k.type_text(name)
            time.sleep(0.3)
            k.key("Return")
            time.sleep(0.3)
        k.shot("typed")
        k.key("f")
        check(k.stop() == 0, "exit status")
        with open(saved) as f:
            names = [friend["name"] for friend in json.load(f)["circle"]["friends"]]
        check(names == wanted, f"typed names saved: {names}")

        k.start()
        k.find_window()
        k.key("f")
        for i, name in enumerate(wanted):
            if i:
                k.key("Right")
            shown = lambda: name_shown(k, k.shot(f"card-{i}"), name, scale)
            wait_until(f"the album card to show {name!r}", shown, timeout=20, every=0.3)
        check(k.stop() == 0, "exit status after the restart")
        with open(saved) as f:
            names = [friend["name"] for friend in json.load(f)["circle"]["friends"]]
        check(names == wanted, f"kept across the restart: {names}")
    finally:
        k.close()


def saved_friends(k):
    try:
        with open(os.path.join(k.prefs, "friends_street.json")) as f:
            return json.load(f)["circle"]["friends"]
    except (OSError, ValueError, KeyError):
        return []


def case_befriend_call_and_keep(x):
    """Townsfolk befriended by double-click in the real window; in the album one is renamed
    with accents and called over, the other let go; after a restart exactly that is left."""
    k = Kumiro(x, "befriend", "scene=street\npeople=5\ntime=day\n", start=False)
    try:
        for run in range(4):
            k.start()
            k.find_window()
            wx, wy, ww, wh = k.geometry()
            s = ww / 320
            k.key("p")
            for _ in range(3):
                k.key("2")  # Someone Walks By
            time.sleep(1.5)
            # Sweep double-clicks along the sidewalk at a walker's waist height.
            for px in range(8, 316, 7):
                k.xdo("mousemove", int(wx + px * s), int(wy + 170 * s),
                      "click", "--repeat", "2", "--delay", "60", 1)
                time.sleep(0.05)
            check(k.stop() == 0, "exit status")
            if len(saved_friends(k)) >= 2:
                break
        friends = saved_friends(k)
        check(len(friends) >= 2, f"two townsfolk befriended by double-click: {friends}")
        ids = [f["id"] for f in friends]
        k.start()
        k.find_window()
        k.key("p", "f")
        time.sleep(0.4)
        k.shot("album")
        # Page on and let go until one is left; rename that one with accents and call her.
        for _ in range(len(friends) - 1):
            k.key("Right", "l", "Return")
            time.sleep(0.2)
        k.shot("one-left")
        k.key("r")
        for _ in range(14):
            k.key("BackSpace")
        k.type_text("Ren\u00e9e")
        k.key("Return", "c")
        time.sleep(0.5)
        k.shot("called")
        check(k.stop() == 0, "exit status after the album")
        left = [(f["id"], f["name"]) for f in saved_friends(k)]
        check(len(left) == 1 and left[0][0] in ids and left[0][1] == "Ren\u00e9e",
              f"what was left: {left}")
        k.start()
        k.find_window()
        k.key("f")
        time.sleep(0.4)
        k.shot("after-restart")
        check(k.stop() == 0, "exit status after the restart")
        check([(f["id"], f["name"]) for f in saved_friends(k)] == left,
              f"kept across the restart: {saved_friends(k)}")
    finally:
        k.close()


def case_reef_opens(x):
    """The reef opens by Tab from the street and from the Scene menu, shows its 320 x 240
    coral garden, and a click on the water sprinkles food that the picture shows."""
    k = Kumiro(x, "reef", "scene=street\ntime=day\n")
    try:
        k.find_window()
        k.key("Tab")
        k.wait_setting("scene", "reef")
        check("can't open reef" not in k.stderr(), f"the reef opened: {k.stderr()[-300:]}")
        wx, wy, ww, wh = k.geometry()
        s = ww / 320
        check(abs(wh / s - 240) < 1, f"the reef is 320 x 240 scene pixels: {k.geometry()}")
        k.key("p")  # the camera holds still for the pictures
        time.sleep(0.5)
        k.shot("by-tab")
        k.key("Tab")
        k.wait_setting("scene", "pop")

        # Scene is the menu's first submenu; the reef its second entry.
        known, popup, where = open_menu(k, (wx + 60, wy + 40))
        wait_drawn(k, "scene-menu", where)
        k.xdo("key", "Down", "Right")
        wait_until("the Scene submenu", lambda: len(popups(k, known)) >= 2)
        k.xdo("key", "Down", "Return")
        k.wait_setting("scene", "reef")
        wait_until("the menu to close", lambda: not popups(k, known))
        wx, wy, ww, wh = k.geometry()
        k.key("p")
        time.sleep(0.5)
        # Open water high above the rock: a click there sprinkles flakes that drift down.
        cx, cy = int(wx + 160 * s), int(wy + 40 * s)
        before = k.shot("from-menu")
        k.xdo("mousemove", cx, cy, "click", 1)
        time.sleep(0.7)
        after = k.shot("food")
        check(not same_picture(before, after, cx - int(12 * s), cy - int(8 * s), int(24 * s),
                               int(30 * s)), "food shows where the water was clicked")
        check(k.stop() == 0, "exit status")
        check(k.settings().get("scene") == "reef", f"the reef is kept: {k.settings()}")
    finally:
        k.close()


def saved_reef(k):
    try:
        with open(os.path.join(k.prefs, "friends_reef.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def reef_friends(k):
    try:
        return saved_reef(k)["circle"]["friends"]
    except (KeyError, TypeError):
        return []


def stroke_octopus(k, at, seconds):
    """A hold on the octopus, then the hand moving gently back and forth over her."""
    x, y = at
    k.xdo("mousemove", x, y, "mousedown", 1)
    ends = time.monotonic() + seconds
    step = 0
    while time.monotonic() < ends:
        k.xdo("mousemove", x + (2 if step % 2 else -2), y)
        step += 1
        time.sleep(0.25)
    k.xdo("mouseup", 1)


def case_reef_friends_kept(x):
    """On the reef, fish and a critter are befriended by double-click and the octopus is
    stroked until she blushes; after a restart the album shows the friends and her fondness
    is what it was."""
    k = Kumiro(x, "reef-friends", "scene=reef\npeople=5\ntime=day\n", start=False)
    try:
        fish_and_critter = False
        for run in range(3):
            k.start()
            k.find_window()
            wx, wy, ww, wh = k.geometry()
            s = ww / 320
            k.key("p")  # the camera holds still
            if run == 0:
                # She starts in her den, 190 px into the opening view: a first hold brings her
                # to its mouth, a second one is stroking.
                den = (int(wx + 188 * s), int(wy + 186 * s))
                stroke_octopus(k, den, 0.6)
                time.sleep(0.4)
                stroke_octopus(k, den, 0.8)
                k.shot("stroked")
                stroke_octopus(k, den, 8)
            time.sleep(0.5)
            # Sweep double-clicks over the rock and the sand, where the critters live, until
            # a critter is a friend; then, if no fish is yet, through the water. A circle
            # filled with fish first would leave no room for a critter.
            plans = [f["look"].get("plan") for f in reef_friends(k)]
            if len(plans) >= 12 and all(p is None for p in plans):
                # A circle of fish only: let them all go (album, let go, confirm) to make room.
                k.key("f")
                for _ in plans:
                    k.key("l", "Return")
                k.key("Escape")
                plans = []
            # Bottom up: the sand and the rock first, where the critters are and fish are few.
            rows = range(226, 148, -9) if all(p is None for p in plans) else (80, 110)
            for py in rows:
                for px in range(6, 316, 8):
                    k.xdo("mousemove", int(wx + px * s), int(wy + py * s),
                          "click", "--repeat", "2", "--delay", "60", 1)
            check(k.stop() == 0, "exit status")
            plans = [f["look"].get("plan") for f in reef_friends(k)]
            fish_and_critter = None in plans and any(p is not None for p in plans)
            if fish_and_critter:
                break
        friends = reef_friends(k)
        # A fish is always in view; a critter only when the reef's opening view happens to
        # hold one where the sweep reaches it (befriending critters is checked without a
        # window), so a run without one is reported, not failed.
        check(any(f["look"].get("plan") is None for f in friends),
              f"a fish befriended: {[f['what'] for f in friends]}")
        fondness = saved_reef(k).get("octopus_fondness")
        check(isinstance(fondness, (int, float)) and fondness >= 1,
              f"stroking made her fond of the user: {fondness}")
        k.start()
        k.find_window()
        k.key("p", "f")
        time.sleep(0.5)
        k.shot("album")
        check(k.stop() == 0, "exit status after the album")
        kept = [(f["id"], f["name"], f["look"]) for f in reef_friends(k)]
        check(kept == [(f["id"], f["name"], f["look"]) for f in friends],
              "the friends are kept across the restart, each with its look")
        check(saved_reef(k).get("octopus_fondness") == fondness,
              f"her fondness is kept: {saved_reef(k).get('octopus_fondness')} != {fondness}")
        critters = "" if fish_and_critter else " (no critter within reach this time)"
        return (f"{len(friends)} friends: {', '.join(f['what'] for f in friends)}{critters}; "
                f"fondness {fondness:.1f}")
    finally:
        k.close()


def case_tray_stays_quiet(x):
    """With the status-bar libraries present and a session bus, switching scenes ten times,
    changing the size and the time of day and quitting leaves GLib and GTK with nothing to
    complain about (their criticals are how a broken menu shows before it crashes), and
    leaves nothing in /tmp: the icon's picture lives there while the program runs."""
    k = Kumiro(x, "tray", "scene=street\n", start=False)
    try:
        if shutil.which("dbus-run-session"):
            k.launcher = ["dbus-run-session", "--"]
        k.start()
        k.find_window()
        k.running()
        tray = k.tray_folders() if k.tmp else None
        if tray is not None:
            check(len(tray) == 1 and len(next(iter(tray.values()))) == 1,
                  f"one folder with the icon's picture while the tray shows: {tray}")
        for _ in range(10):
            k.key("Tab")
            time.sleep(0.4)
        if tray is not None:
            # Each scene's icon replaces the one before: still one picture.
            switched = k.tray_folders()
            check(switched.keys() == tray.keys() and len(next(iter(switched.values()), [])) == 1,
                  f"one icon picture after ten scene switches: {switched} (at first {tray})")
        k.key("minus", "equal", "t")
        time.sleep(0.4)
        # Quit the program itself; the bus session around it then ends with its status.
        program = k.run("pgrep", "-x", "kumiro", "-P", str(k.proc.pid), check_ok=False).split()
        check(bool(program), "the program runs under the bus session")
        os.kill(int(program[0]), signal.SIGTERM)
        try:
            status = k.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("kumiro did not stop")
        check(status == 0, f"exit status {status}")
        complaints = [line for line in k.stderr().splitlines()
                      if "CRITICAL" in line or "invalid (NULL) class pointer" in line]
        check(not complaints, f"GLib/GTK complained: {complaints[:3]}")
        check(k.settings().get("time") == "8h", f"the time mode was kept: {k.settings()}")
        if tray is None:
            return "the leftovers in /tmp not checked: no /tmp of its own for the program here"
        check(not k.tray_folders(), f"left in /tmp after quitting: {k.tray_folders()}")
    finally:
        k.close()


def fill_disk(path):
    """Takes every block left on the file system that holds `path`."""
    block = b"x" * 4096
    with open(path, "wb", buffering=0) as f:
        try:
            while True:
                f.write(block)
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise


def case_full_disk(x):
    """Saving onto a full disk: the settings and the friends fail to save, the files there
    stay whole, the program keeps running and says so once for each file on standard error,
    not at every save; with room again it saves as before."""
    if os.geteuid() != 0:
        return "skipped: mounting a small file system to fill needs root"
    k = Kumiro(x, "full-disk", start=False)
    try:
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "kumiro-full",
                                  k.prefs], capture_output=True, text=True)
        if mounted.returncode != 0:
            return f"skipped: can't mount a small file system here: {mounted.stderr.strip()}"
        k.mounts.append(k.prefs)
        files = {"settings.txt": "scene=street\npeople=2\n",
                 "friends_street.json": circle_text("Mei", "Ren")}
        for name, text in files.items():
            with open(os.path.join(k.prefs, name), "w") as f:
                f.write(text)
        filler = os.path.join(k.prefs, "filler")
        fill_disk(filler)
        k.start()
        k.find_window()
        # Every one of these saves fails: more people twice (the settings), and letting the
        # first friend go in the album (every album key saves the scene).
        k.key("bracketright", "bracketright", "p", "f", "l", "Return", "Right", "Left")
        try:
            wait_until("both failures told on standard error",
                       lambda: all(f"can't save {name}: " in k.stderr() for name in files))
        except Failure as e:
            raise Failure(f"{e}: {k.stderr()[-600:]!r}; {sorted(os.listdir(k.prefs))}")
        k.key("Right", "Left", "bracketleft")
        for name, text in files.items():
            with open(os.path.join(k.prefs, name)) as f:
                check(f.read() == text, f"{name} stays whole on the full disk")
        check(k.proc.poll() is None, "the program keeps running on a full disk")
        # With room again the same saves go through (which also shows every key before was
        # handled: the keys arrive in order).
        os.remove(filler)
        k.key("f", "bracketright")
        k.wait_setting("people", "4")
        try:
            wait_until("the circle saved", lambda: [f["name"] for f in saved_friends(k)] == ["Ren"])
        except Failure as e:
            raise Failure(f"{e}: {[f['name'] for f in saved_friends(k)]}; {k.stderr()[-300:]!r}")
        check(k.stop() == 0, "exit status")
        told = [line for line in k.stderr().splitlines() if line.startswith("can't save ")]
        for name in files:
            lines = [line for line in told if line.startswith(f"can't save {name}: ")]
            check(len(lines) == 1, f"{name}: told once, not at every save: {told}")
            check("No space left on device" in lines[0], f"the reason is given: {lines[0]}")
    finally:
        k.close()


def case_killed_while_saving(x):
    """Killed outright at any moment, even while saving, the program leaves the circle whole:
    the old file or the new one, never a torn one."""
    import random
    rng = random.Random(7)
    k = Kumiro(x, "killed", "scene=street\n", start=False)
    try:
        saved = os.path.join(k.prefs, "friends_street.json")
        with open(saved, "w") as f:
            f.write(circle_text("Mei", "Ren"))
        for round_ in range(8):
            time.sleep(0.3)  # the X server lets go of the killed client first
            k.start()
            k.find_window()
            k.focus()
            # Every album key saves the scene: open, page and close, over and over.
            keys = ["f", "Right", "Right", "f"] * 6
            proc = subprocess.Popen(["xdotool", "key", "--delay", "15", *keys], env=k.env)
            time.sleep(rng.uniform(0.05, 0.6))
            k.proc.kill()
            k.proc.wait()
            proc.wait()
            k.err.close()
            with open(saved) as f:
                text = f.read()
            try:
                names = [friend["name"] for friend in json.loads(text)["circle"]["friends"]]
            except (ValueError, KeyError) as e:
                raise Failure(f"round {round_}: a torn file ({e}): {text[:80]!r}")
            check(names == ["Mei", "Ren"], f"round {round_}: {names}")
            check(not os.path.exists(saved + ".bad"), "nothing was damaged")
    finally:
        k.close()


def case_installed_program(x):
    """`cmake --install` into a fresh prefix, then the program started the way its menu entry
    starts it: it finds the installed art and the SDL beside it and shows its window."""
    prefix = tempfile.mkdtemp(prefix="kumiro-prefix-")
    try:
        out = subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix],
                             capture_output=True, text=True, timeout=120)
        check(out.returncode == 0, f"cmake --install failed: {out.stderr.strip()}")
        entries = os.path.join(prefix, "share", "applications")
        desktop = [f for f in os.listdir(entries) if f.endswith(".desktop")]
        check(len(desktop) == 1, f"one desktop entry: {desktop}")
        with open(os.path.join(entries, desktop[0])) as f:
            command = [line.split("=", 1)[1].strip() for line in f if line.startswith("Exec=")]
        check(command == ["kumiro"], f"Exec: {command}")
        program = os.path.join(prefix, "bin", command[0])
        check(os.path.isfile(os.path.join(prefix, "share", "kumiro", "assets", "scene",
                                          "scene.json")), "the art is installed")
        carried = os.path.join(prefix, "lib", "kumiro")
        if os.path.isdir(carried):
            libraries = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
            sdl = [line.split("=>")[1].split()[0] for line in libraries.splitlines()
                   if "libSDL3" in line and "=>" in line]
            check(len(sdl) == 1 and os.path.dirname(os.path.realpath(sdl[0])) == os.path.realpath(carried),
                  f"the program uses the SDL installed beside it: {libraries}")
        k = Kumiro(x, "installed", FRACTALS, program=program)
        try:
            k.find_window()
            k.wait_geometry("the installed program's window", (100, 80, *scaled(2)))
            k.shot("start")
            check(k.stop() == 0, "SIGTERM should end with status 0")
            check("can't open" not in k.stderr(), f"the installed art opens: {k.stderr()}")
        finally:
            k.close()
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


CASES = [
    case_saved_position_and_scale,
    case_drag_moves_window,
    case_still_press_is_hold,
    case_scene_keys,
    case_size_keys,
    case_place_kept_across_sizes,
    case_menu_at_pointer,
    case_status_band,
    case_space_pauses,
    case_pause_sign,
    case_cheat_sheet,
    case_sigterm_saves,
    case_garbage_settings,
    case_missing_assets,
    case_fresh_start_street,
    case_welcome_on_first_start_only,
    case_reef_opens,
    case_reef_friends_kept,
    case_damaged_friends_kept,
    case_album_close_cancels_let_go,
    case_album_rename_and_let_go,
    case_names_in_any_script,
    case_killed_while_saving,
    case_full_disk,
    case_befriend_call_and_keep,
    case_tray_stays_quiet,
    case_installed_program,
]


def missing_pieces():
    """Why the program cannot show anything yet (no art, no scene to open), or None."""
    if not os.path.isfile(os.path.join(BUILD, "assets", "scene", "scene.json")):
        return "no assets folder in the build yet"
    return None


SKIPPED = 77  # ctest's SKIP_RETURN_CODE for this test


def main():
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(case.__name__[len("case_"):] for case in CASES))
        return 0
    wanted = set(sys.argv[3:])
    unknown = wanted - {case.__name__[len("case_"):] for case in CASES}
    if unknown:
        print(f"no such case: {', '.join(sorted(unknown))}")
        return 2
    # Suites run side by side, one case or a few each: each keeps its own results file.
    results = os.path.join(SHOTS, "results.txt" if not wanted else
                           f"results-{'-'.join(sorted(wanted))}.txt")
    failures = 0
    why = missing_pieces()
    if why:
        print(f"skipped: {why}")
        return SKIPPED
    os.makedirs(SHOTS, exist_ok=True)
    with open(results, "w"):
        pass
    with Xvfb() as x:
        # The checks open the fractals; without that scene in the program there is nothing to see.
        probe = Kumiro(x, "probe", FRACTALS)
        try:
            probe.find_window()
            probe.stop()
        except Failure:
            if "can't open fractals" in probe.stderr():
                print("skipped: the program has no fractals scene yet")
                return SKIPPED
            raise
        finally:
            probe.close()
        for case in CASES:
            name = case.__name__[len("case_"):]
            if wanted and name not in wanted:
                continue
            started = time.monotonic()
            try:
                note = case(x)
                line = f"ok   {name} ({time.monotonic() - started:.1f} s){' ' + note if note else ''}"
            except Failure as e:
                failures += 1
                line = f"FAIL {name}: {e}"
            print(line, flush=True)
            with open(results, "a") as log:
                log.write(line + "\n")
    print(f"{failures} failed" if failures else "all window checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
