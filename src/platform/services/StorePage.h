// Opening the app's page in the store (or any store or web address).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class OperatingSystem;

/// Whether `address` is one this layer hands to the system: "market://"
/// followed by a store action and an optional query
/// ("market://details?id=com.example.app"), or "https://" followed by a host
/// name (labels of letters, digits and '-', an optional :port) and an
/// optional path, query and fragment. Only printable ASCII without spaces,
/// quotes, '<', '>', '\\', '^', '`', '{', '|', '}'; every '%' starts a
/// two-digit hex escape; no user name before the host; at most 2048 bytes.
/// Schemes are lower case. `why` says what is wrong.
bool isStoreAddress(std::string_view address, std::string* why = nullptr);

class StorePage {
  public:
    virtual ~StorePage() = default;
    /// Opens `address` outside the game; false when it was refused or could
    /// not be handed over. Success means only that something was launched.
    virtual bool openUrl(std::string_view address) = 0;
};

/// The real one: a checked address goes to the operating system's opener
/// (SDL_OpenURL: xdg-open on Linux, a view intent on Android), never through
/// a shell. The opener can be any function, which tests use to see what
/// would be launched.
class SystemStorePage : public StorePage {
  public:
    using Opener = std::function<bool(const std::string& address)>;

    /// `system` must outlive the page.
    explicit SystemStorePage(OperatingSystem& system);
    explicit SystemStorePage(Opener opener) : opener_(std::move(opener)) {}

    bool openUrl(std::string_view address) override;
    const std::string& lastError() const { return lastError_; }

  private:
    Opener opener_;
    std::string lastError_;
};

/// For headless runs: applies the same check and records what would have
/// been opened, launching nothing.
class RecordingStorePage : public StorePage {
  public:
    bool openUrl(std::string_view address) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

  private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace hh
