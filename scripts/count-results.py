"""Sums the GoogleTest XML reports of the build trees into one closing line.

A ctest entry that failed without a report of its own failures (it did not
build, crashed, or timed out) counts as one failed test.
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET


def read_report(path):
    """A failure message may carry GBK bytes or control bytes that are not
    XML; such a report is still counted rather than ending the sum."""
    data = path.read_bytes()
    try:
        return ET.fromstring(data)
    except ET.ParseError:
        text = data.decode("utf-8", errors="replace")
        text = re.sub(r"[\x00-\x08\x0b\x0c\x0e-\x1f]", "?", text)
        try:
            return ET.fromstring(text)
        except ET.ParseError:
            return None


passed = failed = skipped = 0
for tree in map(pathlib.Path, sys.argv[1:]):
    failing_reports = set()
    for report in sorted((tree / "test-results").glob("*.xml")):
        report_failed = False
        root = read_report(report)
        if root is None:
            print(f"unreadable test report: {report}")
            failed += 1
            failing_reports.add(report.stem)
            continue
        for case in root.iter("testcase"):
            if case.find("failure") is not None or case.find("error") is not None:
                failed += 1
                report_failed = True
            elif case.get("result") == "skipped" or case.find("skipped") is not None:
                skipped += 1
            else:
                passed += 1
        if report_failed:
            failing_reports.add(report.stem)
    failed_log = tree / "Testing" / "Temporary" / "LastTestsFailed.log"
    if failed_log.exists():
        for line in failed_log.read_text().splitlines():
            name = line.split(":", 1)[-1].strip()
            if name and name not in failing_reports:
                print(f"failed without a test report: {tree.name}/{name}")
                failed += 1
line = f"{passed} passed, {failed} failed"
if skipped:
    line += f", {skipped} skipped"
print(line)
sys.exit(1 if failed or passed == 0 else 0)
