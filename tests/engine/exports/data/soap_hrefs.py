#!/usr/bin/env python3
"""Reads a SOAP request with lxml: exits 0 when it is well-formed and every
href="#idN" names the id of a multiRef, else prints what is wrong."""
import sys

from lxml import etree

try:
    tree = etree.parse(sys.argv[1])
except etree.XMLSyntaxError as error:
    print("not well-formed:", error)
    sys.exit(1)
ids = set(tree.xpath("//*[local-name()='multiRef']/@id"))
refs = tree.xpath("//@href")
missing = [r for r in refs if not r.startswith("#") or r[1:] not in ids]
unreferenced = [i for i in ids if "#" + i not in refs]
if missing or unreferenced or not refs:
    print("unresolved:", missing, "unreferenced:", unreferenced)
    sys.exit(1)
