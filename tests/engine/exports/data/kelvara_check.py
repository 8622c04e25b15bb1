#!/usr/bin/python3
"""Checks a Kelvara export or JSON findings document.

Reads the file with the strict reader of json_strict.py and validates it
against the project's JSON Schema; prints "OK" or the reasons it was
refused.
"""
import json
import os
import sys

import jsonschema

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from json_strict import load_strict  # noqa: E402

schema_path, doc_path = sys.argv[1], sys.argv[2]
with open(schema_path, "rb") as f:
    schema = json.load(f)
try:
    doc = load_strict(doc_path)
except Exception as e:  # noqa: BLE001 - any refusal is the answer
    print("REFUSED: " + str(e))
    sys.exit(1)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
errors = sorted(validator.iter_errors(doc), key=lambda e: list(e.absolute_path))
for e in errors:
    print("SCHEMA: /" + "/".join(str(p) for p in e.absolute_path) + ": " + e.message)
if errors:
    sys.exit(1)
print("OK")
