#!/usr/bin/python3
"""Reads a document strictly and prints the text a reader shows as JSON.

    doc_text.py KIND FILE

KIND is "json" (Python's strict json: no repeated key, no control
character in a string, UTF-8 only; the text is every key and string),
"xml" (ElementTree: the text and attribute values of every element),
"html" (html.parser: the text between the tags, character references
read) or "strings" (a JSON array of texts, each taken as it is). A text
of a JSON, XML or strings document that holds markup is also read as
HTML, and one that is an RTF document is listed in "rtf" for the caller's
RTF reader. Prints {"text": ..., "rtf": [...]}; anything the reader
refuses prints REFUSED and exits 1.
"""
import html.parser
import json
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import json_strict  # noqa: E402


def json_text(node, out):
    if isinstance(node, dict):
        for k, v in node.items():
            out.append(k)
            json_text(v, out)
    elif isinstance(node, list):
        for v in node:
            json_text(v, out)
    elif isinstance(node, str):
        out.append(node)


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skip += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self.skip:
            self.skip -= 1

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)


def html_text(markup):
    reader = Text()
    reader.feed(markup)
    reader.close()
    return reader.parts


def main():
    kind, path = sys.argv[1], sys.argv[2]
    parts = []
    if kind == "json":
        json_text(json_strict.load_strict(path), parts)
    elif kind == "strings":
        with open(path, "rb") as f:
            parts = json.loads(f.read().decode("utf-8", errors="replace"))
    elif kind == "xml":
        for element in ET.parse(path).iter():
            parts.extend(element.attrib.values())
            parts.append(element.text or "")
            parts.append(element.tail or "")
    elif kind == "html":
        with open(path, "rb") as f:
            parts = html_text(f.read().decode("utf-8", errors="strict"))
    else:
        raise ValueError("unknown kind " + kind)
    rtf = [p for p in parts if p.lstrip().startswith("{\\rtf")]
    if kind != "html":
        for p in list(parts):
            if "</" in p or "/>" in p:
                parts.extend(html_text(p))
    print(json.dumps({"text": "\n".join(parts), "rtf": rtf}))


try:
    main()
except Exception as e:  # noqa: BLE001 - any refusal is the answer
    print("REFUSED: " + str(e))
    sys.exit(1)
