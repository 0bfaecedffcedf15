// A digest of a .cnv file's header (its lines up to and including "*END*"), read from the
// file's start only: what tells a cast a run wrote onto itself, and then had only its
// modification time changed (touched, a backup tool), from one with other content.
#pragma once

#include <cstddef>
#include <string>

namespace castflow {

// The header's digest (16 hex digits); empty when the file cannot be read or shows no
// "*END*" line within its first kHeaderDigestSpan bytes.
std::string HeaderDigest(const std::string& path);

inline constexpr std::size_t kHeaderDigestSpan = 64 * 1024;

}  // namespace castflow
