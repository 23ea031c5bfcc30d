#!/usr/bin/env python3
"""Reads a ctest JUnit report and prints a ctest regex naming the failed tests whose only fault is
the leak checker's tracer crashing at process exit; exits 1 when any other test failed."""
import re
import sys
import xml.etree.ElementTree as ET

# The leak checker's thread tracer now and then crashes at exit of a process that ran the software
# OpenGL driver's threads, after every test in it passed.
TRACER_CRASH = re.compile(r"LeakSanitizer has encountered a fatal error|Tracer caught signal")

crashed, failed = [], []
for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") != "fail" and case.find("failure") is None:
        continue
    out = "".join(e.text or "" for e in case.iter() if e.tag in ("system-out", "failure"))
    (crashed if TRACER_CRASH.search(out) else failed).append(case.get("name"))
if failed:
    print("failed: " + " ".join(failed), file=sys.stderr)
    sys.exit(1)
print("^(" + "|".join(re.escape(n) for n in crashed) + ")$" if crashed else "")
