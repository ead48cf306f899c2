#!/usr/bin/env bash
# Brings the throwaway test cluster up (with the template database every test clones) or down.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${VELTA_DATA_DIR:?}" "${VELTA_CONFIG_DIR:?}"
case ${1:-} in
  up)
    "$here/banco_teste.sh" down >/dev/null 2>&1 || true
    "$here/../../tools/velta-db" cluster --fast
    "$here/../../tools/velta-db" template velta_modelo --scale 1 ;;
  down)
    "$here/../../tools/velta-db" stop || true
    rm -rf "$VELTA_DATA_DIR" "$VELTA_CONFIG_DIR" ;;
  *) echo "usage: banco_teste.sh up|down" >&2; exit 2 ;;
esac
