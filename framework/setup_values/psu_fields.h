// The binary .psu form of a settings struct (setting_fields.h): the fields of its table
// that the .psu holds, in table order; ints as 32-bit ints, doubles, texts and ranged ints
// in the archive's own forms.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "framework/setup_values/setting_fields.h"
#include "platform/archive/archive.h"

static_assert(std::is_same_v<int, std::int32_t>, "a .psu int is 32 bits");

// The module part of a .psu: its version (written as 1, not checked on reading), then the
// fields. Loading reads into a copy, so that a file that ends early (the archive throws)
// changes nothing; a value outside its range takes its default (KeepUsable).
template <class S>
void SerializeFields(CArchive& archive, S& settings) {
  const bool storing = archive.IsStoring();
  std::int32_t version = 1;
  if (storing)
    archive << version;
  else
    archive >> version;
  S read = settings;
  ForEachField<S>([&](const auto& field) {
    if (field.forms != SetupForms::kPsuAndPsa) return;
    auto& value = read.*field.member;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, CRangedInt>)
      value.Serialize(archive);
    else if (storing)
      archive << value;
    else
      archive >> value;
  });
  if (storing) return;
  KeepUsable(read);
  settings = read;
}
