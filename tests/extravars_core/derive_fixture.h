// DoDerive on small generated files: the engine record with a sample instrument
// configuration, inputs of named columns and derived variables by calc id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engines/ExtraVarsCore/derive.h"
#include "platform/rigsetup/con_samples.h"
#include "tests/support/engine_harness.h"

namespace castflow::test {

class DeriveTest : public EngineTest<SDeriveData> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    const std::string con = (home.root() / "cast.con").string();
    ASSERT_TRUE(WriteSampleConFile(con, 8, &error)) << error;
    data.InstrumentPath = con;
  }

  // Adds a derived variable; returns it for its parameters.
  CCalc& Derive(int calcId, int ordinal, int unitId) {
    auto calc = CreateCalcObject(calcId);
    calc->SetOrdinal(ordinal);
    calc->SetUnitID(unitId);
    CCalc& ref = *calc;
    data.CalcArray.Add(std::move(calc));
    return ref;
  }

  // Columns by short name; long names are not read.
  static std::vector<CnvColumn> Columns(std::initializer_list<const char*> names) {
    std::vector<CnvColumn> columns;
    for (const char* n : names) columns.push_back({n, std::string(n) + " long"});
    return columns;
  }

  int Run() { return DoDerive(&data); }
};

}  // namespace castflow::test
