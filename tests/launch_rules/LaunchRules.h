#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The launch rules as a launcher's author reads them in the launcher guide,
// written from the guide and not from launch/: the one oracle that the unit
// tests, the fuzzers and the end-to-end tests check the program against.
namespace launch_rules {

// Every option a launcher may write: a value ends where "/<name>=" of any
// of them begins.
inline constexpr std::array<std::string_view, 10> kOptionNames = {
    "x", "y", "cx", "cy", "url", "lock", "hwnd", "title", "serial", "reference",
};

// The value of "/<name>=" in the raw text: from just after its first
// occurrence to the next option marker or the end of the text, less one
// trailing space; empty when the option is absent.
std::string OptionValue(std::string_view text, std::string_view name);

// The handle that the hwnd option's text gives, converted as the C library
// documents "%u": blanks skipped, a sign, the digits up to the first
// non-digit as strtoul reads them (a magnitude beyond 64 bits gives the
// largest value, a minus negates), the low 32 bits stored. Nothing when no
// digit can be read.
std::optional<std::uint32_t> HandleOf(std::string_view handleText);

// What a whole command-line text asks for.
struct Request {
  std::uint32_t handle = 0;  // 0: nobody is notified
  std::string body;          // "serial=...", "reference=..." or empty
  bool operator==(const Request&) const = default;
};

// The serial number wins over the reference number; an empty value counts
// as absent, and so does a handle that cannot be read.
Request RequestOf(std::string_view text);

}  // namespace launch_rules
