/*
 * Makes clips from recipes, either at once in get or ahead of time on one worker thread, and hands
 * their bytes to a store for later runs. prepare and prepareAll read the recipes on the caller's
 * thread and queue them, the worker leaves its results in ready_, and get moves them to clips_. A
 * job with bytes is a write, one without is a clip to make. The mutex guards what both threads
 * touch; clips_ and source_ are used without it, so they belong to the calling thread.
 */
#include "platform/audio/synth/ClipCache.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/assets/FolderAssets.h"
#include "platform/audio/synth/Recipe.h"
#include "platform/audio/synth/Render.h"

namespace hh::audio {

namespace {

constexpr std::string_view kExtension = ".json";
constexpr char kMagic[8] = {'H', 'H', 'C', 'L', 'I', 'P', '0', '1'};
// Raise when the synthesiser would make other samples of the same recipe,
// or the kept bytes change their layout: every kept clip is then stale.
constexpr uint64_t kSynthVersion = 1;

// A 64-bit hash over whole words (a clip is megabytes: bytewise would cost
// more than reading it), with the tail bytes folded in.
uint64_t hashWords(const void* data, size_t size, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    // Twenty bytes are hashed as two words and then four single bytes.
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // Multiplying carries bits only upwards, so the shift brings the high ones back down to
        // affect the low ones.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Copied to and from the kept bytes as raw memory in the machine's own byte order. The fields fill
// 40 bytes without gaps, and the samples follow directly.
struct Head {
    char magic[8];
    uint64_t stamp;
    uint64_t count;
    uint64_t checksum;
    uint32_t sampleRate;
    uint32_t loop;
};

// Leaves out the magic and the checksum itself, so it gives the same sum before and after the
// checksum is filled in. The samples must hold h.count floats.
uint64_t checksumOf(const Head& h, const float* samples) {
    uint64_t sum = hashWords(&h.stamp, sizeof h.stamp, 0xcbf29ce484222325ull);
    sum = hashWords(&h.count, sizeof h.count, sum);
    sum = hashWords(&h.sampleRate, sizeof h.sampleRate, sum);
    sum = hashWords(&h.loop, sizeof h.loop, sum);
    return hashWords(samples, h.count * sizeof(float), sum);
}

}  // namespace

bool isSafeResourcePath(std::string_view path) {
    if (path.empty() || path.size() > 512) return false;
    size_t partStart = 0;
    // Runs one step past the last character so that the end closes the final part as a slash
    // would. "a//b", "/a", "a/" and "../a" are all refused, while "a.b/c-1" passes.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // The empty part is tested first: after a trailing slash, partStart equals the path's
            // size and there is no character to look at.
            if (i == partStart || path[partStart] == '.') return false;
            partStart = i + 1;
            continue;
        }
        char c = path[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> listRecipes(const std::filesystem::path& root) {
    std::vector<std::string> out;
    std::error_code ec;
    // A root that cannot be opened gives an empty list, and an error on the way ends the walk with
    // what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != kExtension) continue;
        // The generic form has forward slashes on every platform, as resource paths do.
        std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        rel.resize(rel.size() - kExtension.size());
        out.push_back(std::move(rel));
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Changes with the synthesiser version, the sample rate or any byte of the recipe text, so a kept
// clip made from anything else no longer matches.
uint64_t recipeStamp(std::string_view recipeText) {
    uint64_t h = hashWords(&kSynthVersion, sizeof kSynthVersion, 0xcbf29ce484222325ull);
    const uint32_t rate = kSampleRate;
    h = hashWords(&rate, sizeof rate, h);
    return hashWords(recipeText.data(), recipeText.size(), h);
}

std::string clipBytes(const Clip& clip, uint64_t stamp) {
    Head h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.stamp = stamp;
    h.count = clip.samples.size();
    h.sampleRate = static_cast<uint32_t>(clip.sampleRate);
    h.loop = clip.loop ? 1 : 0;
    // Comes after the other fields because it sums them.
    h.checksum = checksumOf(h, clip.samples.data());
    std::string out(sizeof h + clip.samples.size() * sizeof(float), '\0');
    std::memcpy(out.data(), &h, sizeof h);
    if (!clip.samples.empty())
        std::memcpy(out.data() + sizeof h, clip.samples.data(), clip.samples.size() * sizeof(float));
    return out;
}

bool clipFromBytes(const std::string& bytes, uint64_t stamp, std::string name, Clip& out) {
    Head h{};
    if (bytes.size() < sizeof h) return false;
    std::memcpy(&h, bytes.data(), sizeof h);
    // The count is checked by division first, so a wild value cannot overflow the multiplication
    // after it. With 48 bytes the count must be 2; with 50 the division also gives 2, but the
    // exact size test refuses the two bytes left over.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.stamp != stamp || h.sampleRate != kSampleRate ||
        h.loop > 1 || h.count != (bytes.size() - sizeof h) / sizeof(float) ||
        bytes.size() != sizeof h + h.count * sizeof(float))
        return false;
    std::vector<float> samples(h.count);
    if (h.count) std::memcpy(samples.data(), bytes.data() + sizeof h, h.count * sizeof(float));
    if (checksumOf(h, samples.data()) != h.checksum) return false;
    // Nothing is written to out until every check has passed, so a false return leaves it as it
    // was.
    out.name = std::move(name);
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.loop = h.loop == 1;
    out.samples = std::move(samples);
    return true;
}

ClipCache::ClipCache(std::vector<std::filesystem::path> roots)
    : owned_(std::make_shared<assets::FolderAssets>(roots)), folder_("") {
    // The plain pointer stays good because owned_ holds the assets for as long as the cache lives.
    source_ = [owned = owned_.get()]() -> const assets::AssetSource& { return *owned; };
}

ClipCache::ClipCache(std::function<const assets::AssetSource&()> source, std::string folder)
    : source_(std::move(source)), folder_(std::move(folder)) {}

ClipCache::~ClipCache() {
    {
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. The join then waits until the writes still queued are done.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ClipCache::setStore(ClipStore store) {
    std::lock_guard lock(mutex_);
    store_ = std::move(store);
}

void ClipCache::detachStore() {
    std::unique_lock lock(mutex_);
    // Cleared before the wait, so that a clip finishing meanwhile may still queue its bytes, but
    // the worker then finds no write function and drops them. After the return the worker calls
    // nothing of the old store.
    store_ = {};
    std::erase_if(jobs_, [](const Job& j) { return !j.bytes.empty(); });
    // A clip being made may still read the store it was started with.
    changed_.wait(lock, [&] { return !writing_ && busy_.empty(); });
}

std::string ClipCache::assetOf(std::string_view resourcePath) const {
    if (!isSafeResourcePath(resourcePath)) return {};
    return folder_ + std::string(resourcePath) + std::string(kExtension);
}

bool ClipCache::hasRecipe(std::string_view resourcePath) const {
    if (clips_.count(resourcePath)) return true;
    std::string asset = assetOf(resourcePath);
    return !asset.empty() && source_().exists(asset);
}

ClipCache::Recipe ClipCache::readRecipe(const std::string& path) const {
    std::string asset = assetOf(path);
    if (asset.empty()) throw RecipeError(path, "", "not a valid sound resource path");
    const assets::AssetSource& source = source_();
    if (!source.exists(asset))
        throw RecipeError(path, "", "no recipe " + path + std::string(kExtension) + " in " + source.where());
    std::string error;
    std::optional<std::string> text = source.read(asset, error);
    if (!text) throw RecipeError(path, "", error);
    return {path, std::move(*text), source.describe(asset)};
}

// On either thread: reads only the store, besides the recipe it is given.
ClipCache::Made ClipCache::make(const Recipe& recipe) {
    Made made;
    try {
        const uint64_t stamp = recipeStamp(recipe.text);
        ClipStore store;
        {
            // The store is copied so that its slow calls run outside the mutex. The worker and a
            // get for another path can both be reading at once, which the store's read function
            // has to allow.
            std::lock_guard lock(mutex_);
            store = store_;
        }
        if (store.read) {
            Clip kept;
            // Empty, damaged or outdated bytes all fail here and lead to a fresh render.
            if (clipFromBytes(store.read(recipe.path), stamp, recipe.path, kept)) {
                made.clip = std::make_shared<const Clip>(std::move(kept));
                std::lock_guard lock(mutex_);
                ++counts_.fromStore;
                return made;
            }
        }
        auto clip = std::make_shared<const Clip>(
            renderRecipe(parseRecipeText(recipe.text, recipe.source), recipe.path));
        if (store.write) made.bytesToKeep = clipBytes(*clip, stamp);
        made.clip = std::move(clip);
        std::lock_guard lock(mutex_);
        ++counts_.rendered;
    } catch (...) {
        // An exception must not leave the worker's thread, so it travels in the result and get
        // rethrows it to the caller.
        made.error = std::current_exception();
    }
    return made;
}

std::shared_ptr<const Clip> ClipCache::get(std::string_view resourcePath) {
    if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    const std::string path(resourcePath);
    Made made;
    bool found = false;
    {
        std::unique_lock lock(mutex_);
        // Waits only when the worker is making this very clip, rather than making it twice. The
        // test for an empty busy_ also lets an empty path through to its error instead of waiting
        // for ever.
        changed_.wait(lock, [&] { return busy_.empty() || busy_ != path; });
        if (auto it = ready_.find(path); it != ready_.end()) {
            made = std::move(it->second);
            ready_.erase(it);
            found = true;
        } else {
            // Taken off the queue because this call makes the clip itself. Writes for the same
            // path stay.
            std::erase_if(jobs_, [&](const Job& j) { return j.bytes.empty() && j.recipe.path == path; });
        }
    }
    // Done without the mutex, so the worker goes on with other clips during a long render.
    if (!found) made = make(readRecipe(path));
    // A failure is not remembered in clips_ or given_, so the next get tries again.
    if (made.error) std::rethrow_exception(made.error);
    // Bytes are left here when this call did the render; for a clip from ready_ the worker has
    // queued the write already.
    const bool keep = !made.bytesToKeep.empty();
    {
        std::lock_guard lock(mutex_);
        given_.insert(path);
    }
    // Kept by the worker: the frame that first plays a sound never waits for
    // the disk.
    if (keep) queue({{Recipe{path, {}, {}}, std::move(made.bytesToKeep)}}, true);
    clips_.emplace(path, made.clip);
    return made.clip;
}

void ClipCache::prepare(const std::vector<std::string>& paths) {
    std::vector<Job> jobs;
    for (const std::string& p : paths) {
        if (clips_.count(p) ||
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.recipe.path == p; }))
            continue;
        std::string asset = assetOf(p);
        if (asset.empty() || !source_().exists(asset)) continue;
        try {
            jobs.push_back({readRecipe(p), {}});
        } catch (const RecipeError&) {
            // The get() that asks for it says why.
        }
    }
    queue(std::move(jobs), true);
}

void ClipCache::prepareAll() {
    std::vector<std::string> paths;
    for (std::string& asset : source_().list(folder_)) {
        if (asset.size() <= folder_.size() + kExtension.size() ||
            asset.compare(asset.size() - kExtension.size(), kExtension.size(), kExtension) != 0)
            continue;
        // With the folder "sounds/", the asset "sounds/Sound/doorClose.json" is 27 characters long
        // and the 15 from index 7 are kept: "Sound/doorClose".
        paths.push_back(asset.substr(folder_.size(), asset.size() - folder_.size() - kExtension.size()));
    }
    std::vector<Job> jobs;
    for (const std::string& p : paths) {
        // A name that get would refuse is not worth making.
        if (clips_.count(p) || !isSafeResourcePath(p)) continue;
        try {
            jobs.push_back({readRecipe(p), {}});
        } catch (const RecipeError&) {
        }
    }
    queue(std::move(jobs), false);
}

// Writes go ahead of everything; clips to make go ahead of those given
// earlier (`first`, in the order given) or after them.
void ClipCache::queue(std::vector<Job> jobs, bool first) {
    if (jobs.empty()) return;
    {
        std::lock_guard lock(mutex_);
        auto firstMake = [&] {
            return static_cast<size_t>(
                std::find_if(jobs_.begin(), jobs_.end(), [](const Job& q) { return q.bytes.empty(); }) -
                jobs_.begin());
        };
        // Jobs stay ordered with writes before clips to make. Given write W and clips A, B in the
        // queue, a call with C, B and `first` starts at 1: C goes in there, B is lifted from index
        // 3 and put at 2, which leaves W, C, B, A.
        size_t next = firstMake();  // where this call's next clip to make goes, when `first`
        for (Job& j : jobs) {
            if (!j.bytes.empty()) {
                const size_t at = firstMake();
                jobs_.insert(jobs_.begin() + static_cast<long>(at), std::move(j));
                // The write went in ahead of the clips, so the insertion point moves up by one.
                ++next;
                continue;
            }
            const std::string& p = j.recipe.path;
            if (given_.count(p) || ready_.count(p) || busy_ == p) continue;
            auto queued = std::find_if(jobs_.begin(), jobs_.end(),
                                       [&](const Job& q) { return q.bytes.empty() && q.recipe.path == p; });
            if (queued != jobs_.end()) {
                if (!first) continue;
                const size_t was = static_cast<size_t>(queued - jobs_.begin());
                jobs_.erase(queued);
                // Erasing a job before the insertion point shifts that point down.
                if (was < next) --next;
            }
            if (first)
                jobs_.insert(jobs_.begin() + static_cast<long>(next++), std::move(j));
            else
                jobs_.push_back(std::move(j));
        }
    }
    // The thread is started by the first call that has work, so a cache that only reads kept clips
    // may have none.
    startWorker();
    changed_.notify_all();
}

void ClipCache::clear() {
    clips_.clear();
    std::lock_guard lock(mutex_);
    // Forgetting both lets a path be prepared again. Queued jobs are left alone, so writes still
    // happen and a clip in the making still arrives in ready_.
    ready_.clear();
    given_.clear();
}

ClipCache::Counts ClipCache::counts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

void ClipCache::waitForWrites() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // The write under way has left jobs_, so it needs its own flag.
        return !writing_ &&
               std::none_of(jobs_.begin(), jobs_.end(), [](const Job& j) { return !j.bytes.empty(); });
    });
}

std::string ClipCache::takeStoreError() {
    std::lock_guard lock(mutex_);
    return std::exchange(storeError_, {});
}

void ClipCache::startWorker() {
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

void ClipCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with nothing left to keep
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        if (!job.bytes.empty()) {
            ClipStore store = store_;
            // Raised before the mutex is released, so that waitForWrites and detachStore see the
            // write during the unlocked call.
            writing_ = true;
            lock.unlock();
            std::string error = store.write ? store.write(job.recipe.path, job.bytes) : std::string();
            lock.lock();
            writing_ = false;
            // Only the first failure leaves a message; storeFailed_ stays set after the message is
            // taken, so a full disk does not report every clip.
            if (!error.empty() && !storeFailed_) {
                storeFailed_ = true;
                storeError_ = job.recipe.path + ": " + error;
            }
            changed_.notify_all();
            continue;
        }
        // What was asked for beforehand is dropped when the cache goes;
        // what was made is still kept.
        if (stopping_) continue;
        // Set under the same lock that took the job off the queue, and cleared under the one that
        // fills ready_. Other threads therefore find the path in jobs_, busy_ or ready_ with no
        // gap between them, and neither get nor queue starts it twice.
        busy_ = job.recipe.path;
        lock.unlock();
        Made made = make(job.recipe);
        lock.lock();
        busy_.clear();
        if (!made.bytesToKeep.empty())
            jobs_.push_front({Recipe{job.recipe.path, {}, {}}, std::move(made.bytesToKeep)});
        // Failed results are stored too, for get to rethrow.
        ready_.emplace(job.recipe.path, std::move(made));
        changed_.notify_all();
    }
}

}  // namespace hh::audio
