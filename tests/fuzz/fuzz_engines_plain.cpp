// The engines of fuzz_engines built without the instrument configuration.
#include <filesystem>

#include "engines/CastHalvesCore/cast_halves.h"
#include "engines/HeaveCutCore/heave_cut.h"
#include "engines/KernelSmoothCore/kernel_smooth.h"
#include "engines/LagShiftCore/lag_shift.h"
#include "engines/SpikeTrimCore/spike_trim.h"
#include "engines/StabilityCore/buoyancy.h"
#include "engines/TableDumpCore/table_dump.h"
#include "engines/TableLoadCore/table_load.h"
#include "engines/TableLoadCore/text_table.h"
#include "engines/WallHeatCore/wall_heat.h"
#include "framework/pages/input_header_check.h"
#include "platform/quantity/calc.h"
#include "tests/fuzz/fuzz_engines.h"
#include "tests/fuzz/fuzz_support.h"

namespace castflow::fuzz {
namespace {

// The input's variables as the module's page lists them; false when it refuses the file.
bool ReadVariables(const std::string& input, CCalcArray& array) {
  // The array is filled even when the answer is false, so callers return before using it. An empty
  // list counts as a refusal, which leaves the engines that need one setting per variable with at
  // least one variable.
  return ReadCnvVariables(input, array, nullptr, nullptr) == 1 && !array.IsEmpty();
}

// The engine call is written as the argument for result, so it has already run when this is
// entered. A file the page check refused therefore still goes through the engine, and only the
// reading back is skipped.
void ReadBackWhenAccepted(bool accepted, int result, const std::string& output) {
  if (result == 1 && accepted) RequireReadable(output);
}

}  // namespace

// Needs all four settings bytes, since the cases read up to s[3]. The input is written and checked
// once, then one case fills its engine's record through a reference into the EngineRun, which must
// stay alive until the engine returns.
void RunPlainEngine(int which, const std::uint8_t* s, std::string_view bytes, const std::string& output) {
  constexpr int kTableLoad = 1;
  const std::string input = WriteScratchFile(which == kTableLoad ? "cast.asc" : "in.cnv", bytes);
  // Stays false for Table Load, whose text input has no .cnv header to check; that case judges its
  // result by the column count instead.
  const bool accepted = which != kTableLoad && CheckCnvHeader(input) == 1;
  switch (which) {
    case 0: {  // Table Dump: the text table, not read by any module
      EngineRun<STableDumpData> run(input, output);
      STableDumpData& r = run.record;
      if (!ReadVariables(input, r.CalcArray)) return;
      // One entry per variable, in the order of CalcArray. The bits repeat after eight variables,
      // so s[0] = 5 selects 0, 2, 8 and 10.
      for (int i = 0; i < r.CalcArray.GetSize(); ++i) r.SelectArray.push_back((s[0] >> (i % 8)) & 1);
      r.LabelColumns.value = s[1] % 3;
      // Dividing by 3 first makes this choice separate from the one above: s[1] = 7 gives label
      // setting 1 and separator 2.
      r.ColumnSeparator.value = s[1] / 3 % 4;
      // The remainder takes the whole byte although bits 3 to 6 also set the flags below. The
      // three low bits alone reach all five values, whatever the flags are.
      r.JulianDaysConvFmt.value = s[2] % 5;
      r.ExcludedMarkedBad = s[2] >> 3 & 1;
      r.ConvertTime = s[2] >> 4 & 1;
      r.ReplaceBadFlag = s[2] >> 5 & 1;
      r.AddFirstColumn = s[2] >> 6 & 1;
      r.FirstColumnName = "station";
      r.FirstColumnValue = "7";
      // Multiples of 4 become 0, other values pass unchanged: 8 gives 0, 6 gives 6.
      r.LinesPerPage = s[3] % 4 == 0 ? 0 : s[3];
      DoTableDump(&r);
      return;
    }
    case kTableLoad: {  // Table Load: a text table in, a .cnv out
      // The page counts the columns of the file and starts only with a name for each; with
      // settings byte 0 bit 7 set the engine also gets 1 to 4 names whatever the count, and
      // must refuse a file whose columns they do not match.
      const tableload::TextColumnCount count = tableload::CountTextColumns(input);
      const bool counted = count.columns > 0 && (s[0] & 0x80) == 0;
      EngineRun<STableLoadData> run(input, output);
      STableLoadData& r = run.record;
      static const int kIds[][2] = {{64, 3}, {81, 6}, {12, 4}, {15, 53}, {70, 1}, {84, 27}, {39, 21}, {72, -1}};
      // A file with no countable columns also takes the second branch. For s[0] = 0x82 the
      // remainder is 2, so three names are given.
      const int names = counted ? count.columns : 1 + s[0] % 4;
      for (int i = 0; i < names; ++i) {
        // Identifier and unit come from the same row, starting at s[0] % 8 and wrapping: s[0] = 6
        // takes rows 6, 7, 0, 1. More than eight columns repeat variables.
        auto calc = CreateCalcObject(kIds[(s[0] + i) % 8][0]);
        calc->SetUnitID(kIds[(s[0] + i) % 8][1]);
        r.CalcArray.Add(std::move(calc));
      }
      r.ScanIntervalVariable.value = s[1] % 3;
      static const double kIntervals[] = {0.5, 1.0, 0.04167, 1e-6, 1e6, 24.0};
      r.ScanIntervalValue = kIntervals[s[2] % 6];
      const int result = DoTableLoad(&r);
      // Only a counted run has to succeed. With uncounted names either result passes here, but a
      // success must still leave a readable file.
      Require(!counted || result == 1, "the engine refuses a file whose columns the page counted");
      if (result == 1) RequireReadable(output);
      return;
    }
    case 2: {  // Split: the downcast (and upcast) files beside the output path
      EngineRun<SSplitData> run(input, output);
      run.record.OutputFiles.value = s[0] & 1;
      run.record.ExcludeMarkedBad = s[0] >> 1 & 1;
      if (DoSplit(&run.record) == 1 && accepted) {
        // The output names are not known here, so the folder is searched. This relies on the
        // scratch folder being cleared before each input.
        for (const auto& entry : std::filesystem::directory_iterator(ScratchDir())) {
          const std::string name = entry.path().filename().string();
          // The input itself is skipped by name. The size test must come before substr, because
          // size() - 4 would wrap around for a shorter name.
          if (name != "in.cnv" && name.size() > 4 && name.substr(name.size() - 4) == ".cnv")
            RequireReadable(entry.path().string());
        }
      }
      return;
    }
    case 3: {  // Heave Cut
      EngineRun<SHeaveCutData> run(input, output);
      SHeaveCutData& r = run.record;
      r.MinVelocityType.value = s[0] & 1;
      r.RemoveSurfaceSoak = s[0] >> 1 & 1;
      r.UseDeckPressure = s[0] >> 2 & 1;
      r.ExcludeMarkedBad = s[0] >> 3 & 1;
      static const double kVelocities[] = {0.25, 0.0, 1e-9, 5.0};
      r.MinCTD_Velocity = kVelocities[s[1] % 4];
      static const double kWindows[] = {300.0, 1.0, 0.001, 1e5};
      r.TimeWindowSize = kWindows[s[2] % 4];
      // Covers 0 to 100 inclusive.
      r.PercentMeanSpeed = s[3] % 101;
      ReadBackWhenAccepted(accepted, DoHeaveCut(&r), output);
      return;
    }
    case 4: {  // Buoyancy
      EngineRun<SBuoyancyData> run(input, output);
      SBuoyancyData& r = run.record;
      r.BuoyancyVariable.value = s[0] & 1;
      r.StabilityE_1 = s[0] >> 1 & 1;
      r.StabilityE_2 = s[0] >> 2 & 1;
      r.BuoyancyFreq1 = s[0] >> 3 & 1;
      r.BuoyancyFreq2 = s[0] >> 4 & 1;
      static const double kLatitudes[] = {30.0, 0.0, -90.0, 90.0};
      r.Latitude = kLatitudes[s[1] % 4];
      static const double kWindows[] = {10.0, 0.001, 1.0, 1e4};
      r.WindowSize = kWindows[s[2] % 4];
      ReadBackWhenAccepted(accepted, DoBuoyancy(&r), output);
      return;
    }
    case 5: {  // Kernel Smooth: a filter for each variable from the settings
      EngineRun<SKernelSmoothData> run(input, output);
      SKernelSmoothData& r = run.record;
      if (!ReadVariables(input, r.CalcArray)) return;
      r.ExcludeMarkedBad = s[0] & 1;
      static const int kWindowSizes[] = {1, 5, 2, 512};
      static const double kWidths[] = {1.0, 0.0, 1e-6, 1e4};
      for (int i = 0; i < r.CalcArray.GetSize(); ++i) {
        CKernelSmoothParam p;
        p.FilterType = (s[1] + i) % kFilterTypeCount;
        // Two bits per variable, repeating every four: s[2] = 0xE4 gives sizes 1, 5, 2, 512.
        p.WindowSize = kWindowSizes[(s[2] >> (2 * (i % 4))) & 3];
        p.HalfWidth = kWidths[s[3] & 3];
        p.Offset = kWidths[s[3] >> 2 & 3];
        r.FilterParams.push_back(p);
      }
      ReadBackWhenAccepted(accepted, DoKernelSmooth(&r), output);
      return;
    }
    case 6: {  // Spike Trim
      EngineRun<SSpikeTrimData> run(input, output);
      SSpikeTrimData& r = run.record;
      if (!ReadVariables(input, r.CalcArray)) return;
      for (int i = 0; i < r.CalcArray.GetSize(); ++i) r.SelectArray.push_back((s[0] >> (i % 8)) & 1);
      static const double kDeviations[] = {2.0, 20.0, 0.0, 1e-9};
      r.StdDevPassOne = kDeviations[s[1] & 3];
      // Chosen separately from pass one, so either pass may have the larger limit: s[1] = 1 gives
      // 20.0, then 2.0.
      r.StdDevPassTwo = kDeviations[s[1] >> 2 & 3];
      static const int kBlocks[] = {100, 1, 2, 100000};
      r.ScansPerBlock = kBlocks[s[2] & 3];
      r.MinDelta = kDeviations[s[2] >> 2 & 3];
      r.ExcludeMarkedBad = s[3] & 1;
      ReadBackWhenAccepted(accepted, DoSpikeTrim(&r), output);
      return;
    }
    case 7: {  // Lag Shift: an advance for each variable from the settings
      EngineRun<SLagShift_Data> run(input, output);
      SLagShift_Data& r = run.record;
      if (!ReadVariables(input, r.CalcArray)) return;
      static const double kAdvances[] = {0.0, 0.073, -0.5, 2.0, 1e-9, -1e6, 1e6, 0.04167};
      // Variables 0 to 3 take the low three bits of bytes 0 to 3, variables 4 to 7 take bits 4 to
      // 6, and then the pattern repeats. Variable 5 with s[1] = 0x30 gets index 3, an advance of
      // 2.0.
      for (int i = 0; i < r.CalcArray.GetSize(); ++i) r.AdvanceValues.push_back(kAdvances[(s[i % 4] >> (i / 4 % 2 * 4)) & 7]);
      ReadBackWhenAccepted(accepted, DoLagShift(&r), output);
      return;
    }
    case 8: {  // Wall Heat: per sensor on or off, its temperature sensor, alpha and 1/beta
      EngineRun<SWallHeat_Data> run(input, output);
      SWallHeat_Data& r = run.record;
      static const double kAlphas[] = {0.03, 0.0, 1e-12, 1e3};
      static const double kTaus[] = {7.0, 0.0, 1e-9, 1e9};
      for (int k = 0; k < 2; ++k) {
        r.Correct[k] = s[0] >> k & 1;
        // Both entries may name the same temperature sensor. With s[0] = 0x0B both corrections are
        // on, using sensors 0 and 1.
        r.TempSensor[k] = s[0] >> (2 + k) & 1;
        // Byte 1 serves the first sensor and byte 2 the second. A byte of 6 gives alpha 1e-12 and
        // tau 0.0.
        r.Alpha[k] = kAlphas[s[1 + k] & 3];
        r.Tau[k] = kTaus[s[1 + k] >> 2 & 3];
      }
      ReadBackWhenAccepted(accepted, DoWallHeat(&r), output);
      return;
    }
    default:
      return;
  }
}

}  // namespace castflow::fuzz
