#!/usr/bin/env bash
# Installs what is needed, builds, and starts Moratix. Without a display (a server, a
# container) the command-line calculator shows the shipped example case instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh moratix moratix-calc shipped_data
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/bin/moratix "$@"
fi
echo "Pas d'écran graphique : voici le calcul du dossier d'exemple par moratix-calc." >&2
exec ./build/bin/moratix-calc --today 31/12/2024 "$@" build/share/moratix/examples/Exemple.dos
