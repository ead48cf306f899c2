#!/usr/bin/env bash
# Report benchmarks over the large demo data set: a private cluster (kept between runs) with the
# demo day grown by --scale (1301 gives 13,000 lots and about 1,000 pages of R01, and 1,300 lots of
# 40 records on the night line for the checkpoint reports). The cluster writes with fsync on, as a
# production server does.
#   bench/reports_bench.sh [SCALE] [benchmark options...]
# The checkpoint reports' queries, three runs each with their median:
#   bench/reports_bench.sh 1301 --benchmark_filter='(R03_Calha|R21_Medulas|R23_Cronologia|R03_Curral)_Consulta' \
#       --benchmark_repetitions=3
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELTA_BUILD_DIR:-$root/build}
scale=${1:-1301}; shift || true
base=${VELTA_BENCH_DIR:-/tmp/velta-bench-reports}
export VELTA_DATA_DIR=$base/cluster VELTA_CONFIG_DIR=$base/config VELTA_DB_PORT=${VELTA_BENCH_PORT:-5496}
if [ "$(cat "$base/escala" 2>/dev/null)" != "$scale fsync" ]; then
  echo "reports_bench: building the data set (scale $scale)..." >&2
  "$root/tools/velta-db" stop >/dev/null 2>&1 || true
  rm -rf "$base"
  "$root/tools/velta-db" init --scale "$scale"
  echo "$scale fsync" > "$base/escala"
else
  "$root/tools/velta-db" start
fi
trap '"$root/tools/velta-db" stop >/dev/null 2>&1 || true' EXIT
"$build/bin/reports_bench" "$@"
