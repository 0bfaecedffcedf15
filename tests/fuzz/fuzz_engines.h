// The engines of the fuzz_engines target, in two files: the engines whose record carries
// the instrument configuration are built with it, the rest without, as each engine is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace castflow::fuzz {

// The settings bytes an engine takes from the fuzzer's input.
inline constexpr std::size_t kEngineSettingBytes = 4;

// Runs engine `which` (0 to kPlainEngineCount - 1) on an input file of `bytes`, named as a
// user names that engine's input, writing `output`; when it succeeds on a file its page
// accepts, what it wrote must read back.
inline constexpr int kPlainEngineCount = 9;
void RunPlainEngine(int which, const std::uint8_t* settings, std::string_view bytes, const std::string& output);

// The same for the engines that read an instrument configuration (a sample one is used).
inline constexpr int kConfigEngineCount = 2;
void RunConfigEngine(int which, const std::uint8_t* settings, std::string_view bytes, const std::string& output);

}  // namespace castflow::fuzz
