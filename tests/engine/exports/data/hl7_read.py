#!/usr/bin/python3
"""Reads an HL7 v2 message or batch with python3-hl7 and prints what the
tests check as JSON: each message's segments, each field as its
repetitions, each repetition as its components, unescaped by the parser.

    hl7_read.py FILE

Segments ending with LF are read as the receiver reads the saved file,
whose line ends are CR LF: every LF becomes a CR first (no value holds a
raw line break, so only terminators change).
"""
import json
import sys

import hl7


def components(message, item):
    if isinstance(item, str):
        return [message.unescape(item)]
    if isinstance(item, hl7.Component):
        # Subcomponents stay joined; no value of ours makes any.
        return ["&".join(message.unescape(str(s)) for s in item)]
    out = []
    for part in item:
        out.extend(components(message, part))
    return out


def field(message, f):
    if all(isinstance(x, str) for x in f):
        return [[message.unescape("".join(f))]]
    return [components(message, rep) for rep in f]


def message_json(message):
    segments = []
    for segment in message:
        fields = [[[str(segment[0][0])]]]
        for index in range(1, len(segment)):
            f = segment[index]
            if segment[0][0] in ("MSH", "BHS") and index <= 2:
                fields.append([[str(f[0])]])
            else:
                fields.append(field(message, f))
        segments.append({"id": str(segment[0][0]), "fields": fields})
    return {"segments": segments}


def main():
    # A byte that is not UTF-8 reads as U+FFFD, as a receiver shows it.
    raw = open(sys.argv[1], "rb").read().decode("utf-8", "replace")
    text = raw.replace("\n", "\r")
    out = {}
    if hl7.isbatch(text):
        batch = hl7.parse_batch(text)
        out["batch"] = True
        out["header"] = str(batch.header) if batch.header else ""
        out["trailer"] = str(batch.trailer) if batch.trailer else ""
        out["messages"] = [message_json(m) for m in batch]
    else:
        out["batch"] = False
        out["messages"] = [message_json(hl7.parse(text))]
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
