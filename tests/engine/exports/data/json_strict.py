#!/usr/bin/python3
"""Reads a JSON file with Python's strict json module and prints it back.

Refuses control characters inside strings, NaN and Infinity, repeated keys
and any byte sequence that is not UTF-8; on success prints the document
again (keys in their order, ASCII escapes) so the caller can walk it.
"""
import json
import sys


def no_repeats(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("repeated key in " + repr(keys))
    return dict(pairs)


def no_constants(name):
    raise ValueError("not JSON: " + name)


def load_strict(path):
    """The document of the file; raises on anything the strict reader refuses."""
    with open(path, "rb") as f:
        raw = f.read()
    return json.loads(raw.decode("utf-8", errors="strict"), strict=True,
                      object_pairs_hook=no_repeats, parse_constant=no_constants)


if __name__ == "__main__":
    try:
        doc = load_strict(sys.argv[1])
    except Exception as e:  # noqa: BLE001 - any refusal is the answer
        print("REFUSED: " + str(e))
        sys.exit(1)
    print(json.dumps(doc, ensure_ascii=True))
