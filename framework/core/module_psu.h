// The base of every module's program setup record (CLagShift_Psu, CLayerMeanPsu, ...):
// input directory and files, output directory, name append, output file and the index
// where the last run stopped. A record is stored as a .psa file (XML); the old binary
// .psu form is still read.
//
// The instrument-configuration build (CASTFLOW_INSTRUMENT_CONFIG) adds the instrument
// configuration path and the match flag before the input directory.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "framework/setup_values/ex_string_array.h"
#include "platform/archive/archive.h"  // CArchive
#include "platform/xml/xml_nodes.h"

namespace castflow {
// Thrown by a module's .psu reader for a file written by an older version of the module.
class OlderSetupVersion : public std::runtime_error {
 public:
  OlderSetupVersion() : std::runtime_error("older program setup file") {}
};
}  // namespace castflow

class CModulePsu : public TDWXML::IDocObj {
 public:
  CModulePsu();
  ~CModulePsu() override;
  CModulePsu(const CModulePsu& other);
  CModulePsu& operator=(const CModulePsu& other);
  // Base fields only; LastProcessed is not compared.
  bool operator==(const CModulePsu& other) const;
  bool operator!=(const CModulePsu& other) const { return !(*this == other); }

  // ---- The module's operations ----
  // .psu reading: the base part, then the module's own part (modules call the base first).
  virtual void Serialize(CArchive& archive);
  virtual void SetModuleDefaults() = 0;
  virtual void ClearDataSetup() = 0;
  virtual int GetModuleID() const = 0;
  virtual std::string GetDefaultFileName() const = 0;  // for example "LagShift.psa"
  // .psa: the base elements; modules override, call these first and go on.
  long Read(TDWXML::CInputNode* node) override { return ReadXML(node); }
  long Write(TDWXML::COutputNode* node) override { return WriteXML(node); }
  // The settings that decide how a file is processed, as `write` writes them: a module
  // that takes its variables from the first input file leaves out those it leaves as they
  // are, and puts them back afterwards.
  virtual std::string WriteProcessingSettings(const std::function<std::string()>& write) { return write(); }

  // ---- Base operations ----
  // Base fields to their defaults in `dir` when it names an existing directory, else in
  // the current directory.
  void SetDefaults(const std::string* dir = nullptr);
  void ClearInputFiles();
  // InputDir/entry i; empty when the list is empty or i is out of range.
  std::string GetInputFilePath(int i) const;
  // OutputDir/ + (OutputFile, or input entry i, without a .cnv extension) + NameAppend + ".cnv".
  std::string GetOutputFilePath(int i) const { return GetOutputFilePath(i, "cnv"); }
  // The same for modules writing files of another kind: an OutputFile keeps an extension
  // other than `extension` (letter case ignored); an input name loses its own.
  std::string GetOutputFilePath(int i, const std::string& extension) const;
  // OutputDir/ + (OutputFile, or input entry i, without its extension) + NameAppend: the
  // stem of modules that write files of their own kinds (.cnv and .ros, .hdr and .asc, .btl).
  std::string GetOutputStem(int i) const;
  std::string GetRootName() const;  // .psa root element, e.g. "Lag_Shift"
  long ReadXML(TDWXML::CInputNode* node);
  long WriteXML(TDWXML::COutputNode* node);

  // ---- Fields ----
#ifdef CASTFLOW_INSTRUMENT_CONFIG
  std::string InstrumentPath;  // the .con file, or a directory to start the file box in
  int InstrumentMatch = 0;     // 1: for each input file, the configuration file that belongs to it
#endif
  std::string InputDir;
  CExStringArray InputFileArray;  // names without directory, in processing order
  std::string OutputDir;
  std::string NameAppend;
  std::string OutputFile;  // used only when exactly one input file is selected
  int LastProcessed = 0;   // index of the file where the last run stopped, 0 after a complete run
};
