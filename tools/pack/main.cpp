// hollowhouse-pack: packs asset folders and files into one archive, which
// `hollowhouse --pack FILE` runs from (platform/assets/PackedAssets.h).
//
//   hollowhouse-pack OUT.pak assets fonts/wqy-microhei.ttc=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
//   hollowhouse-pack --list OUT.pak
//
// A plain argument is a folder whose files keep their paths below it;
// PREFIX/=FOLDER puts a folder's files under PREFIX/; PATH=FILE packs one
// file as the asset PATH.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/FolderAssets.h"
#include "platform/assets/PackedAssets.h"

namespace fs = std::filesystem;
using namespace hh::assets;

namespace {

int usage() {
    std::fputs(
        "usage: hollowhouse-pack OUT.pak (FOLDER | PREFIX/=FOLDER | PATH=FILE)...\n"
        "       hollowhouse-pack --list ARCHIVE\n",
        stderr);
    return 2;
}

bool add(const std::string& arg, std::vector<PackInput>& out, std::string& error) {
    auto eq = arg.find('=');
    std::string name = eq == std::string::npos ? "" : arg.substr(0, eq);
    fs::path from = eq == std::string::npos ? arg : arg.substr(eq + 1);
    std::error_code ec;
    if (fs::is_directory(from, ec)) {
        if (!name.empty() && name.back() != '/') {
            error = arg + ": a folder goes under a prefix ending in '/'";
            return false;
        }
        return collectFolder(from, name, out, error);
    }
    if (name.empty() || name.back() == '/') {
        error = arg + ": a single file needs its asset path (PATH=FILE)";
        return false;
    }
    PackInput in;
    in.path = name;
    if (!readFileBytes(from, in.bytes, error)) return false;
    out.push_back(std::move(in));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (args.size() == 2 && args[0] == "--list") {
        auto pack = PackedAssets::open(args[1], error);
        if (!pack) {
            std::fprintf(stderr, "hollowhouse-pack: %s\n", error.c_str());
            return 1;
        }
        for (const std::string& p : pack->paths()) std::printf("%s\n", p.c_str());
        return 0;
    }
    if (args.size() < 2 || args[0].rfind("--", 0) == 0) return usage();
    std::vector<PackInput> inputs;
    for (std::size_t i = 1; i < args.size(); ++i)
        if (!add(args[i], inputs, error)) {
            std::fprintf(stderr, "hollowhouse-pack: %s\n", error.c_str());
            return 1;
        }
    std::size_t files = inputs.size(), bytes = 0;
    for (auto& in : inputs) bytes += in.bytes.size();
    if (!writePack(args[0], std::move(inputs), error)) {
        std::fprintf(stderr, "hollowhouse-pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu assets, %zu bytes\n", args[0].c_str(), files, bytes);
    return 0;
}
