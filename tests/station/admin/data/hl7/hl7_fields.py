#!/usr/bin/python3
"""Prints KEY=VALUE for a fixed set of fields of every message in an HL7
file, as python-hl7 reads it (values stripped), one blank line between
messages."""
import sys

import hl7

KEYS = [("MSH", 9, 1), ("MSH", 9, 2), ("MSH", 4, 2), ("PID", 3, 0), ("PID", 5, 1), ("PID", 5, 2),
        ("PID", 5, 3), ("PID", 7, 0), ("PID", 8, 0), ("PID", 19, 0), ("PV1", 3, 0), ("PV1", 19, 0),
        ("PV2", 12, 0)]


def field(msg, seg, n, comp):
    try:
        segment = msg.segment(seg)
    except KeyError:
        return ""
    try:
        value = segment[n]
    except IndexError:
        return ""
    if comp == 0:
        return str(value).strip()
    try:
        return str(value[0][comp - 1]).strip()
    except IndexError:
        return ""


text = open(sys.argv[1], "rb").read().decode("latin-1")
for block in [b for b in text.split("\r\r") if b.strip("\r\n")]:
    msg = hl7.parse(block)
    for seg, n, comp in KEYS:
        key = "%s.%d" % (seg, n) + (".%d" % comp if comp else "")
        print("%s=%s" % (key, field(msg, seg, n, comp)))
    print()
