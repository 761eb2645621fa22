#!/usr/bin/env python3
"""Pictures of names in many scripts, drawn by the real program under Xvfb: the album card
of each friend and the note when one is called over, at 1x, 2x and 3x, by day and by night.
Not a check: the pictures are for a person to look at.

    python3 tests/window/name_pictures.py build   # writes build/name-pictures/*.png
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_tests as w  # noqa: E402  (reads the build folder from argv[1])

NAMES = ["Chlo\u00e9", "Zo\u00eb", "S\u00f8ren", "\u041d\u0430\u0442\u0430\u0448\u0430",
         "\u3086\u306a", "\u3055\u304f\u3089", "\u5c0f\u6625",
         # 24 characters mixing scripts, as a saved file may hold it
         "\u00c5sa \u0416\u0435\u043d\u044f \u3055\u304f\u3089 \u5c0f\u6625 Zo\u00eb "
         "\u041c\u0438\u043b\u0430",
         "\u0e40\u0e2d \u0b85\u0bb0\u0bc1 \u0995\u09be"]  # no glyphs: placeholder boxes
OUT = os.path.join(w.BUILD, "name-pictures")


def circle(names):
    text = json.loads(w.circle_text(*names))
    return json.dumps(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    with w.Xvfb() as x:
        for scale in (1, 2, 3):
            for hour in ("day", "night"):
                k = w.Kumiro(x, f"names-{scale}x-{hour}",
                             f"scene=street\nscale={scale}\nx=20\ny=20\ntime={hour}\n",
                             start=False)
                try:
                    with open(os.path.join(k.prefs, "friends_street.json"), "w") as f:
                        f.write(circle(NAMES))
                    k.start()
                    k.find_window()
                    gx, gy, gw, gh = k.geometry()
                    k.key("p", "f")
                    time.sleep(0.5)
                    for i in range(len(NAMES)):
                        if i:
                            k.key("Right")
                        time.sleep(0.3)
                        path = k.shot(f"card-{i}")
                        w.subprocess.run(["convert", path, "-crop", f"{gw}x{gh}+{gx}+{gy}",
                                          "+repage", os.path.join(OUT, f"{scale}x-{hour}-card-{i}.png")],
                                         check=True)
                    # Calling the last friend over: the note names her.
                    k.key("c")
                    time.sleep(0.6)
                    path = k.shot("called")
                    w.subprocess.run(["convert", path, "-crop", f"{gw}x{gh}+{gx}+{gy}", "+repage",
                                      os.path.join(OUT, f"{scale}x-{hour}-called.png")], check=True)
                    k.stop()
                finally:
                    k.close()
    print(f"pictures in {OUT}")


if __name__ == "__main__":
    main()
