#!/usr/bin/env bash
# Sample run: generates a raw CTD cast, converts it with the Raw Decode launcher and
# bin-averages the converted file with the Layer Mean launcher, headless, then prints where
# each output is. Everything it writes, settings included, stays under the build folder
# (build/sample/), so the user's own settings are untouched.
#
#   tools/sample-run.sh            (BUILD_DIR=other/build tools/sample-run.sh for another build)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BIN="$BUILD_DIR/bin"
for program in rawgen RawDecodeCmd LayerMeanCmd libRawDecode.so libLayerMean.so; do
  if [ ! -e "$BIN/$program" ]; then
    echo "sample-run: $BIN/$program is missing; build the suite first (./setup.sh)" >&2
    exit 1
  fi
done
BIN="$(cd "$BIN" && pwd)"
SAMPLE="$(cd "$BUILD_DIR" && pwd)/sample"
RAW="$SAMPLE/raw"
CONVERTED="$SAMPLE/converted"
AVERAGED="$SAMPLE/averaged"

mkdir -p "$SAMPLE/home" "$RAW" "$SAMPLE/setup" "$CONVERTED" "$AVERAGED" "$SAMPLE/runtime"
chmod 700 "$SAMPLE/runtime"
# The suite's settings (.ini file, class registrations) go to a folder of the sample run.
export CASTFLOW_HOME="$SAMPLE/home"
# No window opens: the modules run on the offscreen platform and boxes go to standard error.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$SAMPLE/runtime"
LOG="$SAMPLE/launcher.log"
: > "$LOG"

# Stops with the step that failed and the messages the programs wrote.
fail() {
  echo "sample-run: $1; messages:" >&2
  grep -v -e '^This plugin does not support' -e '^QStandardPaths:' "$LOG" >&2 || true
  exit 1
}

# 1. A raw cast of a deck unit (24 scans per second, to 500 dbar and back) with its
#    instrument configuration beside it (cast01.con).
rm -f "$RAW/"*
"$BIN/rawgen" cast "$RAW/cast01.hex" > /dev/null 2>> "$LOG" || fail "the raw cast could not be generated"
[ -s "$RAW/cast01.hex" ] && [ -s "$RAW/cast01.con" ] || fail "rawgen wrote no raw cast"

# 2. The conversion setup: scan count, pressure, depth, temperature, conductivity, salinity
#    and oxygen, as ASCII rows of a .cnv file. Written once; edit it to try other variables.
CONVERT_SETUP="$SAMPLE/setup/RawDecode.psa"
if [ ! -f "$CONVERT_SETUP" ]; then
  # The template's @RAW@ and @CONVERTED@ become this run's folders (taken literally).
  template="$(cat tools/sample_setup/RawDecode.psa.in)"
  template="${template//@RAW@/"$RAW"}"
  printf '%s\n' "${template//@CONVERTED@/"$CONVERTED"}" > "$CONVERT_SETUP"
fi

# 3. Conversion, started at once (/S) with the cast's configuration (/C); existing output
#    is overwritten.
rm -f "$CONVERTED/"*.cnv
"$BIN/RawDecodeCmd" "/P$CONVERT_SETUP" "/C$RAW/cast01.con" "/I$RAW/*.hex" "/O$CONVERTED" /S 2>> "$LOG" ||
  fail "the Raw Decode launcher failed"
[ -s "$CONVERTED/cast01.cnv" ] || fail "raw conversion wrote no converted file"

# 4. The bin averaging setup (1 dbar pressure bins): a launcher started without options in
#    a folder without one creates LayerMean.psa there.
AVERAGE_SETUP="$SAMPLE/setup/LayerMean.psa"
if [ ! -f "$AVERAGE_SETUP" ]; then
  # Its sheet closes as by Cancel, so the launcher says nothing ran (exit status 1).
  (cd "$SAMPLE/setup" && "$BIN/LayerMeanCmd") 2>> "$LOG" || true
fi
[ -f "$AVERAGE_SETUP" ] || fail "the default bin averaging setup was not created"

# 5. Bin averaging of the converted cast, started at once.
rm -f "$AVERAGED/"*.cnv
"$BIN/LayerMeanCmd" "/P$AVERAGE_SETUP" "/I$CONVERTED/*.cnv" "/O$AVERAGED" /S 2>> "$LOG" ||
  fail "the Layer Mean launcher failed"
[ -s "$AVERAGED/cast01.cnv" ] || fail "bin averaging wrote no averaged file"

nvalues() { sed -n 's/^# nvalues = \([0-9]*\).*/\1/p' "$1" | head -n 1; }
echo "Sample run: a generated raw cast converted and bin-averaged into 1 dbar pressure bins."
echo "  raw cast:          $RAW/cast01.hex (configuration $RAW/cast01.con)"
echo "  conversion setup:  $CONVERT_SETUP"
echo "  converted:         $CONVERTED/cast01.cnv ($(nvalues "$CONVERTED/cast01.cnv") scans)"
echo "  averaging setup:   $AVERAGE_SETUP"
echo "  averaged:          $AVERAGED/cast01.cnv ($(nvalues "$AVERAGED/cast01.cnv") bins)"
