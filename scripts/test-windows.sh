#!/usr/bin/env bash
# Tests the Windows package of scripts/package-windows.sh under Wine, on a virtual display:
# moratix-calc.exe must give the same JSON statements as the Linux build for the shipped
# example and every acceptance case, write a PDF and a workbook that readers accept, and
# moratix.exe must show its window (a screenshot is left in dist/moratix-wine.png).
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

display=$((100 + RANDOM % 300))
Xvfb ":$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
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

# One statement from each build, with fresh settings and data folders on both sides.
# $1 name, $2 case file, $3 options file (may be absent).
compare_case() {
  local name=$1 case=$2 argsfile=$3 args=()
  # One line for read, which fails at an end of file without a line end.
  if [ -f "$argsfile" ]; then read -r -a args < <(tr '\n' ' ' < "$argsfile"; echo); fi
  mkdir -p "$tmp/l/$name/data" "$tmp/w/$name/data"
  env -u MORATIX_DATA_DIR HOME="$tmp/l/$name" XDG_CONFIG_HOME="$tmp/l/$name/config" \
    "$linux_calc" --data-dir "$tmp/l/$name/data" --today 31/12/2025 --format json \
    "${args[@]}" "$case" > "$tmp/l/$name.json"
  if ! wine "$app/moratix-calc.exe" --data-dir "$(winpath "$tmp/w/$name/data")" \
      --today 31/12/2025 --format json "${args[@]}" "$(winpath "$case")" \
      > "$tmp/w/$name.json" 2> "$tmp/w/$name.err"; then
    fail "$name: moratix-calc.exe failed: $(cat "$tmp/w/$name.err")"
    return
  fi
  if ! diff <(tr -d '\r' < "$tmp/l/$name.json") <(tr -d '\r' < "$tmp/w/$name.json") > "$tmp/$name.diff"; then
    fail "$name: the JSON differs from Linux:"; head -20 "$tmp/$name.diff" >&2
  elif [ ! -s "$tmp/l/$name.json" ]; then
    fail "$name: empty statement"
  fi
}

compare_case Exemple "$root/data/examples/Exemple.dos" /nonexistent
count=1
for case in "$root"/tests/data/acceptance/*.dos; do
  name=$(basename "$case" .dos)
  compare_case "$name" "$case" "${case%.dos}.args"
  count=$((count + 1))
done
echo "$count statements compared with the Linux build"

# The documents, as a reader sees them.
mkdir -p "$tmp/docs/data"
if wine "$app/moratix-calc.exe" --data-dir "$(winpath "$tmp/docs/data")" --today 13/12/2026 \
    --pdf "$(winpath "$tmp/docs/Exemple.pdf")" --xlsx "$(winpath "$tmp/docs/Exemple.xlsx")" \
    "$(winpath "$root/data/examples/Exemple.dos")" > "$tmp/docs/out.txt" 2> "$tmp/docs/err.txt"; then
  pdftotext "$tmp/docs/Exemple.pdf" - > "$tmp/docs/pdf.txt" 2>/dev/null \
    && grep -q 'Solde' "$tmp/docs/pdf.txt" \
    || fail "the PDF is not read back with its statement"
  unzip -tq "$tmp/docs/Exemple.xlsx" >/dev/null || fail "the workbook is not a whole zip file"
else
  fail "moratix-calc.exe could not write the PDF and workbook: $(cat "$tmp/docs/err.txt")"
fi

# The installer, silent: the programs land in Program Files and run from there, and the
# uninstaller takes them away but leaves the user's data folder.
setup="$root/dist/Moratix-$version-setup.exe"
installed="$WINEPREFIX/drive_c/Program Files/Moratix"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Moratix"
mkdir -p "$WINEPREFIX/drive_c/Moratix_Donnees"
echo "dossier de l'utilisateur" > "$WINEPREFIX/drive_c/Moratix_Donnees/garder.txt"
if [ ! -f "$setup" ]; then
  fail "no installer $setup"
elif ! wine "$setup" /S >/dev/null 2>&1 || [ ! -f "$installed/bin/moratix-calc.exe" ]; then
  fail "the installer did not put moratix-calc.exe in Program Files"
else
  wine "$installed/bin/moratix-calc.exe" --today 31/12/2025 --format json \
    "$(winpath "$root/data/examples/Exemple.dos")" > "$tmp/installed.json" 2>/dev/null \
    && diff -q <(tr -d '\r' < "$tmp/installed.json") <(tr -d '\r' < "$tmp/l/Exemple.json") >/dev/null \
    || fail "the installed moratix-calc.exe does not give the example's statement"
  [ -f "$menu/Moratix.lnk" ] || fail "the installer made no Start-menu entry"
  # The uninstaller hands over to a copy of itself and returns at once: wait for this
  # prefix's processes to end.
  wine "$installed/Desinstaller.exe" /S >/dev/null 2>&1 || true
  wineserver -w
  [ ! -e "$installed/bin" ] || fail "the uninstaller left the programs"
  [ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
  [ -f "$WINEPREFIX/drive_c/Moratix_Donnees/garder.txt" ] || fail "the uninstaller removed the data folder"
fi

# The window, used as a firm would: started with its own data folder (with the firm's
# identity file, or the first start stops on the message asking for it), a case typed,
# saved and shown. Wine's own desktop stands in for a window manager: without one, dialogs
# opened over the window are never painted.
gui="$tmp/gui"
mkdir -p "$gui"
printf 'Cabinet Essai\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFrancePart.txt\r\n 0 \r\n' > "$gui/identite.txt"
MORATIX_DATA_DIR="$(winpath "$gui")" wine explorer /desktop=Moratix,1280x900 \
  "$(winpath "$app/moratix.exe")" >/dev/null 2>&1 &
gui_pid=$!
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
  click 552 225; type_text "Dupont Wine"        # Nom du dossier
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
  [ -f "$gui/Dossiers/Dupont_Wine.dos" ] || fail "the typed case was not saved in Dossiers"
  [ -f "$gui/Dossiers/~Travail.dos" ] || fail "no working copy was written in Dossiers"
  grep -q '^10 000,00' "$gui/Dossiers/Dupont_Wine.dos" 2>/dev/null \
    || fail "the saved case does not hold the amount typed"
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
