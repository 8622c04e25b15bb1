#!/usr/bin/python3
"""Checks a Kelvara export or JSON findings document.

Reads the file with Python's strict json module (no control characters in
strings, no NaN, no repeated keys, UTF-8 only) and validates it against the
project's JSON Schema; prints "OK" or the reasons it was refused.
"""
import json
import sys

import jsonschema


def no_repeats(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("repeated key in " + repr(keys))
    return dict(pairs)


def no_constants(name):
    raise ValueError("not JSON: " + name)


schema_path, doc_path = sys.argv[1], sys.argv[2]
with open(schema_path, "rb") as f:
    schema = json.load(f)
with open(doc_path, "rb") as f:
    raw = f.read()
try:
    doc = json.loads(raw.decode("utf-8", errors="strict"), strict=True,
                     object_pairs_hook=no_repeats, parse_constant=no_constants)
except Exception as e:  # noqa: BLE001 - any refusal is the answer
    print("REFUSED: " + str(e))
    sys.exit(1)
validator = jsonschema.Draft202012Validator(schema)
jsonschema.Draft202012Validator.check_schema(schema)
errors = sorted(validator.iter_errors(doc), key=lambda e: list(e.absolute_path))
for e in errors:
    print("SCHEMA: /" + "/".join(str(p) for p in e.absolute_path) + ": " + e.message)
if errors:
    sys.exit(1)
print("OK")
