#!/usr/bin/env bash
# Fills the sample PDF form templates from the sample screening's form data
# and renders each filled first page to PNG, for a person to look at. Not
# part of CI.
#
#   tools/pdf-form-preview.sh [build-dir] [out-dir]
#
# Needs test_exports built in the build folder and the Debian packages
# pdftk-java, poppler-utils and python3. The form data comes from the
# sample test, which writes it when VEXA_PDF_SAMPLE_DIR names a folder.
# pdftk fills plain values only, so the preview copy of each file carries
# the narrative lines' text as plain values beside their rich text.
set -euo pipefail
build=${1:-build}
out=${2:-pdf-form-preview}
for tool in pdftk pdftoppm; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps)" >&2; exit 1; }
done
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
VEXA_PDF_SAMPLE_DIR="$out" "$build/tests/engine/exports/test_exports" \
  --gtest_filter='PDFFormSampleTest.*' >/dev/null
for fdf in "$out"/*.fdf; do
  stem=${fdf%.fdf}
  /usr/bin/python3 - "$fdf" "$stem.preview.fdf" "$here/tests/engine/exports/data/fdf_read.py" <<'PY'
import html, json, re, subprocess, sys
src, dst, reader = sys.argv[1:4]
doc = json.loads(subprocess.run(["/usr/bin/python3", reader, src], capture_output=True, check=True).stdout)
def pdf(s):
    return "(" + s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)") + ")"
lines = ["%FDF-1.2", "1 0 obj", "<< /FDF << /Fields ["]
for f in doc["fields"]:
    value = f.get("V")
    if value is None and "RV" in f:
        body = re.sub(r"^<\?xml[^>]*\?>", "", f["RV"])
        value = html.unescape(re.sub(r"<[^>]+>", "", body))
    if value is not None:
        lines.append("<< /T %s /V %s >>" % (pdf(f["T"]), pdf(value)))
lines += ["] >> >>", "endobj", "trailer", "<< /Root 1 0 R >>", "%%EOF"]
open(dst, "w", encoding="utf-8").write("\n".join(lines))
PY
  target=$(/usr/bin/python3 "$here/tests/engine/exports/data/fdf_read.py" "$fdf" |
           /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin)["F"])')
  case "$target" in /*) form="$target" ;; *) form="$build/PDFForms/$target" ;; esac
  pdftk "$form" fill_form "$stem.preview.fdf" output "$stem.pdf" need_appearances
  pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$stem.pdf" "$stem"
  echo "$stem.png"
done
