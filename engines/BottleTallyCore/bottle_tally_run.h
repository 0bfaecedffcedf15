// The state of one bottle summary run, shared by the parts of the engine. DoBottleTally
// sets every field up again at the start of each call.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "engines/BottleTallyCore/bottle_companions.h"
#include "engines/BottleTallyCore/bottle_stats.h"
#include "engines/BottleTallyCore/bottle_tally_data.h"
#include "framework/cnv_input/cnv_input.h"
#include "framework/cnv/cnv_values.h"
#include "engines/CnvFile/output_target.h"
#include "framework/variables/variable_functions.h"
#include "platform/rigsetup/rdcon.h"

namespace castflow::bottletally {

// Oxygen signals are kept for a bottle's first scans only.
constexpr int kOxygenScans = 1439;

// Input columns with a part in the equations; -1 when the input has none.
struct ColumnRoles {
  int bottles_fired = -1;           // nbf, calc id 8
  int conductivity[2] = {-1, -1};   // calc id 12, ordinal 0 / 1
  int temperature[2] = {-1, -1};    // TempCalc ids, ordinal 0 / 1
  int pressure = -1;                // calc id 64, 65, 67 or 95
  // Salinity columns (calc id 70) of ordinal 0, of ordinal 1 and of the mixed sensors,
  // each the first of its kind. The bottle's salinity is the primary one (as the
  // derived-variables engine takes it); a file without one falls back to the others.
  int salinity_of[3] = {-1, -1, -1};
  int Salinity() const {
    for (int column : salinity_of)
      if (column >= 0) return column;
    return -1;
  }
  int scan = -1;                    // calc id 72
  int oxygen_current[2] = {-1, -1};      // calc id 52
  int oxygen_temperature[2] = {-1, -1};  // calc id 56
  int oxygen_voltage[2] = {-1, -1};      // calc id 57
};

// The signal of one oxygen variable of the derived list over the bottle's first scans.
struct OxygenBuffer {
  bool wanted = false;
  int signal_column = -1;        // oxygen current (51) or voltage (55)
  int temperature_column = -1;   // oxygen temperature (51 only)
  std::vector<double> signal;
  std::vector<double> temperature;
};

struct Run {
  SBottleTallyData* data = nullptr;
  std::string input_path;
  std::string output_path;
  std::string con_path;
  std::string log_path;

  COEFF coeff;
  CFG cfg;

  CnvInput in;
  RowValueReader reader;  // of the input's rows
  OutputTarget target;
  CnvOutput* out = nullptr;
  BottleLog log;
  SerialNumbers serials;

  // What the header said.
  std::size_t header_lines = 0;  // header lines read so far
  int nquan = 0;
  long header_nvalues = -1;  // "# nvalues": the rows the file must hold
  bool english = false;
  std::vector<VARIABLE> columns;
  ColumnRoles roles;
  double interval = 0.0;
  std::tm start_time{};          // set to 1 January 1970 until a "# start_time" line gives it

  // What is written per bottle.
  std::vector<int> chosen;       // averaged input columns, in input order
  std::vector<VARIABLE> derived;
  bool min_max = false;
  // Oxygen variables: current sensor of ordinal 0 and 1, then voltage sensor of 0 and 1.
  std::array<OxygenBuffer, 4> oxygen;

  // The bottle being collected.
  bool started = false;
  long bottle_number = 0;          // the bottles-fired count of its scans
  long bottle_scans = 0;
  long last_scan_number = 1;
  bool heads_written = false;
  std::vector<ColumnStats> stats;  // one per input column

  long long scan_counter = 0;
  std::vector<double> values;      // the current scan
};

// Header pass: copies the instrument and processing lines, writes this run's lines and
// sets up the column roles. False after reporting why.
bool ReadBottleHeader(Run& run);

// Writes the bottle collected so far (nothing for a bottle without scans) and starts the
// next one.
void WriteBottle(Run& run);

// Index of the oxygen buffer of a derived variable, or -1.
int OxygenBufferIndex(int calcId, int ordinal);

// Error texts go to the page of the run.
void ReportError(const std::string& text, const std::string& name);

}  // namespace castflow::bottletally
