#!/usr/bin/env python3
"""The real game on a virtual X server, in each window size and on the default and the software renderer:
it opens, shows the title and then the sample's world (continued from a save), keeps drawing when its window
is resized while it runs, and ends with success when the window is closed.

The server has no window manager and a screen of 1280x720, as scripts/idle-cpu's has. A first start asks for
fullscreen, which nobody carries out there: the game's idea of its window (the screen's size) and the
server's (the size asked for on the command line) differ, as they can anywhere for a moment while a window
is resized.

  window_sizes_test.py GAME SOURCE_FOLDER
The displays are tried from QM_TEST_DISPLAYS ("first-last", default 300-339), each one the server refuses
because it is taken passed over, so that parallel runs and the scripts' own displays (98, 99) never meet.
Exits 77 (a skip), saying why, only where no X server starts."""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindow  # noqa: E402

SKIP = 77
SIZES = [(640, 360), (960, 540), (1280, 720), (1920, 1080)]
RENDERERS = [None, "software"]  # None: SDL's own choice, as a player gets it
SCREEN = (1280, 720)

game, source = sys.argv[1], sys.argv[2]
scratch = tempfile.mkdtemp(prefix="window_sizes_")


def start_server():
    """The X server on the first free display of the range and its number; (None, why) where none starts."""
    if shutil.which("Xvfb") is None:
        return None, None, "Xvfb is not installed"
    first, _, last = os.environ.get("QM_TEST_DISPLAYS", "300-339").partition("-")
    why = "every display from %s to %s is taken" % (first, last or first)
    for number in range(int(first), int(last or first) + 1):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        ready, tell = os.pipe()
        log = open(os.path.join(scratch, "xvfb.log"), "w")
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
                                   "-displayfd", str(tell)], pass_fds=(tell,), stdout=log, stderr=log)
        os.close(tell)
        # The server writes its number once it takes connections; one that can't have the display ends. It
        # writes it again each time it resets, and ends where nobody reads it: the pipe stays open.
        answered = select.select([ready], [], [], 15)[0]
        said = os.read(ready, 64) if answered else b""
        if said.strip() == str(number).encode():
            return server, number, None
        os.close(ready)
        server.kill()
        server.wait()
        why = "Xvfb didn't start: " + open(os.path.join(scratch, "xvfb.log")).read().strip()[-300:]
    return None, None, why


def make_save():
    """A save folder holding the sample's autosave, which the title's Continue opens."""
    folder = os.path.join(scratch, "saves")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    r = subprocess.run([game, "--root", os.path.join(source, "game-data"), "--ticks", "1", "--save-dir", folder,
                        "--save", "autosave"], env=env, capture_output=True, text=True)
    if r.returncode != 0 or not os.path.exists(os.path.join(folder, "autosave.json")):
        print("the save for Continue failed: exit %d\n%s%s" % (r.returncode, r.stdout, r.stderr))
        sys.exit(1)
    return folder


# A sanitized game, or one on a machine busy with the rest of the suite, takes several times as long to
# start, to load and to answer a click: the fixed pauses stretch with it, and every wait polls.
SLOW = 3 if "ASAN_OPTIONS" in os.environ else 2


def pause(seconds):
    time.sleep(seconds * SLOW)


def wait_for(what, seconds):
    seconds *= SLOW
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = what()
        if found:
            return found
        time.sleep(0.05)
    return what()


def play(display, number, save, size, renderer):
    """Plays one case; the problems it met (none when it passed)."""
    name = "%dx%d %s" % (size[0], size[1], renderer or "default renderer")
    case = os.path.join(scratch, name.replace(" ", "_"))
    os.makedirs(os.path.join(case, "home"))
    # A first start: the save folder holds the autosave and no settings.
    saves = os.path.join(case, "saves")
    shutil.copytree(save, saves)
    env = {k: v for k, v in os.environ.items() if k not in ("SDL_VIDEODRIVER", "XDG_DATA_HOME", "XDG_CONFIG_HOME")}
    env.update(HOME=os.path.join(case, "home"), DISPLAY=":%d" % number, SDL_AUDIODRIVER="dummy")
    command = [game, "--root", os.path.join(source, "game-data"), "--save-dir", saves, "--window",
               "%dx%d" % size] + (["--renderer", renderer] if renderer else [])
    log_path = os.path.join(case, "game.log")
    with open(log_path, "w") as log:
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, cwd=source)
    problems = []

    def check(label, earlier=None):
        """The game still runs and its window shows a picture (and not `earlier`'s); the picture's colours."""
        if process.poll() is not None:
            problems.append("%s: the game ended (exit %d)" % (label, process.returncode))
            return None
        colours, data = xwindow.pixels(display, window)
        if len(colours) < 16:
            problems.append("%s: the window shows %d colours, no picture" % (label, len(colours)))
        elif earlier is not None and data == earlier:
            problems.append("%s: the window still shows the same picture" % label)
        return data

    window = wait_for(lambda: process.poll() is None and xwindow.find(display), 15)
    if not window:
        problems.append("no window")
    else:
        # Two clicks skip the splash's two cards, once the first is up.
        wait_for(lambda: len(xwindow.pixels(display, window)[0]) >= 16, 10)
        xwindow.click(display, window, 10, 10)
        pause(0.3)
        xwindow.click(display, window, 10, 10)
        # The title rests: its frames are drawn again only where they change.
        pause(1.2)
        title = check("the title")
        if title is not None:
            # Continue, the menu's first entry, laid out for the game's window of the screen's size.
            xwindow.click(display, window, 252, 218)
            pause(1.2)
            wait_for(lambda: xwindow.pixels(display, window)[1] != title, 10)
            world = check("the world", title)
            if world is not None:
                # Resized as the settings' sizes and a window manager resize it, while it runs.
                others = [s for s in SIZES if s != size]
                for other in (others[0], others[-1]):
                    xwindow.resize(display, window, *other)
                    wait_for(lambda: xwindow.size(display, window) == other, 5)
                    pause(0.4)
                    if xwindow.size(display, window) != other:
                        problems.append("resized to %dx%d: the window is %dx%d" % (other + xwindow.size(display, window)))
                    check("resized to %dx%d" % other)
        if process.poll() is None:
            xwindow.close(display, window)
    try:
        process.wait(timeout=10 * SLOW)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        problems.append("still running %d s after its window was asked to close" % (10 * SLOW))
    if process.returncode != 0 and not any("ended" in p for p in problems):
        problems.append("exit %d" % process.returncode)
    if problems:
        print("%s: %s\n  %s" % (name, "; ".join(problems), open(log_path).read().strip().replace("\n", "\n  ")))
    else:
        print("%s: opened, drew the title and the world, resized, closed with success" % name)
    return problems


def main():
    server, number, why = start_server()
    if server is None:
        print("skipped: no X server could start (%s)" % why)
        return SKIP
    try:
        display = xwindow.open_display(":%d" % number)
        if not display:
            print("skipped: the X server on :%d took no connection" % number)
            return SKIP
        save = make_save()
        failed = 0
        for renderer in RENDERERS:
            for size in SIZES:
                failed += 1 if play(display, number, save, size, renderer) else 0
        return 1 if failed else 0
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)


sys.exit(main())
