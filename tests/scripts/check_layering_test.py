#!/usr/bin/env python3
"""scripts/check-layering on small trees written into a temporary folder:
each case adds one file to a tree that follows the layering and says whether
the check passes and, when it fails, what it names. Last, the real tree."""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

SOURCE = pathlib.Path(__file__).resolve().parents[2]
CHECKER = SOURCE / "scripts" / "check-layering"

# A tree that follows the layering: the station reaching down to the C
# interface, platform and common; its folders in order; Qt in station/qt.
BASE = {
    "include/vexa/vexaapi.h": "",
    "platform/CObject.h": "",
    "common/CxDir.h": '#include "platform/CObject.h"\n',
    "engine/model/CqQSet.h": '#include "common/CxDir.h"\n',
    "station/app/CxPatient.h": '#include "vexa/vexaapi.h"\n#include "platform/CObject.h"\n#include "common/CxDir.h"\n',
    "station/files/CxFile.h": '#include "station/app/CxPatient.h"\n',
    "station/interview/CxPage.h": '#include "station/files/CxFile.h"\n',
    "station/admin/CxSheet.h": '#include "station/interview/CxPage.h"\n',
    "station/qt/CxView.cpp": '#include <QWidget>\n#include <QtCore/QString>\n#include "station/admin/CxSheet.h"\n',
    "tests/station/support/Fake.h": '#include "station/files/CxFile.h"\n',
    "tests/station/app/PatientTest.cpp": '#include "../support/Fake.h"\n#include "station/app/CxPatient.h"\n',
    "tests/station/qt/ViewTest.cpp": '#include <QTest>\n#include "station/qt/CxView.h"\n',
}


def run_checker(root, *options):
    return subprocess.run([sys.executable, str(CHECKER), *options, str(root)], capture_output=True, text=True)


def table_markers():
    text = CHECKER.read_text()
    return (re.search(r'^TABLE_BEGIN = "(.*)"$', text, re.M).group(1),
            re.search(r'^TABLE_END = "(.*)"$', text, re.M).group(1))


def architecture_doc(table):
    begin, end = table_markers()
    return f"# Map\n\n{begin}\n{table}{end}\n\nMore text.\n"


# The layer table as the checker makes it.
TABLE = run_checker(SOURCE, "--print-table").stdout
BASE["docs/architecture.md"] = architecture_doc(TABLE)


class Case:
    def __init__(self, name, path, text, passes, names=""):
        self.name, self.path, self.text, self.passes, self.names = name, path, text, passes, names


CASES = [
    Case("the layered tree passes", None, None, True),
    Case("station logic including an engine-internal header", "station/app/CxRecord.cpp",
         '#include "model/CqQSet.h"\n', False, "engine-internal header 'model/CqQSet.h'"),
    Case("station view including an engine-internal header", "station/qt/CxOther.cpp",
         '#include "services/CqStatus.h"\n', False, "engine-internal header 'services/CqStatus.h'"),
    Case("station test including an engine-internal header", "tests/station/files/FileTest.cpp",
         '#include "kbfiles/CqDataFile.h"\n', False, "engine-internal header"),
    Case("Qt in station logic", "station/interview/CxClock.cpp", "#include <QTimer>\n", False, "<QTimer>"),
    Case("Qt module header in station logic", "station/admin/CxSheet.cpp", "#include <QtWidgets>\n", False,
         "<QtWidgets>"),
    Case("Qt in the engine", "engine/model/CqQSet.cpp", "#include <QString>\n", False, "<QString>"),
    Case("Qt in a station logic test", "tests/station/app/QtTest.cpp", "#include <QSignalSpy>\n", False,
         "<QSignalSpy>"),
    Case("station app including files", "station/app/CxOptions.h", '#include "station/files/CxFile.h"\n', False,
         "station/app includes 'station/files/CxFile.h' of a higher layer (station/files)"),
    Case("station files including interview", "station/files/CxList.cpp",
         '#include "station/interview/CxPage.h"\n', False, "of a higher layer (station/interview)"),
    Case("station logic including a view", "station/admin/CxOpt.cpp", '#include "station/qt/CxView.h"\n', False,
         "of a higher layer (station/qt)"),
    Case("station test including a higher folder", "tests/station/app/PageTest.cpp",
         '#include "station/interview/CxPage.h"\n', False, "of a higher layer (station/interview)"),
    Case("engine including the station", "engine/model/CqAnswer.h", '#include "station/app/CxPatient.h"\n', False,
         "of a higher layer (station/app)"),
    Case("a station folder the table does not know", "station/extra/CxThing.cpp", "", False,
         "folder 'station/extra' is not in the layer table"),
    Case("lower-case standard headers are no Qt", "station/app/CxQueue.cpp", "#include <queue>\n", True),
    # Includes written from the repo root reach the layer of the file they name.
    Case("station reaching the engine from the repo root", "station/app/CxRoot.cpp",
         '#include "engine/model/CqQSet.h"\n', False, "engine-internal header 'engine/model/CqQSet.h'"),
    Case("station reaching the exported functions from the repo root", "station/qt/CxRoot.cpp",
         '#include "engine/api/ApiRegistration.h"\n', False, "engine-internal header"),
    Case("engine reaching a higher layer from the repo root", "engine/model/CqRoot.cpp",
         '#include "engine/report/CqReport.h"\n', False,
         "model includes 'engine/report/CqReport.h' of a higher layer (report)"),
    Case("engine reaching a sibling from the repo root", "engine/scales/CqRoot.cpp",
         '#include "engine/kelvara/CqRow.h"\n', False, "of a sibling layer (kelvara)"),
    Case("engine including a test header", "engine/model/CqRoot.cpp",
         '#include "tests/common/TestPatient.h"\n', False, "includes the test header"),
    Case("test reaching a higher layer's helpers from the repo root", "tests/engine/model/RootTest.cpp",
         '#include "tests/engine/interview/Support.h"\n', False,
         "model includes 'tests/engine/interview/Support.h' of a higher layer (interview)"),
    Case("legal includes from the repo root pass", "engine/report/CqRoot.cpp",
         '#include "engine/model/CqQSet.h"\n#include "engine/report/CqOther.h"\n'
         '#include "include/vexa/vexaapi.h"\n#include "platform/CObject.h"\n', True),
    # The layer table in docs/architecture.md is the checker's own.
    Case("a doc table without a layer", "docs/architecture.md",
         architecture_doc("".join(line + "\n" for line in TABLE.splitlines() if "| risk |" not in line)), False,
         "the layer table differs from LAYERS"),
    Case("a doc table with another text", "docs/architecture.md", architecture_doc(TABLE.replace("|", "/", 3)),
         False, "the layer table differs from LAYERS"),
    Case("a doc without the table's markers", "docs/architecture.md", "# Map\n\n" + TABLE, False,
         "the layer table's markers are missing"),
    Case("station reaching the C interface from the repo root passes", "station/app/CxRoot.cpp",
         '#include "include/vexa/vexaapi.h"\n', True),
    Case("test reaching a lower layer's and the shared helpers from the repo root passes",
         "tests/engine/report/RootTest.cpp",
         '#include "tests/engine/interview/Support.h"\n#include "tests/common/TestPatient.h"\n'
         '#include "tests/station/support/Fake.h"\n', True),
]


def layer_names():
    """The layer names of the checker's table, read from the script itself."""
    text = CHECKER.read_text()
    table = text[text.index("LAYERS = ["):text.index("]\nRANK")]
    return re.findall(r'"([^"]+)"', table)


def write_tree(root, files):
    # Every layer of the table has its folder, as in the real tree.
    for name in layer_names():
        top = "include" if name == "vexa" else "" if name in ("platform", "common") or "/" in name else "engine"
        (pathlib.Path(root) / top / name).mkdir(parents=True, exist_ok=True)
    for rel, text in files.items():
        path = pathlib.Path(root) / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main():
    failures = []
    for case in CASES:
        files = dict(BASE)
        if case.path is not None:
            files[case.path] = case.text
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, files)
            result = run_checker(root)
        passed = result.returncode == 0
        if passed != case.passes or (case.names and case.names not in result.stdout):
            failures.append(f"{case.name}: exit {result.returncode}\n{result.stdout}{result.stderr}")
    result = run_checker(SOURCE)
    if result.returncode != 0:
        failures.append(f"the real tree: exit {result.returncode}\n{result.stdout}{result.stderr}")
    for failure in failures:
        print("FAILED", failure)
    print(f"check-layering: {len(CASES) + 1 - len(failures)} of {len(CASES) + 1} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
