/*
 * Prepares the input for the converter module's tests: a generated raw cast with its
 * configuration, and a setup file that names them. The setup is filled in a real module object and
 * saved by its own writer, so tests load the form the module itself produces. The folder for the
 * setup is created if needed.
 */
#include "tests/rawdecode_module/raw_files.h"

#include <gtest/gtest.h>

#include "modules/RawDecode/raw_decode_module.h"
#include "tests/support/temp_home.h"
#include "tools/rawgen/raw_files.h"

namespace castflow::test {

void WriteRawCast(const std::filesystem::path& raw, int scans) {
  std::filesystem::path con = raw;
  con.replace_extension(".con");
  std::string error;
  ASSERT_TRUE(rawgen::WriteSampleCast(raw.string(), con.string(), scans, &error)) << error;
}

void AddCoreVariables(CCalcArray& array) {
  AddVariable(array, 65, 0, 3);   // prDM
  AddVariable(array, 81, 0, 6);   // t090C
  AddVariable(array, 12, 0, 4);   // c0S/m
  AddVariable(array, 70, 0, 1);   // sal00
  AddVariable(array, 72, 0, -1);  // scan
}

std::string WriteRawDecodeSetup(const std::filesystem::path& path, const std::string& con,
                                const std::string& outputDir, const std::function<void(CRawDecodePsu&)>& adjust) {
  CRawDecode writer;
  CRawDecodePsu& s = writer.Setup();
  AddCoreVariables(s.CalcArray);
  s.InstrumentPath = con;
  s.OutputDir = outputDir;
  // Runs last, so a test can replace or empty anything set above; an empty function is skipped.
  if (adjust) adjust(s);
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(writer.WritePsaFile(path.c_str()));
  return path.string();
}

}  // namespace castflow::test
