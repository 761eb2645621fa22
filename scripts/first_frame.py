#!/usr/bin/env python3
"""Prints the seconds from START (a time.time() value) until window WINDOW first shows
anything but black: the first frame the program presented. Polls the window's pixels through
libX11 every few milliseconds, far faster than a screenshot tool can."""
import ctypes
import ctypes.util
import sys
import time

start, window = float(sys.argv[1]), int(sys.argv[2])
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage = None  # a macro in C; the image's own destroy function is used instead


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("first_frame: no X display")
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2
deadline = time.time() + 60
while time.time() < deadline:
    # A 64 × 64 patch from the middle of the window is enough to see a picture arrive.
    image = x11.XGetImage(display, window, 64, 64, 64, 64, ALL_PLANES, Z_PIXMAP)
    if image:
        img = ctypes.cast(image, ctypes.POINTER(XImage)).contents
        size = img.bytes_per_line * img.height
        data = ctypes.string_at(img.data, size)
        x11.XFree(img.data)
        x11.XFree(ctypes.c_void_p(image))
        if any(b for b in data):
            print(f"{time.time() - start:.3f}")
            sys.exit(0)
    time.sleep(0.003)
sys.exit("first_frame: no picture within a minute")
