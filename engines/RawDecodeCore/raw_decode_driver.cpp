// DoRawDecode: settings, files, the start of a conversion, the scan loop and its end.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engines/RawDecodeCore/bottle_ranges.h"
#include "engines/RawDecodeCore/cnv_writer.h"
#include "engines/RawDecodeCore/conversion_run.h"
#include "engines/RawDecodeCore/header_text.h"
#include "engines/RawDecodeCore/interleaved_frames.h"
#include "engines/RawDecodeCore/raw_decode.h"
#include "engines/RawDecodeCore/raw_decode_options.h"
#include "engines/RawDecodeCore/scan_reader.h"
#include "engines/RawDecodeCore/sound_velocity_average.h"
#include "engines/RawDecodeCore/text_record.h"
#include "engines/RawDecodeCore/variable_calculator.h"
#include "engines/EngineSupport/engine_helpers.h"
#include "engines/EngineSupport/error_reporting.h"
#include "platform/equation/oxygen.h"
#include "platform/equation/seawater.h"
#include "platform/equation/sensors.h"
#include "platform/toolbox/file_search.h"
#include "platform/toolbox/path_helpers.h"
#include "platform/window/engine_messages.h"

namespace castflow::rawdecode {

namespace {

std::unique_ptr<Run> g_run = std::make_unique<Run>();

constexpr int kMaxWindow = 350;
constexpr int kMinWindow = 2;

// Where the scan ranges of a bottle file were looked for (the run's range source code).
const char* RangeSourceName(int code) {
  switch (code) {
    case 0: return "scan range source: .bsr file";
    case 1: return "scan range source: .afm file";
    case 2: return "scan range source: .bl file";
    default: return "scan range source: bottle confirm bit";
  }
}

void Report(const std::string& text, const std::string& name = std::string()) {
  DisplayErrorText(text.c_str(), name.c_str());
}

bool StopRequested(const Run& run) { return run.data->stop != nullptr && run.data->stop->load() != 0; }


std::string WithExtension(const std::string& path, const char* ext) {
  std::string result = path;
  ChangeFileExtension(result, ext);
  return result;
}

bool IsHexFile(const std::string& path) {
  std::string ext = ExtractExtension(path);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext == "HEX";
}

// The variables of the record, each named from the variable table, and the flag column.
bool BuildColumns(Run& run) {
  run.columns.clear();
  for (const auto& calc : run.data->CalcArray) {
    Column c;
    c.calc = calc.get();
    c.variable.calcId = calc->GetCalcID();
    c.variable.ordinal = calc->GetOrdinal();
    c.variable.units = calc->GetUnitID();
    if (!GetVariableNameFromID(&c.variable)) {
      Report("Error, unknown output variable: id = " + std::to_string(c.variable.calcId) + ", ordinal = " +
             std::to_string(c.variable.ordinal) + ", units = " + std::to_string(c.variable.units));
      return false;
    }
    run.columns.push_back(c);
  }
  if (run.columns.empty()) {
    Report("Error, no output variables have been selected");
    return false;
  }
  Column flag;
  std::snprintf(flag.variable.name, sizeof flag.variable.name, "flag");
  flag.variable.calcId = 20;
  flag.variable.ordinal = 0;
  flag.variable.units = -1;
  run.columns.push_back(flag);
  for (Column& c : run.columns) {
    c.format.Set(c.variable.calcId, c.variable.units);
    const int id = c.variable.calcId;
    if (id == 72) run.rosScanColumn = false;
    if (id == 8) run.rosNbfColumn = false;
    if (id == 2 && c.calc != nullptr) {
      c.average = static_cast<int>(run.soundVelocities.size());
      StartSoundVelocityAverage(run.soundVelocities.emplace_back(), *c.calc, c.variable.units);
    }
    if (id == 37 || id == 19) run.geopotentialNeeded = true;
    if ((id == 51 || id == 55) && (c.variable.ordinal == 0 || c.variable.ordinal == 1))
      run.oxygenNeeded[(id == 55 ? 2 : 0) + c.variable.ordinal] = true;
  }
  return true;
}

// The derivative windows, once the interval is known.
void SetWindows(Run& run) {
  run.descentWindow = DerivativeWindowScans(2.0, run.interval);
  static constexpr int kOxygenSensors[4][2] = {{3, 0}, {56, 0}, {86, 0}, {87, 0}};
  double seconds = 0.0;
  for (int i = 0; i < 4; ++i) {
    if (!run.oxygenNeeded[i]) continue;
    const int slot = FindCfgSensor(run.cfg, kOxygenSensors[i][0], kOxygenSensors[i][1]);
    if (slot < 0) continue;
    if (const auto* c = std::get_if<OXY_COEFF>(&run.coeff.sensor[slot]))
      seconds = std::max(seconds, std::isfinite(c->window) ? c->window : 0.0);
  }
  run.oxygenWindow = DerivativeWindowScans(seconds, run.interval);
  run.dzdt = std::make_unique<RunningSlope>(run.descentWindow, run.interval);
  for (auto& slope : run.oxygen) slope = std::make_unique<RunningSlope>(run.oxygenWindow, run.interval);
}

double OxygenSignal(const Run& run, int i) {
  switch (i) {
    case 0: return OxCur(run.coeff.oxygen[0], SensorVoltage(3, 0));
    case 1: return OxCur(run.coeff.oxygen[1], SensorVoltage(56, 0));
    case 2: return SensorVoltage(86, 0);
    default: return SensorVoltage(87, 0);
  }
}

// Temperature, pressure and salinity of the scan in run.scan, and the running values.
void ComputeScanValues(Run& run, bool checkModulo) {
  const ScanBuffer& scan = *run.scan;
  const int type = run.cfg.instrumentType;
  if (scan.damaged) {
    // A damaged line holds a scan the instrument counted: the next one is compared with
    // the count after it. Nothing of it is measured; the running values wait for the next.
    if (checkModulo && run.previousModulo >= 0) run.previousModulo = (run.previousModulo + run.averagedScans) & 0xff;
    run.temperature = run.pressure = run.salinity = kBadValue;
    return;
  }
  if (checkModulo) {
    const int modulo = ScanModulo(scan);
    if (run.previousModulo >= 0 && modulo != ((run.previousModulo + run.averagedScans) & 0xff)) ++run.modErrors;
    run.previousModulo = modulo;
  }
  double T = 0.0;
  if (type == 2502) {
    const double t = Get185Variable(0);
    T = t == -99.0 ? kBadValue : t * 1.00024;
  } else {
    T = Temp68(run.coeff.temperature[0], ChannelFrequency(0), type);
    if (!IsBadValue(T)) T += run.t0pcor * run.previousPressure;
  }
  const double P = ScanPressure();
  double S = 0.0;
  if (IsBadValue(T) || IsBadValue(P)) {
    S = kBadValue;
  } else if (type == 2502) {
    const double value = run.cfg.recordConductivity ? Get185Variable(1) : Get185Variable(2);
    S = value == -99.0 ? kBadValue : (run.cfg.recordConductivity ? Salinity(value, T, P) : value);
  } else {
    const double c = Conductivity(run.coeff.conductivity[0], ChannelFrequency(1), T, P, type);
    S = IsBadValue(c) ? kBadValue : Salinity(c, T, P);
  }
  if (!IsBadValue(P)) {
    // The rate is kept in metres (decibars) per second whatever depth unit the
    // configuration shows; the feet columns convert it once, when they are written.
    const double previous = run.descentRate;
    run.descentRate = CalcDzDt(*run.dzdt, P);
    run.acceleration = (run.descentRate - previous) * run.scanRate / run.averagedScans;
  }
  for (int i = 0; i < 4; ++i) {
    if (!run.oxygenNeeded[i]) continue;
    const double signal = OxygenSignal(run, i);
    if (!IsBadValue(signal)) run.oxygenSlope[i] = CalcDoxDt(*run.oxygen[i], signal);
  }
  if (run.geopotentialNeeded && !IsBadValue(S) && !IsBadValue(T) && !IsBadValue(P)) {
    // Geopotential anomaly: the specific volume anomaly integrated over pressure,
    // 1e-8 m^3/kg times decibars (1e4 Pa) gives J/kg.
    const double sva = VolAn(Density(S, T, P), P);
    if (run.geopotentialStarted)
      run.geopotential += 0.5 * (sva + run.lastSva) * (P - run.lastSvaPressure) * 1e-4;
    run.geopotentialStarted = true;
    run.lastSva = sva;
    run.lastSvaPressure = P;
  }
  run.temperature = T;
  run.pressure = P;
  run.salinity = S;
  if (!IsBadValue(P)) run.previousPressure = P;
}

// Writes the scan in run.scan unless the pump filter drops it. False on a calculator error.
bool EmitScan(Run& run, long* written) {
  const bool pumpOn = (ScanStatusBits(*run.scan) & 1) != 0;
  if (run.pumpOnly && !pumpOn) {
    SkipScan(run);
    return true;
  }
  if (!WriteScan(run, run.temperature, run.salinity, run.pressure)) return false;
  ++*written;
  return true;
}

void SendProgress(const Run& run, std::int64_t position, std::int64_t length) {
  if (length <= 0) return;
  SendMessage(run.data->page, WM_PROGRESS_POS, static_cast<WPARAM>(static_cast<int>(position * 100.0 / length)), 0);
}

// 1-based number of the line that starts at byte `position` of the file.
long LineNumberAt(const std::string& path, std::int64_t position) {
  RawInput in;
  if (!in.Open(path)) return 0;
  long line = 1;
  std::string_view text;
  while (in.Tell() < position && in.ReadLine(text, kMaxDataLine)) ++line;
  return line;
}

struct LoopResult {
  long scansRead = 0;
  long measuredScans = 0;  // scans read that were not damaged lines
  bool stopped = false;
  bool failed = false;
  bool noReference = false;
};

// Read number (skipped scans counted) of the scan of highest pressure; -1 when none,
// kFramesUnusable (after its message) when interleaved frames have too many wrong lengths.
constexpr long kFramesUnusable = -2;
long DowncastTurn(Run& run, RawScanReader& reader) {
  long read = run.scansToSkip, turn = -1;
  double highest = -5000000.0;
  auto consider = [&](const ScanBuffer& scan) {
    run.scan = &scan;
    const double p = ScanPressure();
    if (!IsBadValue(p) && p > highest) {
      highest = p;
      turn = read;
    }
    ++read;
  };
  if (run.interleaved) {
    RawInput& in = reader.Input();
    in.Seek(run.rawHeader.dataOffset);
    InterleavedFrames frames;
    frames.Start(run.settings, run.scanLength, run.interval, [&](const ScanBuffer& scan) {
      consider(scan);
      return true;
    });
    const FrameRunResult r = RunInterleavedFrames(in, run.scansToSkip, frames);
    in.Seek(run.rawHeader.dataOffset);
    return r == FrameRunResult::kTooManyLengthErrors ? kFramesUnusable : turn;
  }
  for (int first = 1; reader.ReadNextScan(first, run.hex, 0, run.scansToSkip); first = 0) consider(reader.Scan());
  run.scan = nullptr;
  return turn;
}

LoopResult ScanLoop(Run& run, RawScanReader& reader, long turn) {
  LoopResult result;
  long written = run.scansToSkip;
  long read = run.scansToSkip;
  const long last = run.scansToSkip + run.scansToProcess;
  bool done = false;
  auto afterScan = [&](std::int64_t position, std::int64_t length) {
    ++result.scansRead;
    if (!run.scan->damaged) ++result.measuredScans;
    if (result.scansRead == 1 || result.scansRead % 500 == 0) SendProgress(run, position, length);
    if (StopRequested(run)) {
      result.stopped = true;
      done = true;
    }
    if (!run.toEnd && written >= last) done = true;
    if (run.downcastOnly && read == turn) done = true;
    ++read;
  };
  if (run.interleaved) {
    RawInput& in = reader.Input();
    in.Seek(run.rawHeader.dataOffset);
    InterleavedFrames frames;
    frames.Start(run.settings, run.scanLength, run.interval, [&](const ScanBuffer& scan) {
      run.scan = &scan;
      ComputeScanValues(run, false);
      if (!EmitScan(run, &written)) {
        result.failed = true;
        return false;
      }
      afterScan(in.Tell(), in.Length());
      return !done;
    });
    const FrameRunResult r = RunInterleavedFrames(in, run.scansToSkip, frames);
    // Lines that do not fit the configuration: what follows them is lost, so the file fails.
    if (r == FrameRunResult::kTooManyLengthErrors) result.failed = true;
    if (r == FrameRunResult::kEnd) result.noReference = !frames.SawReferenceFrame();
    run.scan = nullptr;
    return result;
  }
  for (int first = 1; !done && reader.ReadNextScan(first, run.hex, 0, run.scansToSkip); first = 0) {
    run.scan = &reader.Scan();
    ComputeScanValues(run, true);
    if (!EmitScan(run, &written)) {
      result.failed = true;
      break;
    }
    afterScan(reader.Input().Tell(), reader.Input().Length());
  }
  run.passedOverLines = reader.PassedOverLines();
  if (run.passedOverLines > 0) run.firstPassedOverLine = LineNumberAt(run.rawPath, reader.FirstPassedOverPosition());
  run.scan = nullptr;
  return result;
}

int Fail(Run& run) {
  run.cnvTarget.Discard();
  run.rosTarget.Discard();
  ActiveScanReader().Close();
  return 0;
}

// Record settings, options, paths and the configuration. False after the message.
bool TakeSettings(Run& run) {
  SRawDecodeData& d = *run.data;
  const HiddenOptions hidden = ReadHiddenOptions();
  const ExtraOptions extra = ParseExtraOptions(d.ExtraOptions);
  run.rawPath = d.InputPath;
  run.cnvPath = d.CnvPath.empty() ? d.OutputPath + ".cnv" : d.CnvPath;
  run.rosPath = d.RosPath.empty() ? WithExtension(run.cnvPath, ".ROS") : d.RosPath;
  run.conPath = d.InstrumentMatch ? CompanionPath(run.rawPath, ".CON") : d.InstrumentPath;
  run.toEnd = d.ProcessScansToEnd != 0;
  run.scansToSkip = extra.hasSkip ? extra.skip : std::max(d.ScansToSkip, 0);
  run.scansToProcess = std::max(d.ScansToProcess, 0);
  run.mergeHeader = d.MergeHeaderFile != 0;
  run.binary = d.OutputFormat.value != 0;
  run.downcastOnly = d.FromCast.value != 0;
  const int create = d.CreateFile.IsInRange(d.CreateFile.value) ? d.CreateFile.value : d.CreateFile.initialValue;
  run.wantCnv = create != RAWDECODE_ROS_ONLY;
  run.wantRos = create != RAWDECODE_CNV_ONLY;
  static constexpr int kSourceCodes[4] = {1, 2, 0, 3};
  const int rangeChoice = d.ScanRangeSource.value;
  run.rangeSource = rangeChoice >= 0 && rangeChoice <= 3 ? kSourceCodes[rangeChoice] : 3;
  run.rangeOffset = std::isfinite(d.ScanRangeOffset) ? d.ScanRangeOffset : 0.0;
  run.rangeDuration = std::isfinite(d.ScanRangeDuration) ? d.ScanRangeDuration : 0.0;
  run.t0pcor = extra.t0pcor;
  run.t1pcor = extra.t1pcor;
  run.pumpOnly = extra.pumpOnly;
  const bool checkSerials = !hidden.noSerialCheck && !extra.noMatch;

  if (extra.skipOutOfRange) {
    Report("Error, rawdecode:skip must be a number of scans from 0 to " + std::to_string(kMaxSkipOption));
    return false;
  }
  if (run.conPath.empty()) {
    Report("Error, zero length .CON file name");
    return false;
  }
  if (run.rawPath.empty()) {
    Report("Error, zero length data file name");
    return false;
  }
  if (!RdCon(&run.coeff, &run.cfg, run.conPath.c_str())) {
    const std::string& why = LastRdConError();
    Report("Error, can't open ", why.empty() ? run.conPath : run.conPath + "\n" + why);
    return false;
  }
  run.cfg.voltRange0to10 = hidden.volts0to10 ? 1 : 0;
  run.settings = MakeDecodeSettings(run.cfg);
  run.settings.quartzFourBytes = hidden.quartzFourBytes ? 1 : 0;

  run.afmPath = CompanionPath(run.rawPath, ".AFM");
  run.blPath = CompanionPath(run.rawPath, ".BL");
  run.bsrPath = CompanionPath(run.rawPath, ".BSR");
  run.hdrPath = CompanionPath(run.rawPath, ".HDR");
  run.hex = IsHexFile(run.rawPath);

  if (!ReadRawHeader(run.rawPath, &run.rawHeader)) {
    Report("Error, can't open ", run.rawPath);
    return false;
  }
  RawHeader merged;
  if (run.mergeHeader && !ReadRawHeader(run.hdrPath, &merged)) {
    Report("Error, can't open ", run.hdrPath);
    return false;
  }
  const RawHeader& source = run.mergeHeader ? merged : run.rawHeader;
  ParseNavigationLines(source, run.settings);
  ParseHeaderFlags(source, run.hex, run.settings);

  const int type = run.cfg.instrumentType;
  run.scanLength = run.cfg.bytesPerScan + (NavigationInScans(run.settings.navigationMode) ? 7 : 0);
  if (type == 136) run.scanLength += 2;
  if ((type == 2500 || type == 2501) && run.settings.moored) run.scanLength += 2;
  if (type == 2500 || type == 2501 || type == 2503) run.scanLength += 3;

  if (checkSerials && !CheckHeaderAgainstConfig(source, run.settings, run.hex)) return false;
  if (ReadStartTime(source, run.settings, run.hex, run.hdrPath, &run.start) != StartTimeStatus::kOk) return false;

  const ScanTiming timing = SetAveragingAndInterval(source, run.settings);
  run.averagedScans = std::max(timing.averagedScans, 1);
  run.interval = timing.interval;
  run.scanRate = timing.scanRate > 0.0 ? timing.scanRate : 1.0;
  run.realTimeTransmittedAt = timing.realTimeTransmittedAt;
  // A profiling recorder's "* cast" line states the scans it averaged.
  if ((type == 2500 || type == 2501 || type == 137) && !run.settings.moored) {
    int avg = 0;
    for (const std::string& line : source.lines)
      if (StartsWith(line, "* cast") && IntAfter(line, "avg =", &avg)) break;
    if (avg >= 1) {
      run.averagedScans = avg;
      if (type != 137) {
        run.scanRate = 4.0 / avg;
        run.interval = avg / 4.0;
      }
    }
  }
  if (run.averagedScans > kMaxAveragedScans) {
    Report("Error, number of scans to average is " + std::to_string(run.averagedScans));
    return false;
  }
  run.interleaved = type == 137 && !run.settings.moored && run.hex;

  RawScanReader& reader = ActiveScanReader();
  if (!reader.Open(run.rawPath, run.settings, run.rawHeader, run.hex, run.scanLength, run.averagedScans,
                   run.interval > 0.0 ? run.interval : 0.0001))
    return false;
  if (!run.hex || timing.measureAveraging) {
    run.averagedScans = std::max(reader.MeasureScansAveraged(run.hex), 1);
    if (type != 136 && type != 140) run.interval = run.averagedScans / run.scanRate;
  }
  // A configuration without an interval would make every window and time divide by 0.
  if (!(run.interval > 0.0) || !std::isfinite(run.interval)) run.interval = 0.0001;
  if (!reader.Open(run.rawPath, run.settings, run.rawHeader, run.hex, run.scanLength, run.averagedScans,
                   run.interval))
    return false;
  return true;
}

// The files the run reads besides the raw data, which no output may replace: the
// configuration, the header merged in, the bottle files of the range sources and the
// navigation file beside the .cnv.
std::vector<std::filesystem::path> FilesReadBesideRaw(const Run& run) {
  std::vector<std::filesystem::path> files = {run.conPath};
  if (run.mergeHeader) files.push_back(run.hdrPath);
  if (run.wantRos) files.insert(files.end(), {run.afmPath, run.blPath, run.bsrPath});
  if (run.wantCnv && run.cnvPath.size() >= 3)
    if (auto nav = FindCompanionFile(run.cnvPath.substr(0, run.cnvPath.size() - 3) + "NAV", ".NAV")) files.push_back(*nav);
  return files;
}

bool OpenOutputs(Run& run) {
  const std::vector<std::filesystem::path> companions = FilesReadBesideRaw(run);
  if (run.wantCnv) {
    if (!run.cnvTarget.Open(run.rawPath, run.cnvPath, OutputKind::kOtherThanInput, run.data->CommitWatch, companions))
      return false;
    run.cnv = &run.cnvTarget.file();
  }
  if (run.wantRos) {
    if (!run.rosTarget.Open(run.rawPath, run.rosPath, OutputKind::kOtherThanInput, run.data->CommitWatch, companions))
      return false;
    run.ros = &run.rosTarget.file();
  }
  return true;
}

int Convert(Run& run) {
  SendMessage(run.data->page, WM_PROGRESS_RANGE, 0, 100);
  if (!TakeSettings(run)) return Fail(run);
  if (!BuildColumns(run)) return Fail(run);
  if (!OpenOutputs(run)) return Fail(run);
  if (!WriteHeaders(run)) return Fail(run);
  SetWindows(run);
  if (!PatchInterval(run)) {
    Report("Error, can't write ", run.cnv != nullptr ? run.cnvPath : run.rosPath);
    return Fail(run);
  }
  RawScanReader& reader = ActiveScanReader();
  const long turn = run.downcastOnly ? DowncastTurn(run, reader) : -1;
  if (turn == kFramesUnusable) return Fail(run);
  if (run.ros != nullptr && !ReadBottleRanges(run)) return Fail(run);

  run.scanNumber = run.scansToSkip;
  const LoopResult loop = ScanLoop(run, reader, turn);
  reader.Close();
  if (loop.failed || run.calcError) return Fail(run);
  // Damaged lines alone (a configuration of another scan length, say) are no data either.
  if (!loop.stopped && loop.measuredScans == 0) {
    Report("Error, no data in file ", run.rawPath);
    return Fail(run);
  }
  if (!loop.stopped && loop.noReference) {
    Report("Error, no reference scans in file", "");
    return Fail(run);
  }
  if (!PatchCounts(run)) {
    Report("Error, can't write ", run.cnv != nullptr ? run.cnvPath : run.rosPath);
    return Fail(run);
  }
  // The outputs are put in place as one, the .cnv last: a run killed between the two
  // renames is finished by the next run from its record of finished files.
  std::vector<OutputTarget*> outputs;
  if (run.ros != nullptr) {
    // A bottle file without rows is one no reader accepts: none is kept, as when no range
    // was found (the .cnv says which it was).
    const bool noBottles = run.rosRows == 0;
    if (noBottles && !loop.stopped && run.cnv == nullptr && !run.ranges.empty()) {
      Report("Error, no bottle scan range lies within the data of ", run.rawPath);
      return Fail(run);
    }
    if (noBottles && !loop.stopped && run.cnv == nullptr) {
      // Asked for the bottle file only: a run that writes nothing must not pass as done.
      Report("Error, no bottle scan range found (" + std::string(RangeSourceName(run.rangeSource)) + ") for ",
             run.rawPath);
      return Fail(run);
    }
    if (noBottles || (loop.stopped && run.rosTarget.IsInput())) {
      run.rosTarget.Discard();
      // No bottle was fired: no bottle file remains, not even one of an earlier run, and it
      // goes before the .cnv is put in place, so no new .cnv ever stands beside it.
      std::error_code ec;
      if (noBottles && !run.rosTarget.IsInput() && std::filesystem::is_regular_file(run.rosPath, ec))
        std::filesystem::remove(run.rosPath, ec);
    } else {
      outputs.push_back(&run.rosTarget);
    }
  }
  // A stopped run leaves a raw file that the output would replace as it was.
  if (run.cnv != nullptr) {
    if (loop.stopped && run.cnvTarget.IsInput()) run.cnvTarget.Discard();
    else outputs.push_back(&run.cnvTarget);
  }
  const OutputTarget* failed = nullptr;
  if (!OutputTarget::CommitTogether(outputs, &failed)) {
    Report("Error, can't write ", failed == &run.rosTarget ? run.rosPath : run.cnvPath);
    return Fail(run);
  }
  return 1;
}

}  // namespace

Run& ActiveRun() { return *g_run; }

int DerivativeWindowScans(double seconds, double interval) {
  const double scans = seconds / interval + 1.0;
  if (!(scans >= kMinWindow)) return kMinWindow;  // also NaN
  return scans > kMaxWindow ? kMaxWindow : static_cast<int>(scans);
}

}  // namespace castflow::rawdecode

int DoRawDecode(SRawDecodeData* data) {
  using namespace castflow::rawdecode;
  if (data == nullptr) return 0;
  AssignMsgWnd(data->page);
  g_run = std::make_unique<Run>();
  g_run->data = data;
  const int result = Convert(*g_run);
  castflow::ActiveScanReader().Close();
  // Nothing of the record outlives the call: the columns point at its calc objects.
  g_run->data = nullptr;
  g_run->scan = nullptr;
  g_run->columns.clear();
  return result;
}
