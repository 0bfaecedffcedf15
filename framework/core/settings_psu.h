// The program setup record of a module whose own settings are one settings struct S
// (setting_fields.h): the base record and S, with S's defaults, comparison, .psu and .psa
// forms taken from S's field table. A module whose record holds more extends the
// operations and calls these first.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/core/module_psu.h"
#include "framework/core/psa_select_flags.h"
#include "framework/core/psa_settings.h"
#include "framework/setup_values/psu_fields.h"
#include "platform/quantity/calc_array_archive.h"

template <class S>
class CSettingsPsu : public CModulePsu, public S {
 public:
  S& Settings() { return *this; }
  const S& Settings() const { return *this; }

  void SetModuleDefaults() override {
    SetDefaults();
    ClearDataSetup();
  }
  // The settings back to their defaults.
  void ClearDataSetup() override { Settings() = S{}; }

  // The base part, then the settings part.
  void Serialize(CArchive& archive) override {
    CModulePsu::Serialize(archive);
    SerializeFields<S>(archive, Settings());
  }
  long Read(TDWXML::CInputNode* node) override {
    CModulePsu::ReadXML(node);
    if (node != nullptr) castflow::ReadPsaFields<S>(node, Settings());
    return CXmlReadErrors::GetInstance()->GetResult();
  }
  long Write(TDWXML::COutputNode* node) override {
    long result = CModulePsu::WriteXML(node);
    if (result == 0) result = castflow::WritePsaFields<S>(node, Settings());
    return result;
  }

  // Base fields (LastProcessed not compared) and every setting, doubles by value.
  bool operator==(const CSettingsPsu& other) const {
    return CModulePsu::operator==(other) && Settings() == other.Settings();
  }
  bool operator!=(const CSettingsPsu& other) const { return !(*this == other); }

 protected:
  // The base part and the settings, then what `more` stores or loads after them (the
  // module's variables). A file that ends early (the archive throws) changes no setting.
  template <class More>
  void SerializeThen(CArchive& archive, More&& more) {
    const S before = Settings();
    try {
      CSettingsPsu::Serialize(archive);
      more();
    } catch (...) {
      Settings() = before;
      throw;
    }
  }
};

// A settings record that also holds the input's variables, each with a select flag (which
// columns are written, which are edited). In the .psu and the .psa they follow the
// settings.
template <class S>
class CSettingsCalcsPsu : public CSettingsPsu<S> {
 public:
  bool operator==(const CSettingsCalcsPsu& other) const {
    return CSettingsPsu<S>::operator==(other) && CalcArray == other.CalcArray && SelectArray == other.SelectArray;
  }
  bool operator!=(const CSettingsCalcsPsu& other) const { return !(*this == other); }

  // The settings back to their defaults; no variables.
  void ClearDataSetup() override {
    CSettingsPsu<S>::ClearDataSetup();
    Empty(CalcArray);
    SelectArray.clear();
  }

  void Serialize(CArchive& archive) override {
    this->SerializeThen(archive, [&] {
      if (archive.IsStoring()) {
        ::Serialize(archive, CalcArray);
        for (int flag : SelectArray) archive << flag;
        return;
      }
      CCalcArray variables;
      ::Serialize(archive, variables);
      std::vector<int> flags(static_cast<std::size_t>(variables.GetSize()), 0);
      for (int& flag : flags) archive >> flag;
      CalcArray.Swap(variables);
      SelectArray = std::move(flags);
    });
  }

  long Read(TDWXML::CInputNode* node) override {
    CSettingsPsu<S>::Read(node);
    // Without its variables and their flags the setup cannot say what to do.
    if (node != nullptr) castflow::ReadPsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
    return CXmlReadErrors::GetInstance()->GetResult();
  }
  long Write(TDWXML::COutputNode* node) override {
    long result = CSettingsPsu<S>::Write(node);
    if (result == 0) result = castflow::WritePsaCalcsAndFlags(node, "CalcArray", CalcArray, "SelectArray", SelectArray);
    return result;
  }

  CCalcArray CalcArray;          // the input file's variables, in column order
  std::vector<int> SelectArray;  // one flag per CalcArray element
};
