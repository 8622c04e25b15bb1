#!/usr/bin/env python3
"""Writes form-fields.pdf: a one-page PDF form with the text fields the
form-field FDF tests fill (a hand-made fixture; run again after changing the
field list)."""
import os

FIELDS = ["Allergies", "Medicines (current)", "Screening.Date", "Patient.Name", "Patient.DOB",
          "Patient.Gender.Male.Yes.X", "Patient.Gender.Female.Yes.X"]

objects = []  # bodies of objects 1..n
font = 4
first_field = 5
kids = " ".join(f"{first_field + i} 0 R" for i in range(len(FIELDS)))
objects.append(f"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [{kids}] /NeedAppearances true "
               f"/DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv {font} 0 R >> >> >> >>")
objects.append("<< /Type /Pages /Kids [3 0 R] /Count 1 >>")
objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [{kids}] >>")
objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
for i, name in enumerate(FIELDS):
    y = 740 - 30 * i
    objects.append(f"<< /Type /Annot /Subtype /Widget /FT /Tx /T ({name}) /Rect [50 {y} 500 {y + 20}] "
                   f"/P 3 0 R /F 4 /DA (/Helv 10 Tf 0 g) >>")

out = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
offsets = []
for n, body in enumerate(objects, start=1):
    offsets.append(len(out))
    out += f"{n} 0 obj\n{body}\nendobj\n".encode("latin-1")
xref = len(out)
out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
for off in offsets:
    out += f"{off:010d} 00000 n \n".encode()
out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "form-fields.pdf"), "wb") as f:
    f.write(out)
