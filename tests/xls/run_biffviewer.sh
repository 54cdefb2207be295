#!/bin/sh
# Walks every record of a workbook with Apache POI's BiffViewer: it must end
# normally, report no exception and reach the end of both substreams.
# Usage: run_biffviewer.sh CLASSPATH FILE
out=$(java -cp "$1" org.apache.poi.hssf.dev.BiffViewer "$2" 2>&1)
rc=$?
if [ $rc -ne 0 ]; then
    printf '%s\n' "$out" | tail -20
    echo "BiffViewer ended with $rc"
    exit 1
fi
if printf '%s\n' "$out" | grep -qiE 'exception|error'; then
    printf '%s\n' "$out" | grep -iE -B3 -A3 'exception|error' | head -40
    exit 1
fi
eofs=$(printf '%s\n' "$out" | grep -c '^\[EOF\]')
if [ "$eofs" -ne 2 ]; then
    echo "BiffViewer saw $eofs end-of-substream records, wanted 2"
    exit 1
fi
echo "ok"
