#!/usr/bin/env python3
# The compile memory check against stand-in compiles: one that takes about 120 MiB, one that fails by itself.
# It must fail the heavy one under a lower limit (naming the object), pass it under a higher one, keep a
# failing compile's own exit code, and log each compile when asked.
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]
heavy = [sys.executable, "-c", "b = bytearray(120 * 1024 * 1024); b[::4096] = b'x' * len(b[::4096])", "-o", "heavy.o"]
failing = [sys.executable, "-c", "import sys; sys.exit(3)", "-o", "bad.o"]
problems = []


def run(limit, command, log=None):
    env = dict(os.environ, QM_COMPILE_MEMORY_MIB=str(limit))
    env.pop("QM_COMPILE_LOG", None)
    if log:
        env["QM_COMPILE_LOG"] = log
    return subprocess.run([check] + command, env=env, capture_output=True, text=True)


r = run(60, heavy)
if r.returncode != 1 or "heavy.o" not in r.stderr or "over the 60 MiB" not in r.stderr:
    problems.append("over the limit: exit %d, %r" % (r.returncode, r.stderr))
r = run(400, heavy)
if r.returncode != 0 or r.stderr:
    problems.append("under the limit: exit %d, %r" % (r.returncode, r.stderr))
r = run(0, heavy)
if r.returncode != 0:
    problems.append("no limit: exit %d" % r.returncode)
r = run(60, failing)
if r.returncode != 3:
    problems.append("a failing compile: exit %d instead of its own 3" % r.returncode)
with tempfile.TemporaryDirectory() as scratch:
    log = os.path.join(scratch, "compiles.log")
    run(400, heavy, log)
    run(400, heavy, log)
    lines = open(log).read().split("\n")[:-1]
    fields = [line.split(" ", 2) for line in lines]
    if len(lines) != 2 or any(len(f) != 3 or f[2] != "heavy.o" or not 100 <= float(f[0]) <= 400 for f in fields):
        problems.append("log: %r" % lines)

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
