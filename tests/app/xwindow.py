"""What the tests do to a program's window on an X server, as a user and a window manager would: find it by
its title, point and click in it, resize it, look at what it shows, and ask it to close. Only the X library,
through ctypes: no X tools need to be installed."""
import ctypes
import ctypes.util

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint),
                             ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                             ctypes.c_uint, ctypes.c_uint, ctypes.c_int, ctypes.c_int]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]

# A window that goes away between two calls is an X error; the library's own handler would end the test.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER.__class__]
x11.XSetErrorHandler(ERROR_HANDLER)

CLIENT_MESSAGE, BUTTON_PRESS, BUTTON_RELEASE = 33, 4, 5
BUTTON_PRESS_MASK, BUTTON_RELEASE_MASK = 1 << 2, 1 << 3
Z_PIXMAP, ALL_PLANES = 2, 0xFFFFFFFF


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class ButtonEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("button", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("xbutton", ButtonEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def open_display(name=None):
    """The display's connection, or None where it doesn't open."""
    return x11.XOpenDisplay(name.encode() if name else None) or None


def find(display, title=None, window=None):
    """The first window under `window` (the root by default) with that title, or with any title when it is
    None; None when there is none."""
    if window is None:
        window = x11.XDefaultRootWindow(display)
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value and (title is None or name.value == title):
        return window
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        found = find(display, title, children[i])
        if found:
            break
    if children:
        x11.XFree(children)
    return found


def size(display, window):
    """The window's (width, height) as the server has it."""
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                            ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
        return (0, 0)
    return (w.value, h.value)


def click(display, window, x, y):
    """Moves the pointer to (x, y) in the window, which the program hears as the server's own motion, and
    presses and lets go of the first button there."""
    x11.XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y)
    x11.XSync(display, 0)
    for kind, mask, state in ((BUTTON_PRESS, BUTTON_PRESS_MASK, 0), (BUTTON_RELEASE, BUTTON_RELEASE_MASK, 1 << 8)):
        event = XEvent()
        b = event.xbutton
        b.type, b.window, b.root = kind, window, x11.XDefaultRootWindow(display)
        b.x, b.y, b.state, b.button, b.same_screen = x, y, state, 1, 1
        x11.XSendEvent(display, window, 1, mask, ctypes.byref(event))
        x11.XSync(display, 0)


def resize(display, window, w, h):
    x11.XResizeWindow(display, window, w, h)
    x11.XSync(display, 0)


def pixels(display, window):
    """The pixels of the part of the window that lies on the screen, as a set of distinct 32-bit values from
    every fourth pixel of every fourth row, with the bytes they came from; (set(), b"") where none can be
    read."""
    root = x11.XDefaultRootWindow(display)
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    if not x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(rx), ctypes.byref(ry),
                                     ctypes.byref(child)):
        return set(), b""
    w, h = size(display, window)
    sw, sh = size(display, root)
    x0, y0 = max(rx.value, 0), max(ry.value, 0)
    x1, y1 = min(rx.value + w, sw), min(ry.value + h, sh)
    if x1 <= x0 or y1 <= y0:
        return set(), b""
    # Read from the screen: a window that reaches past it can't be read whole.
    address = x11.XGetImage(display, root, x0, y0, x1 - x0, y1 - y0, ALL_PLANES, Z_PIXMAP)
    if not address:
        return set(), b""
    image = XImage.from_address(address)
    data = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    stride, height, width = image.bytes_per_line, image.height, image.width
    x11.XDestroyImage(address)
    seen = set()
    for row in range(0, height, 4):
        line = data[row * stride:row * stride + width * 4]
        for i in range(0, len(line), 16):
            seen.add(line[i:i + 3])
    return seen, data


def close(display, window):
    """Asks the window to close, as a window manager's close button does: a WM_DELETE_WINDOW message."""
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
