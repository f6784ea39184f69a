/*
 * Answers the OperatingSystem interface with single SDL calls, copying what SDL returns into C++
 * types and freeing SDL's buffers before handing the result on.
 */
#include "platform/services/sdl/SdlOperatingSystem.h"

#include <SDL.h>

namespace hh {

namespace {

class SdlOperatingSystem : public OperatingSystem {
  public:
    std::vector<std::string> preferredLanguages() override {
        std::vector<std::string> codes;
        if (SDL_Locale* list = SDL_GetPreferredLocales()) {
            // The array ends at an entry whose language is null. Only the language is kept, not
            // the country, so en_US followed by en_GB gives "en" twice.
            for (const SDL_Locale* l = list; l->language; ++l) codes.emplace_back(l->language);
            SDL_free(list);
        }
        return codes;
    }

    std::optional<std::filesystem::path> privateFolder(const std::string& org, const std::string& app,
                                                       std::string& error) override {
        char* pref = SDL_GetPrefPath(org.c_str(), app.c_str());
        if (!pref) {
            error = std::string("no private data folder: ") + SDL_GetError();
            return std::nullopt;
        }
        std::filesystem::path folder(pref);
        // The path holds its own copy of the text, so SDL's buffer can go before folder is
        // returned.
        SDL_free(pref);
        return folder;
    }

    bool openAddress(const std::string& address, std::string& error) override {
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        error = std::string("SDL_OpenURL: ") + SDL_GetError();
        SDL_Log("%s", error.c_str());
        return false;
    }
};

}  // namespace

std::unique_ptr<OperatingSystem> createSdlOperatingSystem() {
    return std::make_unique<SdlOperatingSystem>();
}

}  // namespace hh
