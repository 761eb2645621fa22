#!/usr/bin/env python3
"""The program on a Wayland desktop: weston's headless backend, SDL's Wayland driver. Each
scene opens, runs a few seconds and quits with status 0 when asked, and the window position
saved earlier is kept (Wayland tells a client nothing of where its window is).

Usage: wayland_check.py BUILD_DIR. Exits 77 (skipped) when weston or its headless backend
is missing."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
SCENES = ["street", "reef", "pop", "fractals"]


def settings(path):
    with open(path) as f:
        return dict(line.strip().split("=", 1) for line in f if "=" in line)


def main():
    build = os.path.abspath(sys.argv[1])
    program = os.path.join(build, "kumiro")
    if not shutil.which("weston"):
        print("skipped: weston is not installed")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="kumiro-wayland-")
    runtime = os.path.join(work, "run")
    os.mkdir(runtime, 0o700)
    socket = "wayland-kumiro"
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--idle-time=0"],
        env={**os.environ, "XDG_RUNTIME_DIR": runtime}, stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(work, "weston.txt"), "w"))
    failures = 0
    try:
        for _ in range(100):
            if os.path.exists(os.path.join(runtime, socket)):
                break
            time.sleep(0.05)
        else:
            print("skipped: weston's headless backend did not start")
            return SKIPPED
        for scene in SCENES:
            home = os.path.join(work, scene)
            prefs = os.path.join(home, "quillworth", "Wendmere")
            os.makedirs(prefs)
            settings_file = os.path.join(prefs, "settings.txt")
            with open(settings_file, "w") as f:
                f.write(f"scene={scene}\nx=123\ny=77\n")
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, SDL_VIDEODRIVER="wayland",
                       XDG_DATA_HOME=home, TMPDIR=home)
            err_path = os.path.join(home, "stderr.txt")
            with open(err_path, "w") as err:
                proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=err)
                time.sleep(4)
                alive = proc.poll() is None
                if alive:
                    proc.send_signal(signal.SIGTERM)
                try:
                    status = proc.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    status = "did not stop"
            with open(err_path) as f:
                said = f.read()
            kept = settings(settings_file)
            problems = []
            if not alive:
                problems.append("stopped on its own")
            if status != 0:
                problems.append(f"exit status {status}")
            if f"can't open {scene}" in said:
                problems.append("the scene did not open")
            if kept.get("scene") != scene:
                problems.append(f"scene not kept: {kept}")
            if (kept.get("x"), kept.get("y")) != ("123", "77"):
                problems.append(f"position not kept: {kept}")
            if problems:
                failures += 1
                print(f"FAIL {scene}: {'; '.join(problems)}\n{said[-800:]}")
            else:
                print(f"ok   {scene}")
    finally:
        weston.terminate()
        try:
            weston.wait(timeout=10)
        except subprocess.TimeoutExpired:
            weston.kill()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
