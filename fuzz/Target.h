// What every fuzz target shares: the input as text, and the checks on a
// loader's refusal that hold for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace hh::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A refusal is one line that says something and stays short, whatever the
// input held: anything else is a fault of the loader (abort() tells the
// fuzzer so).
inline void checkRefusal(std::string_view loader, const std::string& error) {
    if (!error.empty() && error.size() <= 2000 && error.find('\n') == std::string::npos) return;
    std::fprintf(stderr, "%.*s: the refusal is not one short line (%zu bytes): %.300s\n",
                 static_cast<int>(loader.size()), loader.data(), error.size(), error.c_str());
    std::abort();
}

// A folder of its own under the system's temporary folder (tmpfs where there
// is one), for the targets that go through files.
std::string scratchFolder(const char* name);

}  // namespace hh::fuzz
