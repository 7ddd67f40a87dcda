#!/usr/bin/env bash
# Installs what is needed, builds, and starts Moratix. For now the program is the
# command-line calculator, shown here on the shipped example case; extra arguments are
# passed to it (try --format json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/bin/moratix-calc --today 31/12/2024 "$@" build/share/moratix/examples/Exemple.dos
