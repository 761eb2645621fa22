#!/usr/bin/env python3
"""Counts the pictures a window presents over SECONDS seconds, as the X server sees them:
one damage report per present (the DAMAGE extension, re-armed after each report), and prints
them per second. Usage: presents.py WINDOW SECONDS"""
import ctypes
import ctypes.util
import select
import sys
import time

window, seconds = int(sys.argv[1]), float(sys.argv[2])
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
damage = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("presents: no X display")
event_base, error_base = ctypes.c_int(), ctypes.c_int()
if not damage.XDamageQueryExtension(display, ctypes.byref(event_base), ctypes.byref(error_base)):
    sys.exit("presents: the X server has no DAMAGE extension")
REPORT_NON_EMPTY = 3
watch = damage.XDamageCreate(display, window, REPORT_NON_EMPTY)
damage.XDamageSubtract(display, watch, 0, 0)
x11.XSync(display, 0)
# Reports that were already waiting belong to pictures before the count starts.
event = ctypes.create_string_buffer(192)
while x11.XPending(display):
    x11.XNextEvent(display, event)
damage.XDamageSubtract(display, watch, 0, 0)
x11.XFlush(display)

fd = x11.XConnectionNumber(display)
count = 0
end = time.monotonic() + seconds
while True:
    left = end - time.monotonic()
    if left <= 0:
        break
    select.select([fd], [], [], left)
    armed_again = False
    while x11.XPending(display):
        x11.XNextEvent(display, event)
        if ctypes.c_int.from_buffer(event).value == event_base.value:
            count += 1
            armed_again = True
    if armed_again:
        damage.XDamageSubtract(display, watch, 0, 0)
        x11.XFlush(display)
print(f"{count / seconds:.1f}")
