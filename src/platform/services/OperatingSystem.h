// What the services need of the operating system: the user's languages, the
// application's private folder, and handing an address to whatever opens it.
//
// The services themselves are plain C++ over this interface. The SDL back end
// (services/sdl/) is the real one, which the executables link; the null one
// stands in where there is no system to ask (tests, tools).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hh {

class OperatingSystem {
  public:
    virtual ~OperatingSystem() = default;
    /// The user's preferred languages as ISO 639-1 codes ("de", "zh"), the
    /// most preferred first; empty when the system does not say.
    virtual std::vector<std::string> preferredLanguages() = 0;
    /// The platform's private folder for `org` and `app` (plain names, which
    /// the caller has checked), made when missing; nullopt with `error` set
    /// when there is none.
    virtual std::optional<std::filesystem::path> privateFolder(const std::string& org, const std::string& app,
                                                               std::string& error) = 0;
    /// Hands a checked address to the system's opener (a browser, the store
    /// app), never to a shell; false with `error` set when nothing took it.
    /// Success means only that something was launched.
    virtual bool openAddress(const std::string& address, std::string& error) = 0;
};

/// No system to ask: no languages, no private folder, nothing opened.
class NullOperatingSystem : public OperatingSystem {
  public:
    std::vector<std::string> preferredLanguages() override { return {}; }
    std::optional<std::filesystem::path> privateFolder(const std::string&, const std::string&,
                                                       std::string& error) override {
        error = "this system has no private data folder";
        return std::nullopt;
    }
    bool openAddress(const std::string&, std::string& error) override {
        error = "this system opens no addresses";
        return false;
    }
};

}  // namespace hh
