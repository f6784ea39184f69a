// The message table: any text given as a language file is read or refused
// with one short line naming the file and the place.
#include "Target.h"
#include "platform/services/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto table = hh::parseStringTable(hh::fuzz::text(data, size), "texts/Fuzz.json", &error);
    if (!table) {
        hh::fuzz::checkRefusal("messages", error);
        if (error.rfind("texts/Fuzz.json:", 0) != 0) std::abort();
    }
    return 0;
}
