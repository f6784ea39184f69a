// Kills a process that saves in a loop at random instants and checks the
// save folder after each kill: the document there is always the last one
// saved or the one being saved, whole, never a mix of two, a torn file or
// none at all.
//
//   kill_during_save --folder DIR [--kills N] [--seed S]
//
// Each saved document carries its number and a filler whose length and
// letters follow from that number, so a document that mixed two writes
// shows. The saver reports each number once its commit has returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/services/SaveStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoot = "save.txt";

std::string fillerFor(std::int64_t n) {
    const std::size_t length = static_cast<std::size_t>((n * 7919) % 40000);
    return std::string(length, static_cast<char>('a' + n % 26));
}

bool save(hh::SaveStore& store, std::int64_t n) {
    return store.setInt(kRoot, "Level", n) && store.setFloat(kRoot, "Sensitivity", 0.4f) &&
           store.setString(kRoot, "Filler", fillerFor(n)) && store.commit(kRoot);
}

// Saves numbers from `first` on until killed, writing each to `out` once saved.
[[noreturn]] void saveForever(const fs::path& folder, std::int64_t first, int out) {
    hh::SaveStore store(folder);
    for (std::int64_t n = first;; ++n) {
        if (!save(store, n)) {
            std::fprintf(stderr, "saver: %s\n", store.lastError().c_str());
            _exit(3);
        }
        if (::write(out, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// The number of the document in `folder`, or nullopt (with `why`) when the
// document is missing, unreadable or not one the saver wrote.
std::optional<std::int64_t> documentNumber(const fs::path& folder, std::string& why) {
    hh::SaveStore store(folder);
    if (!store.exists(kRoot)) {
        why = "no save.txt";
        return std::nullopt;
    }
    std::optional<std::string> level = store.read(kRoot, "Level");
    std::optional<std::string> filler = store.read(kRoot, "Filler");
    if (!level || !filler) {
        why = "save.txt unreadable: " + store.lastError();
        return std::nullopt;
    }
    const std::int64_t n = std::strtoll(level->c_str(), nullptr, 10);
    if (*filler != fillerFor(n)) {
        why = "save.txt mixes two saves (number " + *level + ")";
        return std::nullopt;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder;
    long kills = 100;
    std::uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--folder")
            folder = argv[i + 1];
        else if (a == "--kills")
            kills = std::strtol(argv[i + 1], nullptr, 10);
        else if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: kill_during_save --folder DIR [--kills N] [--seed S]\n");
            return 2;
        }
    }
    if (folder.empty() || kills <= 0) {
        std::fprintf(stderr, "usage: kill_during_save --folder DIR [--kills N] [--seed S]\n");
        return 2;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        hh::SaveStore store(folder);
        if (!save(store, 0)) {
            std::fprintf(stderr, "kill_during_save: first save: %s\n", store.lastError().c_str());
            return 2;
        }
    }

    std::mt19937_64 random(seed);
    // Up to a few saves' time: a kill lands before the first write, inside
    // one, between two or during the folder's flush.
    std::uniform_int_distribution<int> instant(0, 25000);
    std::int64_t last = 0;
    long asWas = 0, newer = 0, faults = 0;
    for (long k = 0; k < kills; ++k) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 2;
        const pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(pipeEnds[0]);
            saveForever(folder, last + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(instant(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::int64_t confirmed = last, n = 0;
        while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) confirmed = n;
        ::close(pipeEnds[0]);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %ld: the saver stopped by itself (status %d)\n", k + 1, status);
            return 1;
        }

        std::string why;
        std::optional<std::int64_t> found = documentNumber(folder, why);
        if (!found || (*found != confirmed && *found != confirmed + 1)) {
            if (found)
                why = "save " + std::to_string(*found) + " after " + std::to_string(confirmed) + " confirmed";
            std::fprintf(stderr, "kill %ld: %s\n", k + 1, why.c_str());
            ++faults;
            if (!found) break;
        }
        if (fs::exists(folder / "save.txt.bad")) {
            std::fprintf(stderr, "kill %ld: a document was set aside as unreadable\n", k + 1);
            ++faults;
            break;
        }
        (found && *found == confirmed ? asWas : newer) += 1;
        last = found.value_or(last);
    }
    std::printf(
        "%ld kills during saves (%lld saves in all): %ld found the last save confirmed, %ld the one in "
        "flight, %ld torn or lost\n",
        kills, static_cast<long long>(last), asWas, newer, faults);
    return faults ? 1 : 0;
}
