/*
 * Checks addresses and passes the accepted ones on to be opened. isStoreAddress() first looks at
 * every byte, then at the part that belongs to the scheme, using checkHost() for https. Both
 * openUrl() versions run this check before anything else: SystemStorePage then calls its opener,
 * while RecordingStorePage only files the address under opened or refused.
 */
#include "platform/services/StorePage.h"

#include <cctype>

#include "platform/services/OperatingSystem.h"

namespace hh {

namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool checkHost(std::string_view authority, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (authority.empty()) return refuse("no host");
    if (authority.find('@') != std::string_view::npos) return refuse("a user name before the host");
    std::string_view host = authority;
    if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // At most five digits keep the value at 99999 or less, so the sum below cannot overflow;
        // the range test then refuses 0 and anything above 65535.
        if (port.empty() || port.size() > 5) return refuse("a malformed port");
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return refuse("a malformed port");
            value = value * 10 + (c - '0');
        }
        if (value == 0 || value > 65535) return refuse("a port out of range");
    }
    if (host.empty()) return refuse("no host");
    std::size_t labelStart = 0;
    // The loop runs one step past the end so that the last label is closed like the others. "a..b"
    // and "example.com." each yield an empty label and are refused.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            std::string_view label = host.substr(labelStart, i - labelStart);
            if (label.empty() || label.size() > 63) return refuse("a malformed host name");
            if (label.front() == '-' || label.back() == '-') return refuse("a malformed host name");
            labelStart = i + 1;
        } else if (!isAlnum(host[i]) && host[i] != '-') {
            return refuse("a malformed host name");
        }
    }
    return true;
}

}  // namespace

bool isStoreAddress(std::string_view address, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (address.empty()) return refuse("the address is empty");
    if (address.size() > 2048) return refuse("the address is longer than 2048 bytes");
    for (std::size_t i = 0; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c < 0x20 || c == 0x7F) return refuse("a control character");
        if (c == ' ') return refuse("a space");
        if (c > 0x7E) return refuse("a character outside printable ASCII (escape it with %)");
        if (std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos)
            return refuse("a character that an address must escape");
        // Both digits must lie inside the address. In "a%4" the '%' is at 1 and the size is 3, so
        // 1 + 2 >= 3 refuses it before any byte past the end is read.
        if (c == '%' && (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])))
            return refuse("a '%' that starts no hex escape");
    }

    constexpr std::string_view kMarket = "market://";
    constexpr std::string_view kHttps = "https://";
    if (address.starts_with(kMarket)) {
        std::string_view rest = address.substr(kMarket.size());
        std::string_view action = rest.substr(0, rest.find('?'));
        if (action.empty()) return refuse("no store action after market://");
        for (char c : action) {
            if (!isAlnum(c)) return refuse("a malformed store action");
        }
        return true;
    }
    if (address.starts_with(kHttps)) {
        std::string_view rest = address.substr(kHttps.size());
        return checkHost(rest.substr(0, rest.find_first_of("/?#")), why);
    }
    return refuse("the address is neither market:// nor https://");
}

SystemStorePage::SystemStorePage(OperatingSystem& system)
    : opener_([&system](const std::string& address) {
          // The system's error text ends with this call; openUrl() reports a fixed message of its
          // own.
          std::string error;
          return system.openAddress(address, error);
      }) {}

bool SystemStorePage::openUrl(std::string_view address) {
    std::string why;
    if (!isStoreAddress(address, &why)) {
        lastError_ = "store page address refused: " + why;
        return false;
    }
    if (!opener_(std::string(address))) {
        lastError_ = "the system could not open the address";
        return false;
    }
    lastError_.clear();
    return true;
}

bool RecordingStorePage::openUrl(std::string_view address) {
    if (!isStoreAddress(address)) {
        refused_.emplace_back(address);
        return false;
    }
    opened_.emplace_back(address);
    return true;
}

}  // namespace hh
