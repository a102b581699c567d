#!/usr/bin/env python3
"""Asks the X server's window with the given title to close, as a window manager's close button does:
a WM_DELETE_WINDOW client message. Exit 0 when such a window was found. With --find as the second
argument it only looks."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow  # noqa: E402

display = xwindow.open_display()
if not display:
    sys.exit(2)
window = xwindow.find(display, sys.argv[1].encode())
if not window:
    sys.exit(1)
if sys.argv[2:] == ["--find"]:
    sys.exit(0)
xwindow.close(display, window)
