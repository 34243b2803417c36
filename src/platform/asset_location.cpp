#include "platform/asset_location.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {

namespace {
// The folder of the running binary, or empty when it cannot be told. The desktop asks the system, not
// SDL, which a headless run never loads; the browser's SDL, linked in, names the page's own folder.
std::string binaryDir() {
#ifdef __EMSCRIPTEN__
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    return dir;
#else
    std::error_code ec;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : binary.parent_path().string();
#endif
}
}  // namespace

std::string findAssetDir(const AssetSearch& search) {
    namespace fs = std::filesystem;
    if (search.overrideDir) return *search.overrideDir;
    if (!search.binaryDir.empty()) {
        for (const std::string& relative : search.besideBinary) {
            fs::path dir = (fs::path(search.binaryDir) / relative).lexically_normal();
            std::error_code ec;
            // The error_code overload makes a folder that cannot be read count as no match instead
            // of throwing.
            if (fs::is_regular_file(dir / search.marker, ec)) return dir.string();
        }
    }
    return search.installedDir;
}

AssetSearch buildAssetSearch() {
    AssetSearch search;
    if (const char* dir = std::getenv(GH_ASSETS_VARIABLE); dir && *dir) search.overrideDir = dir;
    search.binaryDir = binaryDir();
    search.besideBinary = {GH_ASSETS_BESIDE_BINARY, GH_ASSETS_FROM_INSTALLED_BINARY};
    search.installedDir = GH_ASSETS_INSTALLED;
    search.marker = GH_ASSETS_MARKER;
    return search;
}

}  // namespace rt
