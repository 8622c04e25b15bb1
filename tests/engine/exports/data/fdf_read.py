#!/usr/bin/python3
"""Reads an FDF file by the PDF syntax rules and prints its fields as JSON.

    fdf_read.py FILE

Tokens as a PDF reader sees them: comments, names, literal strings with
their escapes and balanced parentheses, dictionaries, arrays, numbers and
keywords, hex strings. Prints {"F": target, "fields": [{"keys": [...], "T": ..., "V": ...,
"RV": ..., "rv_xml_ok": bool, "rv_xml_error": text}, ...]}; each rich-text
body (/RV) is handed to xmllint --noout. Anything that does not parse prints
REFUSED and exits 1.
"""
import json
import subprocess
import sys

WS = b" \t\r\n\f\x00"
DELIM = b"()<>[]{}/%"


class Refused(Exception):
    pass


class Name(str):
    pass


class Reader:
    def __init__(self, data):
        self.d = data
        self.i = 0

    def skip(self):
        while self.i < len(self.d):
            c = self.d[self.i:self.i + 1]
            if c in (b"",) or c not in WS and c != b"%":
                return
            if c == b"%":
                while self.i < len(self.d) and self.d[self.i:self.i + 1] not in (b"\r", b"\n"):
                    self.i += 1
            else:
                self.i += 1

    def literal(self):
        # self.d[self.i] == "("
        self.i += 1
        depth = 1
        out = bytearray()
        escapes = {b"n": b"\n", b"r": b"\r", b"t": b"\t", b"b": b"\b", b"f": b"\f",
                   b"(": b"(", b")": b")", b"\\": b"\\"}
        while True:
            if self.i >= len(self.d):
                raise Refused("unterminated string")
            c = self.d[self.i:self.i + 1]
            self.i += 1
            if c == b"\\":
                e = self.d[self.i:self.i + 1]
                self.i += 1
                if e in escapes:
                    out += escapes[e]
                elif e in b"01234567" and e:
                    digits = e
                    while len(digits) < 3 and self.d[self.i:self.i + 1] in [bytes([x]) for x in b"01234567"]:
                        digits += self.d[self.i:self.i + 1]
                        self.i += 1
                    out.append(int(digits, 8) & 0xFF)
                elif e == b"\r":
                    if self.d[self.i:self.i + 1] == b"\n":
                        self.i += 1
                elif e == b"\n":
                    pass
                else:
                    out += e
            elif c == b"(":
                depth += 1
                out += c
            elif c == b")":
                depth -= 1
                if depth == 0:
                    return bytes(out)
                out += c
            else:
                out += c

    def hexstring(self):
        # self.d[self.i] == "<": hex digits and white space up to ">"; an odd
        # last digit is followed by 0.
        end = self.d.find(b">", self.i)
        if end < 0:
            raise Refused("unterminated hex string")
        digits = bytes(b for b in self.d[self.i + 1:end] if b not in WS)
        if any(b not in b"0123456789abcdefABCDEF" for b in digits):
            raise Refused("not a hex digit in a hex string at %d" % self.i)
        if len(digits) % 2:
            digits += b"0"
        self.i = end + 1
        return bytes.fromhex(digits.decode("ascii"))

    def token(self):
        self.skip()
        if self.i >= len(self.d):
            return None
        c = self.d[self.i:self.i + 1]
        if self.d.startswith(b"<<", self.i):
            self.i += 2
            return "<<"
        if self.d.startswith(b">>", self.i):
            self.i += 2
            return ">>"
        if c in (b"[", b"]"):
            self.i += 1
            return c.decode()
        if c == b"(":
            return self.literal()
        if c == b"/":
            self.i += 1
            start = self.i
            while self.i < len(self.d) and self.d[self.i:self.i + 1] not in WS and \
                    self.d[self.i:self.i + 1] not in DELIM:
                self.i += 1
            return Name(self.d[start:self.i].decode("latin-1"))
        if c == b"<":
            return self.hexstring()
        if c in (b")", b">", b"{", b"}"):
            raise Refused("stray %r at %d" % (c, self.i))
        start = self.i
        while self.i < len(self.d) and self.d[self.i:self.i + 1] not in WS and \
                self.d[self.i:self.i + 1] not in DELIM:
            self.i += 1
        return self.d[start:self.i].decode("latin-1")

    def value(self, tok):
        if tok == "<<":
            pairs = []
            while True:
                key = self.token()
                if key == ">>":
                    return pairs
                if not isinstance(key, Name):
                    raise Refused("dictionary key is not a name: %r" % (key,))
                pairs.append((str(key), self.value(self.token())))
        if tok == "[":
            items = []
            while True:
                t = self.token()
                if t == "]":
                    return items
                items.append(self.value(t))
        if tok is None or tok in (">>", "]"):
            raise Refused("unexpected %r" % (tok,))
        if isinstance(tok, str) and not isinstance(tok, Name) and tok.isdigit():
            # An indirect reference "n g R".
            mark = self.i
            gen, r = self.token(), self.token()
            if isinstance(gen, str) and gen.isdigit() and r == "R":
                return "%s %s R" % (tok, gen)
            self.i = mark
        return tok


def text(v):
    """A PDF text string: UTF-16BE after a byte-order mark, else (here) UTF-8."""
    if not isinstance(v, bytes):
        return v
    if v.startswith(b"\xfe\xff"):
        return v[2:].decode("utf-16-be", errors="strict")
    return v.decode("utf-8", errors="replace")


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if not data.startswith(b"%FDF-1.2\n") or not data.endswith(b"%%EOF"):
        raise Refused("header or trailer")
    r = Reader(data)
    if r.token() != "1" or r.token() != "0" or r.token() != "obj":
        raise Refused("object header")
    root = r.value(r.token())
    if r.token() != "endobj" or r.token() != "trailer":
        raise Refused("endobj/trailer")
    r.value(r.token())
    if r.token() is not None:
        raise Refused("text after the trailer")
    if [k for k, _ in root] != ["FDF"]:
        raise Refused("root keys")
    fdf = root[0][1]
    if [k for k, _ in fdf] != ["Fields", "F", "Target"]:
        raise Refused("FDF keys %r" % [k for k, _ in fdf])
    out = {"F": text(dict(fdf)["F"]), "fields": []}
    for field in dict(fdf)["Fields"]:
        entry = {"keys": [k for k, _ in field]}
        values = dict(field)
        for key in ("T", "V", "RV"):
            if key in values:
                entry[key] = text(values[key])
        if "RV" in values:
            p = subprocess.run(["xmllint", "--noout", "-"], input=values["RV"], capture_output=True)
            entry["rv_xml_ok"] = p.returncode == 0
            entry["rv_xml_error"] = p.stderr.decode("utf-8", errors="replace")
        out["fields"].append(entry)
    print(json.dumps(out))


try:
    main()
except Refused as e:
    print("REFUSED: " + str(e))
    sys.exit(1)
