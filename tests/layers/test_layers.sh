#!/usr/bin/env bash
# Each layer includes only what is below it: the core nothing with a widget or a painter,
# the painted statement nothing of the window, and nothing below the programs includes
# their code. A file that reaches up is named with the line that does it.
set -uo pipefail
src="$1"
status=0
check() { # folder, then the layers it must not include
  local folder="$1"; shift
  for layer in "$@"; do
    if grep -rn --include='*.h' --include='*.cpp' "#include \"$layer/" "$src/$folder"; then
      echo "$folder/ includes $layer/, a layer above it" >&2
      status=1
    fi
  done
}
check core reports window cli
check reports window cli
check window cli
check cli window
# And the core links no widget: its headers name no widget class.
if grep -rln --include='*.h' --include='*.cpp' -E '#include <Q(Widget|Dialog|LineEdit|PushButton|Painter|PdfWriter)' "$src/core"; then
  echo "the core includes a widget or painter header" >&2
  status=1
fi
exit $status
