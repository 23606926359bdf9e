// The names by which the command line writes and reads the two save variants.
#pragma once

#include <array>
#include <string>

#include "codec/save_variant.h"

namespace pomvale::cli {

struct VariantName {
  const char* name;
  SaveVariant variant;
};

inline constexpr std::array<VariantName, 2> kVariantNames = {{
    {"base", SaveVariant::kBase},
    {"expansion", SaveVariant::kExpansion},
}};

// "base" or "expansion".
inline const char* NameOf(SaveVariant variant) {
  return variant == SaveVariant::kExpansion ? "expansion" : "base";
}

}  // namespace pomvale::cli
