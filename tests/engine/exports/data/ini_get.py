#!/usr/bin/python3
"""Prints one value of an INI file as Python's strict configparser reads it.

    ini_get.py FILE SECTION KEY

"<missing>" when the key is absent, "<error>..." when the file does not
parse.
"""
import configparser
import sys

parser = configparser.ConfigParser(interpolation=None, strict=True)
try:
    parser.read(sys.argv[1], encoding="latin-1")
except configparser.Error as error:
    print("<error>" + str(error), end="")
    sys.exit(0)
print(parser.get(sys.argv[2], sys.argv[3], fallback="<missing>"), end="")
