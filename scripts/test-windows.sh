#!/usr/bin/env bash
# Tests the Windows package of scripts/package-windows.sh under Wine, on a virtual display:
# moratix-calc.exe must give, byte for byte, the Linux build's statements in every format
# (text, CSV, JSON, the folder summaries) with each line ending once in CR LF, French in a
# console, a PDF and a workbook that readers accept under accented names; the installer
# and uninstaller must handle a running program; moratix.exe must show its window on an
# accented data folder and end when it is closed (screenshots are left in dist/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

version=$(sed -n 's/^project(Moratix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$root/dist/Moratix-$version-windows-x64.zip"
[ -f "$zip" ] || { echo "no $zip: run scripts/package-windows.sh first" >&2; exit 1; }

# The Linux reference, and what the tests run with (Wine, Xvfb, the readers).
bash scripts/install-deps.sh
bash scripts/windows/install-deps.sh
bash scripts/build.sh moratix-calc shipped_data >/dev/null
linux_calc="$root/build/bin/moratix-calc"

tmp=$(mktemp -d)
export WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""
cleanup() {
  # Only this prefix's wineserver and the display started here.
  WINEPREFIX="$tmp/wine" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

unzip -q "$zip" -d "$tmp/app"
app="$tmp/app/Moratix-$version/bin"
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# Xvfb picks a free display itself and says which: a display already taken by another
# server would otherwise be used by the tests while this one failed to start.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3> "$tmp/display" >/dev/null 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 60); do
  display=$(tr -dc '0-9' < "$tmp/display")
  [ -n "$display" ] && break
  sleep 0.5
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

t0=$(date +%s)
wineboot -u >/dev/null 2>&1
# Wine's dialog font ("MS Shell Dlg", its Tahoma) is not among the fonts Qt finds, which then
# falls back to a serif face; Windows' own is a sans-serif like DejaVu Sans.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
  /v 'MS Shell Dlg' /d 'DejaVu Sans' /f >/dev/null 2>&1
wineserver -w
echo "Wine prefix ready in $(( $(date +%s) - t0 )) s"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each line of a Linux output ending once in CR LF: what moratix-calc.exe writes to a pipe or
# a file (the CSV already has CR LF everywhere, the text and JSON end their lines in LF).
crlf() { perl -pe 's/(?<!\r)\n$/\r\n/'; }

# $1 what, $2 the Linux output, $3 the Windows output: byte for byte, line ends included.
same_bytes() {
  if [ ! -s "$2" ]; then
    fail "$1: empty output"
  elif ! cmp -s <(crlf < "$2") "$3"; then
    fail "$1 differs from Linux (line ends shown as ^M\$):"
    diff <(crlf < "$2" | cat -A) <(cat -A "$3") | head -10 >&2 || true
  fi
}

# One case from each build in every format, with fresh settings and data folders on both
# sides. $1 name, $2 case file, $3 options file (may be absent).
compare_case() {
  local name=$1 case=$2 argsfile=$3 args=() format
  # One line for read, which fails at an end of file without a line end.
  if [ -f "$argsfile" ]; then read -r -a args < <(tr '\n' ' ' < "$argsfile"; echo); fi
  for format in text csv json; do
    mkdir -p "$tmp/l/$name.$format/data" "$tmp/w/$name.$format/data"
    env -u MORATIX_DATA_DIR HOME="$tmp/l/$name.$format" XDG_CONFIG_HOME="$tmp/l/$name.$format/config" \
      "$linux_calc" --data-dir "$tmp/l/$name.$format/data" --today 31/12/2025 --format "$format" \
      "${args[@]}" "$case" > "$tmp/l/$name.$format.out"
    if ! wine "$app/moratix-calc.exe" --data-dir "$(winpath "$tmp/w/$name.$format/data")" \
        --today 31/12/2025 --format "$format" "${args[@]}" "$(winpath "$case")" \
        > "$tmp/w/$name.$format.out" 2> "$tmp/w/$name.$format.err"; then
      fail "$name: moratix-calc.exe --format $format failed: $(cat "$tmp/w/$name.$format.err")"
      continue
    fi
    same_bytes "$name --format $format" "$tmp/l/$name.$format.out" "$tmp/w/$name.$format.out"
  done
}

compare_case Exemple "$root/data/examples/Exemple.dos" /nonexistent
count=1
for case in "$root"/tests/data/acceptance/*.dos; do
  name=$(basename "$case" .dos)
  compare_case "$name" "$case" "${case%.dos}.args"
  count=$((count + 1))
done
echo "$count cases compared with the Linux build in text, CSV and JSON"

# A firm's own names: a data folder and a case with accents, the summaries of that folder,
# and the documents written under accented names, which must be the only files made.
firm="$tmp/Données Cabinet"
mkdir -p "$firm/data" "$firm/Dossiers" "$tmp/l/firm/data"
cp "$root/data/examples/Exemple.dos" "$firm/Dossiers/Société Lefèvre.dos"
for summary in csv json; do
  env -u MORATIX_DATA_DIR HOME="$tmp/l/firm" XDG_CONFIG_HOME="$tmp/l/firm/config" \
    "$linux_calc" --data-dir "$tmp/l/firm/data" --today 31/12/2025 --summary "$summary" \
    "$firm/Dossiers" > "$tmp/l/summary.$summary"
  if wine "$app/moratix-calc.exe" --data-dir "$(winpath "$firm/data")" --today 31/12/2025 \
      --summary "$summary" "$(winpath "$firm/Dossiers")" > "$tmp/w/summary.$summary" 2> "$tmp/w/summary.err"; then
    # The files are named as each system names them: the Windows path is put back in Linux form.
    perl -pe 's/Z:(?:\\\\|\\)/\//; s/(?:\\\\|\\)/\//g if /Soci/' "$tmp/w/summary.$summary" > "$tmp/w/summary.$summary.paths"
    same_bytes "--summary $summary of an accented folder" "$tmp/l/summary.$summary" "$tmp/w/summary.$summary.paths"
  else
    fail "--summary $summary of an accented folder failed: $(cat "$tmp/w/summary.err")"
  fi
done
before=$(ls "$firm/Dossiers" | sort)
if wine "$app/moratix-calc.exe" --data-dir "$(winpath "$firm/data")" --today 13/12/2026 \
    --pdf "$(winpath "$firm/Dossiers/été.pdf")" --xlsx "$(winpath "$firm/Dossiers/été.xlsx")" \
    "$(winpath "$firm/Dossiers/Société Lefèvre.dos")" > "$tmp/docs.out" 2> "$tmp/docs.err"; then
  pdftotext "$firm/Dossiers/été.pdf" - 2>/dev/null | grep -q 'Solde' \
    || fail "été.pdf is not read back with its statement"
  unzip -tq "$firm/Dossiers/été.xlsx" >/dev/null 2>&1 \
    || fail "été.xlsx is not a whole workbook ($(stat -c %s "$firm/Dossiers/été.xlsx" 2>/dev/null) bytes)"
  made=$(comm -13 <(echo "$before") <(ls "$firm/Dossiers" | sort) | tr '\n' '|')
  [ "$made" = "été.pdf|été.xlsx|" ] || fail "the documents made other files than été.pdf and été.xlsx: $made"
else
  fail "moratix-calc.exe could not write été.pdf and été.xlsx: $(cat "$tmp/docs.err")"
fi
# A refused case's message, and the help, read in a console as French: `script` gives Wine a
# terminal, which Wine turns into the program's console.
script -qec "wine '$app/moratix-calc.exe' --help" /dev/null > "$tmp/console.txt" 2>&1 || true
grep -q 'données' "$tmp/console.txt" \
  || { fail "the help is not French in a console:"; grep -a -m3 'donn' "$tmp/console.txt" >&2 || head -5 "$tmp/console.txt" >&2; }

# A window of moratix.exe wider than $2 pixels whose title starts with $1.
window_of() {
  xwininfo -root -tree 2>/dev/null | awk -v title="\"$1" -v min="$2" '
    /"moratix.exe"/ && index($0, title) { split($0, a, /\) +/); split(a[2], g, /[x+]/); if (g[1] > min) { print $1; exit } }'
}
wait_for_window() { # title min-width seconds
  local id=""
  for _ in $(seq 1 "$3"); do
    id=$(window_of "$1" "$2")
    [ -n "$id" ] && break
    sleep 1
  done
  echo "$id"
}
screenshot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$1" 2>/dev/null; }

# A Moratix process of this prefix still there, named by its program ($1: moratix.exe).
running() { pgrep -f "$1" >/dev/null 2>&1; }

# The installer, silent: the programs land in Program Files and run from there. The
# uninstaller leaves them while Moratix runs, saying it failed; once Moratix is closed it
# takes them away, its registry key with them, but leaves the user's data folder. It is run
# in place (_?=) to wait for it and read its status. The uninstaller reads the folder to the
# end of its command line, unquoted: given as two words, Wine joins them with a space.
setup="$root/dist/Moratix-$version-setup.exe"
installed="$WINEPREFIX/drive_c/Program Files/Moratix"
uninstall() { wine 'C:\Program Files\Moratix\Desinstaller.exe' /S '_?=C:\Program' 'Files\Moratix' >/dev/null 2>&1; }
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Moratix"
mkdir -p "$WINEPREFIX/drive_c/Moratix_Donnees"
echo "dossier de l'utilisateur" > "$WINEPREFIX/drive_c/Moratix_Donnees/garder.txt"
if [ ! -f "$setup" ]; then
  fail "no installer $setup"
elif ! wine "$setup" /S >/dev/null 2>&1 || [ ! -f "$installed/bin/moratix-calc.exe" ]; then
  fail "the installer did not put moratix-calc.exe in Program Files"
else
  wine "$installed/bin/moratix-calc.exe" --data-dir "$(winpath "$tmp/w/Exemple.json/data")" --today 31/12/2025 \
    --format json "$(winpath "$root/data/examples/Exemple.dos")" > "$tmp/installed.json" 2>/dev/null \
    || fail "the installed moratix-calc.exe failed"
  same_bytes "the installed moratix-calc.exe" "$tmp/l/Exemple.json.out" "$tmp/installed.json"
  [ -f "$menu/Moratix.lnk" ] || fail "the installer made no Start-menu entry"

  mkdir -p "$tmp/running"
  MORATIX_DATA_DIR="$(winpath "$tmp/running")" wine "$installed/bin/moratix.exe" >/dev/null 2>&1 &
  open_pid=$!
  [ -n "$(wait_for_window "" 0 60)" ] || fail "the installed moratix.exe showed no window"
  if uninstall; then
    fail "the uninstaller reported success while Moratix was open"
  fi
  [ -f "$installed/bin/moratix.exe" ] || fail "the uninstaller removed the program while it was open"
  if wine "$setup" /S >/dev/null 2>&1; then
    fail "the installer reported success while Moratix was open"
  fi
  kill "$open_pid" 2>/dev/null || true
  pkill -KILL -f 'Files.Moratix.bin.moratix.exe' 2>/dev/null || true
  for _ in $(seq 1 20); do running 'Files.Moratix.bin.moratix.exe' || break; sleep 0.5; done

  uninstall || fail "the uninstaller failed with Moratix closed"
  [ ! -e "$installed/bin" ] || fail "the uninstaller left the programs"
  [ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
  ! wine reg query 'HKLM\Software\Moratix' >/dev/null 2>&1 || fail "the uninstaller left HKLM\\Software\\Moratix"
  [ -f "$WINEPREFIX/drive_c/Moratix_Donnees/garder.txt" ] || fail "the uninstaller removed the data folder"
fi

# The window, used as a firm would: started on a data folder with an accent (with the firm's
# identity file, or the first start stops on the message asking for it), a case typed,
# saved and shown, its workbook made, then closed with "Quitter": the process must end.
# Wine's own desktop stands in for a window manager: without one, dialogs opened over the
# window are never painted.
gui="$tmp/gui/Données Cabinet"
mkdir -p "$gui"
printf 'Cabinet Essai\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFrancePart.txt\r\n 0 \r\n' > "$gui/identite.txt"
MORATIX_DATA_DIR="$(winpath "$gui")" wine explorer /desktop=Moratix,1280x900 \
  "$(winpath "$app/moratix.exe")" >/dev/null 2>&1 &
gui_pid=$!
main=$(wait_for_window "Calcul des Moratix - Version" 600 60)
if [ -z "$main" ]; then
  fail "moratix.exe showed no main window within 60 s"
  xwininfo -root -tree >&2 || true
else
  sleep 3 # let it finish drawing before the picture
  mkdir -p dist
  screenshot dist/moratix-wine.png
  echo "window shown; screenshot in dist/moratix-wine.png"
  # Wine draws the frame inside its desktop: the client area starts 4 pixels right and 23
  # down of the window's corner. The places below are the fields' places in that area.
  read -r wx wy < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x + 4, y + 23 }')
  click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.5; }
  type_text() { xdotool type --delay 40 "$1"; }
  click 552 225; type_text "Société Dupont"     # Nom du dossier
  click 473 253; type_text "10000"              # Montant initial
  click 463 337; type_text "01/01/2020"         # Date de début du calcul
  click 463 365; type_text "31/12/2024"         # Date d'échéance
  click 734 225                                 # Enregistrer, then its message
  saved_message=$(wait_for_window "Calcul des Moratix\"" 0 30)
  if [ -n "$saved_message" ]; then
    xdotool key Return
    for _ in $(seq 1 20); do [ -z "$(window_of "Calcul des Moratix\"" 0)" ] && break; sleep 0.5; done
  else
    fail "saving the typed case showed no message"
  fi
  click 281 546                                 # Afficher
  statement=$(wait_for_window "Calcul des Moratix\"" 600 30)
  if [ -n "$statement" ]; then
    sleep 2
    screenshot dist/moratix-wine-statement.png
    echo "statement shown; screenshot in dist/moratix-wine-statement.png"
  else
    fail "the typed case showed no statement"
  fi
  # The case file keeps the name as typed; its file name is made of ASCII letters only.
  [ -f "$gui/Dossiers/Soci_t__Dupont.dos" ] || fail "the typed case was not saved in Dossiers"
  [ -f "$gui/Dossiers/~Travail.dos" ] || fail "no working copy was written in Dossiers"
  grep -q '^10 000,00' "$gui/Dossiers/Soci_t__Dupont.dos" 2>/dev/null \
    || fail "the saved case does not hold the amount typed"
  # xdotool sometimes types another accented letter than asked (its key mapping, not ours).
  iconv -f WINDOWS-1252 -t UTF-8 "$gui/Dossiers/Soci_t__Dupont.dos" 2>/dev/null | grep -q '^Soci[éèêë]t[éèêë] Dupont' \
    || fail "the saved case does not hold the name typed"

  xdotool key Escape; sleep 1                   # the statement's "Fermer"
  click 453 580                                 # Créer un document Excel
  for _ in $(seq 1 30); do [ -s "$gui/Temp.xlsx" ] && break; sleep 0.5; done
  unzip -tq "$gui/Temp.xlsx" >/dev/null 2>&1 \
    || fail "the window made no workbook in the accented data folder"
  # Wine has no spreadsheet to open it with, which the window says.
  opener_message=$(wait_for_window "Moratix\"" 0 10)
  [ -n "$opener_message" ] && { xdotool key Return; sleep 1; }

  click 516 9                                   # Quitter, then the feedback prompt's "NON"
  feedback=$(wait_for_window "Moratix\"" 0 20)
  if [ -n "$feedback" ]; then
    read -r fx fy < <(xwininfo -id "$feedback" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    xdotool mousemove $((fx + 433)) $((fy + 149)) click 1
  else
    fail "Quitter showed no feedback prompt"
  fi
  for _ in $(seq 1 40); do running 'app.Moratix-[0-9.]*.bin.moratix.exe' || break; sleep 0.25; done
  if running 'app.Moratix-[0-9.]*.bin.moratix.exe'; then
    fail "moratix.exe still runs 10 s after Quitter"
    screenshot dist/moratix-wine-after-quit.png
  fi
  # Settings belong in the registry on Windows, not in a file.
  wine reg query 'HKCU\SOFTWARE\Moratix' 2>/dev/null | grep -q 'REG_SZ' \
    || fail "the window left no settings under HKEY_CURRENT_USER\\SOFTWARE\\Moratix"
fi
kill "$gui_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true

if [ "$failures" -ne 0 ]; then
  echo "$failures Windows check(s) failed" >&2
  exit 1
fi
echo "Windows package OK under Wine"
