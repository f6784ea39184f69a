// Clips by resource path, each made once: synthesised from its recipe, or
// taken from where an earlier run kept it.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/audio/synth/Clip.h"

namespace hh::audio {

// True for a plain relative resource path such as "Sound/doorClose": parts
// separated by '/', each made of letters, digits, '_', '-' and '.', none empty
// or starting with '.' (so no "..", no absolute path, no backslash). Paths
// come from scene data, so anything else is refused before touching the disk.
bool isSafeResourcePath(std::string_view path);

// Resource paths of every recipe below `root` ("Sound/doorClose" for
// root/Sound/doorClose.json), sorted.
std::vector<std::string> listRecipes(const std::filesystem::path& root);

// Where made clips are kept between runs, by resource path: `read` gives the
// bytes last written for a clip (empty when none), `write` keeps new ones and
// says why it could not ("" when it did). Both are called from the cache's
// worker thread, and must touch nothing else the game uses.
struct ClipStore {
    std::function<std::string(const std::string& path)> read;
    std::function<std::string(const std::string& path, const std::string& bytes)> write;
};

// The bytes a store keeps for a clip: the clip with the stamp of the recipe
// it was made from and a checksum. A clip read back is used only when both
// match, so an edited recipe or a damaged file only costs a synthesis.
std::string clipBytes(const Clip& clip, uint64_t recipeStamp);
bool clipFromBytes(const std::string& bytes, uint64_t recipeStamp, std::string name, Clip& out);
// The stamp of a recipe's text, with the synthesiser's version.
uint64_t recipeStamp(std::string_view recipeText);

// Used from one thread (the engine's main loop), which may hand clips it will
// want to a worker thread of the cache's own to make beforehand. Recipes are
// read on the owner's thread (asset sources belong to it); the worker reads
// and writes the store, parses and synthesises.
class ClipCache {
  public:
    // Recipe folders searched in order, e.g. a test's fixture folder before
    // assets/sounds.
    explicit ClipCache(std::vector<std::filesystem::path> roots);
    // Recipes read as the assets `folder` + path + ".json" ("sounds/" for
    // the game's) from whatever `source` returns when asked, so a source
    // changed later is followed.
    ClipCache(std::function<const assets::AssetSource&()> source, std::string folder);
    // Waits for the clip being made (if any) and for the writes to the store.
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    // Clips made from now on are looked for in `store` first, and kept there.
    // Set it before the first get() or prepare().
    void setStore(ClipStore store);
    // Nothing is read from or kept in the store from now on; returns once a
    // read or write under way is done (for whoever removes the store's folder).
    void detachStore();

    // The clip for `resourcePath`, made on first use and shared afterwards.
    // A clip the worker is making is waited for; one it has not started is
    // made here. Throws RecipeError for an unsafe path, a path without a
    // recipe in any folder, or a recipe that does not validate.
    std::shared_ptr<const Clip> get(std::string_view resourcePath);

    // Has the worker make these clips, in this order, before those it was
    // given earlier: a scene hands over the sounds it names, so that the
    // frame that first plays one finds it made. Paths without a recipe, and
    // clips already made, are passed over; a recipe that fails is reported
    // by the get() that asks for it. Reads the recipes now.
    void prepare(const std::vector<std::string>& resourcePaths);
    // The same for every recipe the source can list (scripts name sounds in
    // their code, out of a scene's sight), after everything given before.
    void prepareAll();

    // Whether a recipe exists for the path (nothing is rendered).
    bool hasRecipe(std::string_view resourcePath) const;
    size_t size() const { return clips_.size(); }
    // Drops every clip (on low memory); voices that still hold one keep it alive.
    void clear();

    // How the clips so far were made: synthesised, or read from the store.
    struct Counts {
        int rendered = 0;
        int fromStore = 0;
    };
    Counts counts() const;
    // Returns once the worker has handed the store every clip made so far.
    void waitForWrites();
    // Why the store could not keep a clip, the first time that happened
    // (then "" for ever after: a full disk would say so for every clip).
    std::string takeStoreError();

  private:
    // A recipe as read on the owner's thread.
    struct Recipe {
        std::string path;    // resource path
        std::string text;    // its JSON
        std::string source;  // the file it came from, for errors
    };
    struct Made {
        std::shared_ptr<const Clip> clip;
        std::exception_ptr error;
        std::string bytesToKeep;  // for the store, when it was synthesised
    };
    struct Job {
        Recipe recipe;      // to make, when `bytes` is empty
        std::string bytes;  // non-empty: write these to the store
    };
    // The asset of a recipe, or empty for an unsafe path.
    std::string assetOf(std::string_view resourcePath) const;
    // Reads the recipe of `path` through the source; throws RecipeError.
    Recipe readRecipe(const std::string& path) const;
    Made make(const Recipe& recipe);
    void queue(std::vector<Job> jobs, bool first);
    void startWorker();
    void work();

    std::shared_ptr<assets::AssetSource> owned_;  // the folders of the first constructor
    std::function<const assets::AssetSource&()> source_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;  // the owner's

    // Shared with the worker, under `mutex_`.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    ClipStore store_;
    std::deque<Job> jobs_;
    std::string busy_;      // the clip the worker is making
    bool writing_ = false;  // the worker is handing a clip to the store
    std::map<std::string, Made, std::less<>> ready_;
    std::set<std::string, std::less<>> given_;  // made and handed to the owner
    Counts counts_;
    std::string storeError_;
    bool storeFailed_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace hh::audio
