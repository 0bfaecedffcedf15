#!/usr/bin/env bash
# Sample run: generates a raw CTD cast with a bottle log and runs every module of the suite
# on it through its launcher, headless: Raw Decode converts it (and writes its bottle file),
# Bottle Summary summarises the bottles, Derive adds derived variables, Layer Mean
# bin-averages, Table Dump exports text that Table Load reads back, Buoyancy adds stability,
# Lag Shift aligns and Wall Heat corrects, Heave Cut, Spike Trim and Kernel Smooth edit and
# smooth, Split halves the cast, Flag Pick turns scan marks into scan ranges, and Chart
# View draws a picture; then it prints where each output is. It leaves a program setup of
# every module in the setup folder, rewritten by every run. Everything it writes, settings
# included, stays under the build folder (build/sample/, or SAMPLE_DIR when set), so the
# user's own settings are untouched.
#
#   tools/sample-run.sh            (BUILD_DIR=other/build tools/sample-run.sh for another build)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build}"
BIN="$BUILD_DIR/bin"
MODULES=(RawDecode BottleTally Derive LayerMean LagShift WallHeat TableDump TableLoad Buoyancy HeaveCut SpikeTrim
  KernelSmooth Split FlagPick ChartView)
programs=(rawgen)
for module in "${MODULES[@]}"; do programs+=("${module}Cmd" "lib${module}.so"); done
for program in "${programs[@]}"; do
  if [ ! -e "$BIN/$program" ]; then
    echo "sample-run: $BIN/$program is missing; build the suite first (./setup.sh)" >&2
    exit 1
  fi
done
BIN="$(cd "$BIN" && pwd)"
SAMPLE="${SAMPLE_DIR:-$BUILD_DIR/sample}"
mkdir -p "$SAMPLE"
SAMPLE="$(cd "$SAMPLE" && pwd)"
SETUP="$SAMPLE/setup"
RAW="$SAMPLE/raw"
CONVERTED="$SAMPLE/converted"
BOTTLES="$SAMPLE/bottles"
DERIVED="$SAMPLE/derived"
AVERAGED="$SAMPLE/averaged"
ALIGNED="$SAMPLE/aligned"
CORRECTED="$SAMPLE/corrected"
TEXT="$SAMPLE/text"
LOADED="$SAMPLE/loaded"
STABILITY="$SAMPLE/stability"
EDITED="$SAMPLE/edited"
TRIMMED="$SAMPLE/trimmed"
SMOOTHED="$SAMPLE/smoothed"
HALVES="$SAMPLE/halves"
PLOTS="$SAMPLE/plots"
FOLDERS=("$RAW" "$CONVERTED" "$BOTTLES" "$DERIVED" "$AVERAGED" "$ALIGNED" "$CORRECTED" "$TEXT" "$LOADED" "$STABILITY"
  "$EDITED" "$TRIMMED" "$SMOOTHED" "$HALVES" "$PLOTS")

mkdir -p "$SAMPLE/home" "$SETUP" "${FOLDERS[@]}" "$SAMPLE/runtime"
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

# Has the launcher PROGRAM create its default program setup (named FILE) in the setup
# folder: a launcher started without options writes it into the current folder when there
# is none, and, with no display to open its window on, closes unrun (exit status 1).
#   default_setup PROGRAM FILE WHAT
default_setup() {
  local program="$1" file="$2" what="$3"
  rm -f "$file"
  (cd "$SETUP" && "$BIN/$program") 2>> "$LOG" || true
  [ -f "$file" ] || fail "the default $what setup was not created"
}

# Runs the launcher PROGRAM with the remaining arguments (/S added) and checks that it wrote
# OUTPUT (a file that must not be empty).
#   run_module WHAT OUTPUT PROGRAM [options...]
run_module() {
  local what="$1" output="$2" program="$3"
  shift 3
  "$BIN/$program" "$@" /S 2>> "$LOG" || fail "the $what launcher ($program) failed"
  [ -s "$output" ] || fail "$what wrote nothing ($output is missing)"
}

# Every setup is written again by every run, so that each one works with this run's data
# and folders: copy one elsewhere to try other settings.
for folder in "${FOLDERS[@]}"; do rm -f "$folder/"*; done

# 1. A raw cast of a deck unit (24 scans per second, to 500 dbar and back) with its
#    instrument configuration (cast01.con) and a bottle log of 6 firings (cast01.bl) beside
#    it, and a scan mark file (cast01.mrk: mark number, scan, time) for Flag Pick.
"$BIN/rawgen" cast "$RAW/cast01.hex" --bottles 6 > /dev/null 2>> "$LOG" || fail "the raw cast could not be generated"
[ -s "$RAW/cast01.hex" ] && [ -s "$RAW/cast01.con" ] && [ -s "$RAW/cast01.bl" ] || fail "rawgen wrote no raw cast"
printf '* scan marks of cast01\r\n1, 4800, 10:03:20\r\n2, 9600, 10:06:40\r\n3, 14400, 10:10:00\r\n' > "$RAW/cast01.mrk"

# 2. Conversion: scan count, pressure, depth, temperature, conductivity, salinity and oxygen
#    as ASCII rows of a .cnv file, and a bottle file (.ros) with the scan ranges of the
#    bottle log; started at once (/S) with the cast's configuration (/C).
CONVERT_SETUP="$SETUP/RawDecode.psa"
template="$(cat tools/sample_setup/RawDecode.psa.in)"
template="${template//@RAW@/"$RAW"}"
printf '%s\n' "${template//@CONVERTED@/"$CONVERTED"}" > "$CONVERT_SETUP"
run_module "Raw Decode" "$CONVERTED/cast01.cnv" RawDecodeCmd "/P$CONVERT_SETUP" "/C$RAW/cast01.con" "/I$RAW/*.hex" \
  "/O$CONVERTED"
[ -s "$CONVERTED/cast01.ros" ] || fail "Raw Decode wrote no bottle file"

# The converted cast's columns before its flag (the conversion setup's output variables), as
# the program setups list them.
CONVERTED_CALCS="$(sed -n '/<CalcArray /,/<\/CalcArray>/p' tools/sample_setup/RawDecode.psa.in | sed '1d;$d')"

# 3. Bottle summary of the bottle file: pressure, temperature, conductivity and salinity
#    averaged per bottle, with their standard deviations, minimums and maximums, and
#    sigma-theta derived from the averages.
TALLY_SETUP="$SETUP/BottleTally.psa"
instrument="$(printf '\t<InstrumentPath value="%s" />\n\t<InstrumentMatch value="0" />' "$RAW/cast01.con")"
write_setup "$TALLY_SETUP" Bottle_Summary "Bottle Summary" "$CONVERTED" "$BOTTLES" "$instrument" <<PSA
	<OutputMinMaxValues value="1" />
	<AverageCalcArray size="7">
$CONVERTED_CALCS
	</AverageCalcArray>
	<SelectArray size="7">
		<ArrayItem index="0" value="0" />
		<ArrayItem index="1" value="1" />
		<ArrayItem index="2" value="0" />
		<ArrayItem index="3" value="1" />
		<ArrayItem index="4" value="1" />
		<ArrayItem index="5" value="1" />
		<ArrayItem index="6" value="0" />
	</SelectArray>
	<DeriveCalcArray size="1">
		<Calc index="0" CalcID="15" Ordinal="0" UnitID="53" ParameterCount="0" />
	</DeriveCalcArray>
PSA
run_module "Bottle Summary" "$BOTTLES/cast01.btl" BottleTallyCmd "/P$TALLY_SETUP" "/C$RAW/cast01.con" \
  "/I$CONVERTED/*.ros" "/O$BOTTLES"

# 4. Derivation: sigma-theta, potential temperature, Chen-Millero sound velocity and the
#    descent rate over a 2 s window.
DERIVE_SETUP="$SETUP/Derive.psa"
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
run_module "Derive" "$DERIVED/cast01.cnv" DeriveCmd "/P$DERIVE_SETUP" "/C$RAW/cast01.con" "/I$CONVERTED/*.cnv" \
  "/O$DERIVED"

# 5. Bin averaging of the derived cast into 1 dbar pressure bins (the default setup).
AVERAGE_SETUP="$SETUP/LayerMean.psa"
default_setup LayerMeanCmd "$AVERAGE_SETUP" "bin averaging"
run_module "Layer Mean" "$AVERAGED/cast01.cnv" LayerMeanCmd "/P$AVERAGE_SETUP" "/I$DERIVED/*.cnv" "/O$AVERAGED"

# 6. Alignment: the temperature advanced by 0.073 s (the other variables of the input join
#    the setup with an advance of 0 when the module reads the file).
SHIFT_SETUP="$SETUP/LagShift.psa"
write_setup "$SHIFT_SETUP" Lag_Shift "Lag Shift" "$CONVERTED" "$ALIGNED" <<PSA
	<CalcArray size="1">
		<Calc index="0" CalcID="81" Ordinal="0" UnitID="6" ParameterCount="0" />
	</CalcArray>
	<ValArray size="1">
		<ValArrayItem index="0" value="0.073" />
	</ValArray>
PSA
run_module "Lag Shift" "$ALIGNED/cast01.cnv" LagShiftCmd "/P$SHIFT_SETUP" "/I$CONVERTED/*.cnv" "/O$ALIGNED"

# 7. Thermal correction of the aligned cast (the default setup: alpha 0.03, 1/beta 7 s).
HEAT_SETUP="$SETUP/WallHeat.psa"
default_setup WallHeatCmd "$HEAT_SETUP" "thermal correction"
run_module "Wall Heat" "$CORRECTED/cast01.cnv" WallHeatCmd "/P$HEAT_SETUP" "/I$ALIGNED/*.cnv" "/O$CORRECTED"

# 8. Text export of the averaged cast: a header file (.hdr) and a table (.asc) of every
#    column, with column labels at the top, tab-separated.
EXPORT_SETUP="$SETUP/TableDump.psa"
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
run_module "Table Dump" "$TEXT/cast01.asc" TableDumpCmd "/P$EXPORT_SETUP" "/I$AVERAGED/*.cnv" "/O$TEXT"
[ -s "$TEXT/cast01.hdr" ] || fail "Table Dump wrote no header file"

# 9. The exported table read back into a .cnv file: pressure bins 1 dbar apart, each of its
#    12 columns named as the averaged cast's.
LOAD_SETUP="$SETUP/TableLoad.psa"
write_setup "$LOAD_SETUP" Table_Load "Table Load" "$TEXT" "$LOADED" <<PSA
	<ScanIntervalVariable value="1" high="2" low="0" initialValue="0" />
	<ScanIntervalValue value="1" />
	<CalcArray size="12">
$CONVERTED_CALCS
		<Calc index="7" CalcID="15" Ordinal="0" UnitID="53" ParameterCount="0" />
		<Calc index="8" CalcID="62" Ordinal="0" UnitID="6" ParameterCount="0" />
		<Calc index="9" CalcID="74" Ordinal="0" UnitID="33" ParameterCount="0" />
		<Calc index="10" CalcID="18" Ordinal="0" UnitID="32" ParameterCount="1">
			<Parameter index="0" value="2" />
		</Calc>
		<Calc index="11" CalcID="20" Ordinal="0" UnitID="-1" ParameterCount="0" />
	</CalcArray>
PSA
run_module "Table Load" "$LOADED/cast01.cnv" TableLoadCmd "/P$LOAD_SETUP" "/I$TEXT/*.asc" "/O$LOADED"

# 10. Buoyancy frequency of the averaged cast (the default setup: N in cycles per hour over
#     a 10 dbar window, gravity from latitude 30).
BUOYANCY_SETUP="$SETUP/Buoyancy.psa"
default_setup BuoyancyCmd "$BUOYANCY_SETUP" "buoyancy"
run_module "Buoyancy" "$STABILITY/cast01.cnv" BuoyancyCmd "/P$BUOYANCY_SETUP" "/I$AVERAGED/*.cnv" "/O$STABILITY"

# 11. Editing of the converted cast: Heave Cut marks the scans where the instrument went too
#     slowly or back up (the default setup), Spike Trim sets wild values to the bad value
#     (the default setup: every variable), Kernel Smooth smooths temperature (boxcar, 5
#     scans), conductivity (triangle, 5 scans) and oxygen (median, 49 scans).
HEAVE_SETUP="$SETUP/HeaveCut.psa"
default_setup HeaveCutCmd "$HEAVE_SETUP" "loop editing"
run_module "Heave Cut" "$EDITED/cast01.cnv" HeaveCutCmd "/P$HEAVE_SETUP" "/I$CONVERTED/*.cnv" "/O$EDITED"
TRIM_SETUP="$SETUP/SpikeTrim.psa"
default_setup SpikeTrimCmd "$TRIM_SETUP" "wild-point editing"
run_module "Spike Trim" "$TRIMMED/cast01.cnv" SpikeTrimCmd "/P$TRIM_SETUP" "/I$EDITED/*.cnv" "/O$TRIMMED"
SMOOTH_SETUP="$SETUP/KernelSmooth.psa"
write_setup "$SMOOTH_SETUP" Kernel_Smooth "Kernel Smooth" "$TRIMMED" "$SMOOTHED" <<PSA
	<ExcludeMarkedBad value="1" />
	<CalcArray size="3">
		<Calc index="0" CalcID="81" Ordinal="0" UnitID="6" ParameterCount="0" />
		<Calc index="1" CalcID="12" Ordinal="0" UnitID="4" ParameterCount="0" />
		<Calc index="2" CalcID="51" Ordinal="0" UnitID="40" ParameterCount="1">
			<Parameter index="0" value="2" />
		</Calc>
	</CalcArray>
	<FilterParamArray size="3">
		<ArrayItem index="0">
			<FilterType value="1" name="BOXCAR" />
			<WindowSize value="5" />
			<HalfWidth value="1" />
			<Offset value="0" />
		</ArrayItem>
		<ArrayItem index="1">
			<FilterType value="5" name="TRIANGLE" />
			<WindowSize value="5" />
			<HalfWidth value="1" />
			<Offset value="0" />
		</ArrayItem>
		<ArrayItem index="2">
			<FilterType value="4" name="MEDIAN" />
			<WindowSize value="49" />
			<HalfWidth value="1" />
			<Offset value="0" />
		</ArrayItem>
	</FilterParamArray>
PSA
run_module "Kernel Smooth" "$SMOOTHED/cast01.cnv" KernelSmoothCmd "/P$SMOOTH_SETUP" "/I$TRIMMED/*.cnv" "/O$SMOOTHED"

# 12. The converted cast split at its deepest scan into a downcast and an upcast (the
#     default setup).
SPLIT_SETUP="$SETUP/Split.psa"
default_setup SplitCmd "$SPLIT_SETUP" "cast split"
run_module "Split" "$HALVES/dcast01.cnv" SplitCmd "/P$SPLIT_SETUP" "/I$CONVERTED/*.cnv" "/O$HALVES"
[ -s "$HALVES/ucast01.cnv" ] || fail "Split wrote no upcast"

# 13. The scan marks turned into bottle scan ranges beside the raw cast (the default setup:
#     from 5 scans before each mark, 10 scans long), for Raw Decode's .bsr range source.
MARK_SETUP="$SETUP/FlagPick.psa"
default_setup FlagPickCmd "$MARK_SETUP" "scan marking"
run_module "Flag Pick" "$RAW/cast01.bsr" FlagPickCmd "/P$MARK_SETUP" "/I$RAW/*.mrk" "/O$RAW"

# 14. A picture of the averaged cast: the default setup (a temperature profile) with its
#     output type set to JPEG (2); an automatic run writes one picture per cast and closes.
PLOT_SETUP="$SETUP/ChartView.psa"
default_setup ChartViewCmd "$PLOT_SETUP" "plotting"
sed -i 's|<OutputType value="0"|<OutputType value="2"|' "$PLOT_SETUP"
run_module "Chart View" "$PLOTS/cast01_p.jpg" ChartViewCmd "/P$PLOT_SETUP" "/I$AVERAGED/*.cnv" "/O$PLOTS" /A_p

nvalues() { sed -n 's/^# nvalues = \([0-9]*\).*/\1/p' "$1" | head -n 1; }
echo "Sample run: a generated raw cast converted, summarised per bottle, derived, bin-averaged into"
echo "1 dbar bins, exported as text and read back, edited, smoothed, split and plotted."
echo "  raw cast:        $RAW/cast01.hex (configuration cast01.con, bottle log cast01.bl, marks cast01.mrk)"
echo "  converted:       $CONVERTED/cast01.cnv ($(nvalues "$CONVERTED/cast01.cnv") scans) and cast01.ros"
echo "  bottle summary:  $BOTTLES/cast01.btl"
echo "  derived:         $DERIVED/cast01.cnv"
echo "  averaged:        $AVERAGED/cast01.cnv ($(nvalues "$AVERAGED/cast01.cnv") bins)"
echo "  aligned:         $ALIGNED/cast01.cnv, corrected: $CORRECTED/cast01.cnv"
echo "  text export:     $TEXT/cast01.hdr and cast01.asc, read back: $LOADED/cast01.cnv"
echo "  stability:       $STABILITY/cast01.cnv"
echo "  edited:          $EDITED/cast01.cnv, trimmed: $TRIMMED/cast01.cnv, smoothed: $SMOOTHED/cast01.cnv"
echo "  halves:          $HALVES/dcast01.cnv and ucast01.cnv"
echo "  scan ranges:     $RAW/cast01.bsr"
echo "  picture:         $PLOTS/cast01_p.jpg"
echo "  program setups:  $SETUP/ (one per module: $(cd "$SETUP" && echo *.psa))"
