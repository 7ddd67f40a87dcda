#!/usr/bin/env bash
# Records every output moratix-calc gives of the shipped example, the acceptance cases and a
# few hundred generated cases into OUTDIR: the statement as text, CSV and JSON, the PDF's
# text, the workbook's cells, the result database's rows, and the folder summaries. Run it
# before and after a change that must change no output, then `diff -r` the two folders.
#   scripts/dev/record-outputs.sh BUILD_DIR OUTDIR [N]
set -uo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"; out="$2"; n="${3:-300}"
calc="$build/bin/moratix-calc"
mkdir -p "$out"; out="$(cd "$out" && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"

# Two data folders: the firm with its letterhead, and the one whose fax field asks for the
# day-by-day statement; both hold an own table.
for kind in plain daily; do
  dd="$work/data-$kind"; mkdir -p "$dd"
  printf '01/01/1990;6,5\r\n01/01/2000;5\r\n15/07/2008;4,25\r\n01/01/2020;5,5\r\n' > "$dd/Taux2Suisse.txt"
  fax="01 23 45 67 89"; [ "$kind" = daily ] && fax="§"
  printf 'Cabinet Dupré & fils\r\n12 rue de la Paix\r\n\r\n75002\r\nParis\r\n01 02 03 04 05\r\n%s\r\nme@cabinet.fr\r\n\r\n\r\n 0 \r\n' "$fax" \
    | iconv -f UTF-8 -t CP1252 > "$dd/identite.txt"
done

record() { # name data-folder args... (the case last)
  local name="$1" dd="$2"; shift 2
  local o="$out/$name"; mkdir -p "$o"
  "$calc" --data-dir "$dd" "$@" > "$o/text" 2> "$o/text.err"; echo "$?" > "$o/status"
  "$calc" --data-dir "$dd" --format csv "$@" > "$o/csv" 2>/dev/null
  "$calc" --data-dir "$dd" --format json --pdf "$work/s.pdf" --xlsx "$work/s.xlsx" --db "$work/s.db" "$@" > "$o/json" 2>/dev/null
  if [ -f "$work/s.pdf" ]; then pdftotext -layout "$work/s.pdf" "$o/pdf.txt"; pdfinfo "$work/s.pdf" | grep -E '^Pages' > "$o/pdf.pages"; fi
  if [ -f "$work/s.xlsx" ]; then
    (cd "$work" && rm -rf x && mkdir x && cd x && unzip -q ../s.xlsx && cat xl/worksheets/sheet1.xml xl/sharedStrings.xml 2>/dev/null) > "$o/xlsx.xml"
  fi
  [ -f "$work/s.db" ] && python3 - "$work/s.db" > "$o/db" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
for (name, sql) in c.execute("select name, sql from sqlite_master order by name"):
    print(sql)
    if name in ("GLOBAL", "DETAIL"):
        for row in c.execute(f"select * from {name}"): print(repr(row))
PY
  rm -f "$work/s.pdf" "$work/s.xlsx" "$work/s.db"
}

record example "$work/data-plain" --today 13/12/2026 "$here/data/examples/Exemple.dos"
for dos in "$here"/tests/data/acceptance/*.dos; do
  base="$(basename "$dos" .dos)"; args=()
  [ -f "${dos%.dos}.args" ] && read -r -a args < "${dos%.dos}.args"
  record "acc-$base" "$work/data-plain" --today 13/12/2026 "${args[@]}" "$dos"
done

python3 "$here/scripts/dev/generate-cases.py" "$work/cases" "$n"
for json in "$work"/cases/*.json; do
  base="$(basename "$json" .json)"; read -r -a args < "${json%.json}.args"
  dd="$work/data-plain"
  if [ "${args[0]}" = daily ]; then dd="$work/data-daily"; args=("${args[@]:1}"); fi
  record "gen-$base" "$dd" "${args[@]}" --case-json "$json"
  # The same case as a case file, through --to-json's reverse: the .dos reader and writer.
done

# Folder runs: every case file of the acceptance folder, as summaries and statements.
for f in csv json; do
  "$calc" --data-dir "$work/data-plain" --today 13/12/2026 --summary "$f" "$here/tests/data/acceptance" > "$out/summary.$f" 2>&1
done
"$calc" --data-dir "$work/data-plain" --today 13/12/2026 "$here/tests/data/acceptance" > "$out/folder.text" 2>&1
"$calc" --data-dir "$work/data-plain" --to-json "$here/data/examples/Exemple.dos" > "$out/example.tojson" 2>&1
echo "recorded $(ls "$out" | wc -l) entries in $out"
