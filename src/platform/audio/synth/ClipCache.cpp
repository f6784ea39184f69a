#include "platform/audio/synth/ClipCache.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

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
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

struct Head {
    char magic[8];
    uint64_t stamp;
    uint64_t count;
    uint64_t checksum;
    uint32_t sampleRate;
    uint32_t loop;
};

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
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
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
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != kExtension) continue;
        std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        rel.resize(rel.size() - kExtension.size());
        out.push_back(std::move(rel));
    }
    std::sort(out.begin(), out.end());
    return out;
}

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
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.stamp != stamp || h.sampleRate != kSampleRate ||
        h.loop > 1 || h.count != (bytes.size() - sizeof h) / sizeof(float) ||
        bytes.size() != sizeof h + h.count * sizeof(float))
        return false;
    std::vector<float> samples(h.count);
    if (h.count) std::memcpy(samples.data(), bytes.data() + sizeof h, h.count * sizeof(float));
    if (checksumOf(h, samples.data()) != h.checksum) return false;
    out.name = std::move(name);
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.loop = h.loop == 1;
    out.samples = std::move(samples);
    return true;
}

ClipCache::ClipCache(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

ClipCache::~ClipCache() {
    {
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

std::filesystem::path ClipCache::find(std::string_view resourcePath) const {
    if (!isSafeResourcePath(resourcePath)) return {};
    for (const auto& root : roots_) {
        std::filesystem::path p = root / (std::string(resourcePath) + std::string(kExtension));
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

bool ClipCache::hasRecipe(std::string_view resourcePath) const {
    return clips_.count(resourcePath) || !find(resourcePath).empty();
}

// On either thread: reads only the recipe folders and the store.
ClipCache::Made ClipCache::make(const std::string& path, bool quietWhenMissing) {
    Made made;
    try {
        if (!isSafeResourcePath(path)) throw RecipeError(path, "", "not a valid sound resource path");
        std::filesystem::path file = find(path);
        if (file.empty()) {
            if (quietWhenMissing) return made;
            std::string where;
            for (const auto& root : roots_) where += (where.empty() ? "" : ", ") + root.generic_string();
            throw RecipeError(path, "", "no recipe " + path + std::string(kExtension) + " in " + where);
        }
        const std::string text = readRecipeText(file);
        const uint64_t stamp = recipeStamp(text);
        ClipStore store;
        {
            std::lock_guard lock(mutex_);
            store = store_;
        }
        if (store.read) {
            Clip kept;
            if (clipFromBytes(store.read(path), stamp, path, kept)) {
                made.clip = std::make_shared<const Clip>(std::move(kept));
                std::lock_guard lock(mutex_);
                ++counts_.fromStore;
                return made;
            }
        }
        auto clip = std::make_shared<const Clip>(renderRecipe(parseRecipeText(text, file.generic_string()), path));
        if (store.write) made.bytesToKeep = clipBytes(*clip, stamp);
        made.clip = std::move(clip);
        std::lock_guard lock(mutex_);
        ++counts_.rendered;
    } catch (...) {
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
        changed_.wait(lock, [&] { return busy_.empty() || busy_ != path; });
        if (auto it = ready_.find(path); it != ready_.end()) {
            made = std::move(it->second);
            ready_.erase(it);
            found = true;
        } else {
            std::erase_if(jobs_, [&](const Job& j) { return j.bytes.empty() && j.path == path; });
        }
    }
    if (!found) made = make(path, false);
    if (made.error) std::rethrow_exception(made.error);
    const bool keep = !made.bytesToKeep.empty();
    {
        std::lock_guard lock(mutex_);
        given_.insert(path);
        // Kept by the worker: the frame that first plays a sound never waits
        // for the disk.
        if (keep) jobs_.push_front({path, std::move(made.bytesToKeep)});
    }
    if (keep) {
        startWorker();
        changed_.notify_all();
    }
    clips_.emplace(path, made.clip);
    return made.clip;
}

void ClipCache::prepare(const std::vector<std::string>& paths) {
    std::vector<Job> first;
    {
        std::lock_guard lock(mutex_);
        for (const std::string& p : paths) {
            if (p.empty() || given_.count(p) || ready_.count(p) || busy_ == p ||
                std::any_of(first.begin(), first.end(), [&](const Job& j) { return j.path == p; }))
                continue;
            std::erase_if(jobs_, [&](const Job& j) { return j.bytes.empty() && j.path == p; });
            first.push_back({p, {}});
        }
        if (first.empty()) return;
        // Behind the writes already waiting, ahead of everything else.
        auto at = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.bytes.empty(); });
        jobs_.insert(at, first.begin(), first.end());
    }
    startWorker();
    changed_.notify_all();
}

void ClipCache::prepareAll() {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({});
    }
    startWorker();
    changed_.notify_all();
}

void ClipCache::clear() {
    clips_.clear();
    std::lock_guard lock(mutex_);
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
            writing_ = true;
            lock.unlock();
            std::string error = store.write ? store.write(job.path, job.bytes) : std::string();
            lock.lock();
            writing_ = false;
            changed_.notify_all();
            if (!error.empty() && !storeFailed_) {
                storeFailed_ = true;
                storeError_ = job.path + ": " + error;
            }
            continue;
        }
        // What was asked for beforehand is dropped when the cache goes;
        // what was made is still kept.
        if (stopping_) continue;
        if (job.path.empty()) {
            lock.unlock();
            std::vector<std::string> all;
            for (const auto& root : roots_)
                for (std::string& p : listRecipes(root))
                    if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(std::move(p));
            lock.lock();
            for (std::string& p : all)
                if (!given_.count(p) && !ready_.count(p) &&
                    std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == p; }))
                    jobs_.push_back({std::move(p), {}});
            continue;
        }
        busy_ = job.path;
        lock.unlock();
        Made made = make(job.path, true);
        lock.lock();
        busy_.clear();
        if (made.clip || made.error) {
            if (!made.bytesToKeep.empty()) jobs_.push_front({job.path, std::move(made.bytesToKeep)});
            ready_.emplace(job.path, std::move(made));
        }
        changed_.notify_all();
    }
}

}  // namespace hh::audio
