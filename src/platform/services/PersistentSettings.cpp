/*
 * Maps its calls onto one SaveStore root named by fileName_. A get() that falls back leaves the
 * store's message in lastError(), and a set() whose value is refused does not reach the commit.
 */
#include "platform/services/PersistentSettings.h"

namespace hh {

PersistentSettings::PersistentSettings(std::filesystem::path folder, std::string fileName)
    : store_(std::move(folder)), fileName_(std::move(fileName)) {}

std::string PersistentSettings::get(std::string_view key, std::string_view fallback) {
    if (auto value = store_.read(fileName_, key)) return *value;
    return std::string(fallback);
}

bool PersistentSettings::has(std::string_view key) {
    return store_.has(fileName_, key);
}

bool PersistentSettings::set(std::string_view key, std::string_view value) {
    return store_.setString(fileName_, key, value) && store_.commit(fileName_);
}

}  // namespace hh
