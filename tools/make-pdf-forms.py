#!/usr/bin/python3
"""Writes the sample PDF page templates of the PDF form reports.

    tools/make-pdf-forms.py [out-dir]      (default: data/PDFForms)

The templates are fillable forms (AcroForm) whose field names are the ones
the engine's form data fills: the standard fields, the narrative lines
"Screening.Report.N" and, on the BRCA form, the criteria results and the
summary lines. 1PageReport.pdf holds 40 narrative lines, 2PageReport.pdf 100
and 3PageReport.pdf 160, as data/PDFForms/pdfforms.ini states; the BRCA form
holds 60 lines of 91 characters. The partner's form (PellmarkForms beside
the out-dir) holds 40 lines and the ad fields "DTC.0", "DTC.1", "DTCLink.0",
"DTCLink.1" and four "SlugAd.N"/"SlugAdLink.N" pairs. Needs python3-reportlab. The output is
reproducible (no time stamps), so the committed files change only when this
script does.
"""
import os
import sys

from reportlab.lib.colors import HexColor, black, white
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

PAGE_W, PAGE_H = letter
MARGIN = 36
LINE_H = 11.5
FIRST_PAGE_LINES = 40
NEXT_PAGE_LINES = 60
FIELD_FONT = "Courier"
BLUE = HexColor("#1F3A68")

# The criteria fields of the BRCA form, per set, as the six sets name them.
BRCA_SETS = [
    ("NYSACMG", ["1", "2", "2a", "2b", "2c", "2d", "2e", "2f"]),
    ("NBCC", ["1", "1a", "1b", "1c", "1d", "1e", "1f", "1g", "2", "3"]),
    ("WCGS", ["1a", "1b", "1c", "1d", "1e", "2a", "2b", "3a"]),
    ("NICE", ["1a", "1b", "1c", "2a", "2ai", "2aii", "2aiii", "3a", "3b", "4a", "4ai", "4aii"]),
    ("NCCN", ["1", "2", "2a", "2b", "2c", "2d", "2e", "2f", "2g", "3", "3a", "3b", "3c", "3d", "3e",
              "4", "4a", "4b", "4c", "5"]),
    ("USPSTF", ["1", "1a", "1b", "1c", "1d", "1e", "1f", "1g", "2", "2a", "2b", "3"]),
]


def text_field(c, name, x, y, w, h=LINE_H, size=9, rich=False, border=False):
    c.acroForm.textfield(name=name, tooltip=name, x=x, y=y, width=w, height=h, fontName=FIELD_FONT,
                         fontSize=size, borderWidth=1 if border else 0, borderColor=black if border else white,
                         fillColor=white, textColor=black, maxlen=400,
                         fieldFlags="readOnly richText" if rich else "readOnly")


def label(c, text, x, y, size=8, bold=False):
    c.setFont("Helvetica-Bold" if bold else "Helvetica", size)
    c.setFillColor(black)
    c.drawString(x, y, text)


def title(c, text):
    c.setFillColor(BLUE)
    c.rect(MARGIN, PAGE_H - MARGIN - 22, PAGE_W - 2 * MARGIN, 22, stroke=0, fill=1)
    c.setFillColor(white)
    c.setFont("Helvetica-Bold", 13)
    c.drawString(MARGIN + 8, PAGE_H - MARGIN - 16, text)
    c.setFillColor(black)


def header_fields(c, y):
    """The standard fields; returns the y below them."""
    w = PAGE_W - 2 * MARGIN
    rows = [
        [("Patient", "Patient.FullName", 0.50), ("Date of birth", "Patient.DOB", 0.25),
         ("Patient ID", "Patient.ID", 0.25)],
        [("Provider", "Provider.FullName", 0.50), ("Location", "Provider.Location", 0.30),
         ("Screening date", "Screening.Date", 0.20)],
    ]
    for row in rows:
        x = MARGIN
        for caption, name, share in row:
            label(c, caption, x, y)
            text_field(c, name, x, y - 16, w * share - 8, 14, border=True)
            x += w * share
        y -= 32
    label(c, "Gender", MARGIN, y)
    label(c, "Male", MARGIN + 14, y - 13)
    text_field(c, "Patient.Gender.Male.X", MARGIN, y - 16, 11, 11, border=True)
    label(c, "Female", MARGIN + 64, y - 13)
    text_field(c, "Patient.Gender.Female.X", MARGIN + 50, y - 16, 11, 11, border=True)
    text_field(c, "Patient.Gender", MARGIN + 110, y - 16, 20, 14, border=True)
    label(c, "Reason for visit", MARGIN + 150, y)
    text_field(c, "Screening.ChiefComplaint", MARGIN + 150, y - 16, w - 150, 14, border=True)
    return y - 30


def narrative(c, first, count, y_top, size=9):
    label(c, "Interview narrative", MARGIN, y_top, 9, True)
    y = y_top - 4 - LINE_H
    for i in range(count):
        text_field(c, "Screening.Report.%d" % (first + i), MARGIN, y, PAGE_W - 2 * MARGIN, LINE_H, size, True)
        y -= LINE_H


def report_form(path, pages):
    c = canvas.Canvas(path, pagesize=letter, invariant=1, pageCompression=1)
    c.setTitle("Interview report form (%d page%s)" % (pages, "" if pages == 1 else "s"))
    title(c, "Patient interview report")
    y = header_fields(c, PAGE_H - MARGIN - 40)
    narrative(c, 0, FIRST_PAGE_LINES, y)
    first = FIRST_PAGE_LINES
    for page in range(2, pages + 1):
        c.showPage()
        title(c, "Patient interview report, page %d" % page)
        narrative(c, first, NEXT_PAGE_LINES, PAGE_H - MARGIN - 40)
        first += NEXT_PAGE_LINES
    c.showPage()
    c.save()


def brca_form(path):
    c = canvas.Canvas(path, pagesize=letter, invariant=1, pageCompression=1)
    c.setTitle("Hereditary breast and ovarian cancer risk form")
    title(c, "Hereditary breast and ovarian cancer: referral criteria")
    y = header_fields(c, PAGE_H - MARGIN - 40)
    col_w = (PAGE_W - 2 * MARGIN) / len(BRCA_SETS)
    top = y
    for n, (prefix, criteria) in enumerate(BRCA_SETS):
        x = MARGIN + n * col_w
        label(c, prefix, x, top, 8, True)
        text_field(c, prefix + ".Summary", x + 52, top - 3, 30, LINE_H, 8, border=True)
        yy = top - 14
        for criterion in criteria:
            label(c, criterion, x, yy + 2, 7)
            text_field(c, "%s.%s" % (prefix, criterion), x + 28, yy, 30, LINE_H - 1, 7)
            yy -= LINE_H
    y = top - 14 - 20 * LINE_H - 8
    label(c, "Summary", MARGIN, y, 9, True)
    y -= 4
    for i in range(10):
        y -= LINE_H
        text_field(c, "Screening.Summary.%d" % i, MARGIN, y, PAGE_W - 2 * MARGIN, LINE_H, 8)
    c.showPage()
    title(c, "Hereditary breast and ovarian cancer: interview narrative")
    narrative(c, 0, NEXT_PAGE_LINES, PAGE_H - MARGIN - 40, 8)
    c.showPage()
    c.save()


def partner_form(path):
    c = canvas.Canvas(path, pagesize=letter, invariant=1, pageCompression=1)
    c.setTitle("Interview report form with partner ads")
    title(c, "Patient interview report")
    y = header_fields(c, PAGE_H - MARGIN - 40)
    narrative(c, 0, FIRST_PAGE_LINES, y - 40)
    w = (PAGE_W - 2 * MARGIN) / 4
    for i in range(4):
        text_field(c, "SlugAd.%d" % i, MARGIN + i * w, y - 28, w / 2 - 4, 22, border=True)
        text_field(c, "SlugAdLink.%d" % i, MARGIN + i * w + w / 2, y - 28, w / 2 - 4, 22, border=True)
    for page in range(2):
        c.showPage()
        title(c, "Health information, page %d" % (page + 1))
        text_field(c, "DTC.%d" % page, MARGIN, MARGIN + 40, PAGE_W - 2 * MARGIN, PAGE_H - 2 * MARGIN - 90,
                   border=True)
        text_field(c, "DTCLink.%d" % page, MARGIN, MARGIN, PAGE_W - 2 * MARGIN, 30, border=True)
    c.showPage()
    c.save()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "PDFForms")
    os.makedirs(out, exist_ok=True)
    for pages in (1, 2, 3):
        report_form(os.path.join(out, "%dPageReport.pdf" % pages), pages)
    brca_form(os.path.join(out, "BRCAReport-Pages-1.pdf"))
    partner = os.path.join(out, "..", "PellmarkForms")
    os.makedirs(partner, exist_ok=True)
    partner_form(os.path.join(partner, "PartnerReport.pdf"))


if __name__ == "__main__":
    main()
