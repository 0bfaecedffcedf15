#!/usr/bin/env bash
# Sample run: generates a raw CTD cast, converts it with the Raw Decode launcher, adds
# derived variables with the Derive launcher, bin-averages the derived file with the Layer
# Mean launcher and exports it as text with the Table Dump launcher; aligns the converted
# temperature with the Lag Shift launcher and corrects the aligned conductivity with the Wall
# Heat launcher; all headless, then prints where each output is. Everything it writes, settings included, stays under the build folder
# (build/sample/), so the user's own settings are untouched.
#
#   tools/sample-run.sh            (BUILD_DIR=other/build tools/sample-run.sh for another build)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BIN="$BUILD_DIR/bin"
for program in rawgen RawDecodeCmd DeriveCmd LayerMeanCmd LagShiftCmd WallHeatCmd libRawDecode.so libDerive.so \
    libLayerMean.so libLagShift.so libWallHeat.so; do
  if [ ! -e "$BIN/$program" ]; then
    echo "sample-run: $BIN/$program is missing; build the suite first (./setup.sh)" >&2
    exit 1
  fi
done
BIN="$(cd "$BIN" && pwd)"
SAMPLE="$(cd "$BUILD_DIR" && pwd)/sample"
RAW="$SAMPLE/raw"
CONVERTED="$SAMPLE/converted"
DERIVED="$SAMPLE/derived"
AVERAGED="$SAMPLE/averaged"
ALIGNED="$SAMPLE/aligned"
CORRECTED="$SAMPLE/corrected"

mkdir -p "$SAMPLE/home" "$RAW" "$SAMPLE/setup" "$CONVERTED" "$DERIVED" "$AVERAGED" "$ALIGNED" "$CORRECTED" "$SAMPLE/runtime"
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

# Writes the program setup FILE (root element ROOT) with the elements every module's setup
# starts with: its server name, the input folder with no file chosen yet, the output folder
# with no name append or output file. HEAD (may be empty) holds the module's own elements
# that come before the input folder; its elements after those come on standard input.
#   write_setup FILE ROOT SERVERNAME INPUTDIR OUTPUTDIR [HEAD] <<PSA ... PSA
write_setup() {
  local file="$1" root="$2" server="$3" input="$4" output="$5" head="${6:-}"
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<%s>\n' "$root"
    printf '\t<Version value="1.0" />\n\t<ServerName value="%s" />\n' "$server"
    [ -z "$head" ] || printf '%s\n' "$head"
    printf '\t<InputDir value="%s" />\n\t<InputFileArray size="0" GrowBy="10" />\n' "$input"
    printf '\t<OutputDir value="%s" />\n\t<NameAppend value="" />\n\t<OutputFile value="" />\n' "$output"
    printf '\t<LastProcessed value="0" />\n'
    cat
    printf '</%s>\n' "$root"
  } > "$file"
}

# Has the launcher PROGRAM create its default program setup FILE (a setup of WHAT) in the
# setup folder when there is none yet.
#   default_setup PROGRAM FILE WHAT
default_setup() {
  local program="$1" file="$2" what="$3"
  if [ ! -f "$file" ]; then
    # Started without options its sheet closes as by Cancel, so the launcher says nothing
    # ran (exit status 1).
    (cd "$SAMPLE/setup" && "$BIN/$program") 2>> "$LOG" || true
  fi
  [ -f "$file" ] || fail "the default $what setup was not created"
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

# 4. The derivation setup: sigma-theta, potential temperature, Chen-Millero sound velocity
#    and the descent rate over a 2 s window. Written once; edit it to try other variables.
DERIVE_SETUP="$SAMPLE/setup/Derive.psa"
if [ ! -f "$DERIVE_SETUP" ]; then
  # Its own elements before the input folder: the cast's configuration.
  instrument="$(printf '\t<InstrumentPath value="%s" />\n\t<InstrumentMatch value="0" />' "$RAW/cast01.con")"
  write_setup "$DERIVE_SETUP" Derive Derive "$CONVERTED" "$DERIVED" "$instrument" <<PSA
	<CalcArray size="4">
		<Calc index="0" CalcID="15" Ordinal="0" UnitID="53" ParameterCount="0" />
		<Calc index="1" CalcID="62" Ordinal="0" UnitID="6" ParameterCount="0" />
		<Calc index="2" CalcID="74" Ordinal="0" UnitID="33" ParameterCount="0" />
		<Calc index="3" CalcID="18" Ordinal="0" UnitID="32" ParameterCount="1">
			<Parameter index="0" value="2" />
		</Calc>
	</CalcArray>
PSA
fi

# 5. Derivation of the converted cast, started at once with the cast's configuration.
rm -f "$DERIVED/"*.cnv
"$BIN/DeriveCmd" "/P$DERIVE_SETUP" "/C$RAW/cast01.con" "/I$CONVERTED/*.cnv" "/O$DERIVED" /S 2>> "$LOG" ||
  fail "the Derive launcher failed"
[ -s "$DERIVED/cast01.cnv" ] || fail "derivation wrote no derived file"

# 6. The bin averaging setup (1 dbar pressure bins): a launcher started without options in
#    a folder without one creates LayerMean.psa there.
AVERAGE_SETUP="$SAMPLE/setup/LayerMean.psa"
default_setup LayerMeanCmd "$AVERAGE_SETUP" "bin averaging"

# 7. Bin averaging of the derived cast, started at once.
rm -f "$AVERAGED/"*.cnv
"$BIN/LayerMeanCmd" "/P$AVERAGE_SETUP" "/I$DERIVED/*.cnv" "/O$AVERAGED" /S 2>> "$LOG" ||
  fail "the Layer Mean launcher failed"
[ -s "$AVERAGED/cast01.cnv" ] || fail "bin averaging wrote no averaged file"

# 8. The alignment setup: the temperature advanced by 0.073 s (the other variables of the
#    input join the setup with an advance of 0 when the module reads the file). Written
#    once; edit it to try other advances.
SHIFT_SETUP="$SAMPLE/setup/LagShift.psa"
if [ ! -f "$SHIFT_SETUP" ]; then
  write_setup "$SHIFT_SETUP" Lag_Shift "Lag Shift" "$CONVERTED" "$ALIGNED" <<PSA
	<CalcArray size="1">
		<Calc index="0" CalcID="81" Ordinal="0" UnitID="6" ParameterCount="0" />
	</CalcArray>
	<ValArray size="1">
		<ValArrayItem index="0" value="0.073" />
	</ValArray>
PSA
fi
rm -f "$ALIGNED/"*.cnv
"$BIN/LagShiftCmd" "/P$SHIFT_SETUP" "/I$CONVERTED/*.cnv" "/O$ALIGNED" /S 2>> "$LOG" ||
  fail "the Lag Shift launcher failed"
[ -s "$ALIGNED/cast01.cnv" ] || fail "alignment wrote no aligned file"

# 9. The thermal correction setup (alpha 0.03, 1/beta 7 s; the cast has only the primary
#    sensors): a launcher started without options creates WallHeat.psa; then the aligned
#    cast is corrected.
HEAT_SETUP="$SAMPLE/setup/WallHeat.psa"
default_setup WallHeatCmd "$HEAT_SETUP" "thermal correction"
rm -f "$CORRECTED/"*.cnv
"$BIN/WallHeatCmd" "/P$HEAT_SETUP" "/I$ALIGNED/*.cnv" "/O$CORRECTED" /S 2>> "$LOG" ||
  fail "the Wall Heat launcher failed"
[ -s "$CORRECTED/cast01.cnv" ] || fail "thermal correction wrote no corrected file"

# 10. Text export of the averaged cast: a header file (.hdr) and a table (.asc) with column
#    labels at the top, tab-separated. The setup is written once; edit it to try others.
TEXT="$SAMPLE/text"
EXPORT_SETUP="$SAMPLE/setup/TableDump.psa"
for program in TableDumpCmd libTableDump.so; do
  [ -e "$BIN/$program" ] || fail "$BIN/$program is missing; build the suite first (./setup.sh)"
done
mkdir -p "$TEXT"
if [ ! -f "$EXPORT_SETUP" ]; then
  write_setup "$EXPORT_SETUP" Table_Dump "Table Dump" "$AVERAGED" "$TEXT" <<PSA
	<HeaderFile value="1" />
	<DataFile value="1" />
	<ExcludedMarkedBad value="0" />
	<LinesPerPage value="60" />
	<LabelColumns value="0" high="2" low="0" initialValue="2" />
	<ColumnSeparator value="1" high="3" low="0" initialValue="0" />
	<JulianDaysConvFmt value="0" high="4" low="0" initialValue="0" />
	<AddFirstColumn value="0" />
	<ConvertTime value="0" />
	<FirstColumnName value="" />
	<FirstColumnValue value="" />
	<ReplaceBadFlag value="0" />
	<BadFlagValue value="9.99e+29" />
	<CalcArray size="0" />
PSA
fi
rm -f "$TEXT/"*.hdr "$TEXT/"*.asc
"$BIN/TableDumpCmd" "/P$EXPORT_SETUP" "/I$AVERAGED/*.cnv" "/O$TEXT" /S 2>> "$LOG" ||
  fail "the Table Dump launcher failed"
[ -s "$TEXT/cast01.asc" ] && [ -s "$TEXT/cast01.hdr" ] || fail "text export wrote no table"

# 11. A picture of the averaged cast: a launcher started without options creates
#    ChartView.psa (a temperature profile), whose output type is then set to JPEG (2); an
#    automatic run writes one picture per cast and closes.
PLOTS="$SAMPLE/plots"
PLOT_SETUP="$SAMPLE/setup/ChartView.psa"
for program in ChartViewCmd libChartView.so; do
  [ -e "$BIN/$program" ] || fail "$BIN/$program is missing; build the suite first (./setup.sh)"
done
mkdir -p "$PLOTS"
if [ ! -f "$PLOT_SETUP" ]; then
  default_setup ChartViewCmd "$PLOT_SETUP" "plotting"
  sed -i 's|<OutputType value="0"|<OutputType value="2"|' "$PLOT_SETUP"
fi
rm -f "$PLOTS/"*.jpg
"$BIN/ChartViewCmd" "/P$PLOT_SETUP" "/I$AVERAGED/*.cnv" "/O$PLOTS" /A_p /S 2>> "$LOG" ||
  fail "the Chart View launcher failed"
[ -s "$PLOTS/cast01_p.jpg" ] || fail "plotting wrote no picture"

nvalues() { sed -n 's/^# nvalues = \([0-9]*\).*/\1/p' "$1" | head -n 1; }
echo "Sample run: a generated raw cast converted, derived, bin-averaged into 1 dbar pressure bins"
echo "exported as text and plotted; the converted cast also aligned and corrected for the thermal"
echo "mass of the conductivity cell."
echo "  raw cast:          $RAW/cast01.hex (configuration $RAW/cast01.con)"
echo "  conversion setup:  $CONVERT_SETUP"
echo "  converted:         $CONVERTED/cast01.cnv ($(nvalues "$CONVERTED/cast01.cnv") scans)"
echo "  derivation setup:  $DERIVE_SETUP"
echo "  derived:           $DERIVED/cast01.cnv ($(sed -n 's/^# nquan = \([0-9]*\).*/\1/p' "$DERIVED/cast01.cnv" | head -n 1) columns)"
echo "  averaging setup:   $AVERAGE_SETUP"
echo "  averaged:          $AVERAGED/cast01.cnv ($(nvalues "$AVERAGED/cast01.cnv") bins)"
echo "  alignment setup:   $SHIFT_SETUP"
echo "  aligned:           $ALIGNED/cast01.cnv"
echo "  correction setup:  $HEAT_SETUP"
echo "  corrected:         $CORRECTED/cast01.cnv"
echo "  text export setup: $EXPORT_SETUP"
echo "  text export:       $TEXT/cast01.hdr and $TEXT/cast01.asc ($(($(wc -l < "$TEXT/cast01.asc") - 1)) lines)"
echo "  plotting setup:    $PLOT_SETUP"
echo "  picture:           $PLOTS/cast01_p.jpg"
