#!/usr/bin/env bash
# Sample run: generates three CTD casts and bin-averages them with the Layer Mean launcher,
# headless, then prints where the output is. Everything it writes, settings included,
# stays under the build folder (build/sample/), so the user's own settings are untouched.
#
#   tools/sample-run.sh            (BUILD_DIR=other/build tools/sample-run.sh for another build)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BIN="$BUILD_DIR/bin"
for program in sample_cast LayerMeanCmd; do
  if [ ! -x "$BIN/$program" ]; then
    echo "sample-run: $BIN/$program is missing; build the suite first (./setup.sh)" >&2
    exit 1
  fi
done
BIN="$(cd "$BIN" && pwd)"
SAMPLE="$(cd "$BUILD_DIR" && pwd)/sample"

mkdir -p "$SAMPLE/home" "$SAMPLE/casts" "$SAMPLE/setup" "$SAMPLE/averaged" "$SAMPLE/runtime"
chmod 700 "$SAMPLE/runtime"
# The suite's settings (.ini file, class registrations) go to a folder of the sample run.
export CASTFLOW_HOME="$SAMPLE/home"
# No window opens: the module runs on the offscreen platform and boxes go to standard error.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$SAMPLE/runtime"
LOG="$SAMPLE/launcher.log"
: > "$LOG"

# 1. Three casts to about 500 dbar and back, 24 scans per second.
"$BIN/sample_cast" "$SAMPLE/casts" 3 500 > /dev/null

# 2. The module's default program setup (1 dbar pressure bins): a launcher started without
#    options in a folder without one creates LayerMean.psa there.
SETUP="$SAMPLE/setup/LayerMean.psa"
if [ ! -f "$SETUP" ]; then
  (cd "$SAMPLE/setup" && "$BIN/LayerMeanCmd") 2>> "$LOG"
fi
if [ ! -f "$SETUP" ]; then
  echo "sample-run: the default program setup was not created; see $LOG" >&2
  exit 1
fi

# 3. Bin averaging, started at once (/S); existing output is overwritten.
rm -f "$SAMPLE/averaged/"*.cnv
"$BIN/LayerMeanCmd" "/P$SETUP" "/I$SAMPLE/casts/*.cnv" "/O$SAMPLE/averaged" /S 2>> "$LOG"

shopt -s nullglob
outputs=("$SAMPLE/averaged/"*.cnv)
if [ "${#outputs[@]}" -ne 3 ]; then
  echo "sample-run: bin averaging did not write its three files; messages:" >&2
  grep -v -e '^This plugin does not support' -e '^QStandardPaths:' "$LOG" >&2 || true
  exit 1
fi

echo "Sample run: three generated casts bin-averaged into 1 dbar pressure bins, down and up."
echo "  input casts:   $SAMPLE/casts"
echo "  program setup: $SETUP"
echo "  output:        $SAMPLE/averaged"
for file in "${outputs[@]}"; do
  bins=$(sed -n 's/^# nvalues = \([0-9]*\).*/\1/p' "$file" | head -n 1)
  echo "    $(basename "$file"): $bins bins"
done
