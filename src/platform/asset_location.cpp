/*
 * Picks the assets folder from an ordered list of places, which one function gathers from the
 * environment, SDL and build macros and the other tries in turn.
 */
#include "platform/asset_location.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {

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
    // A variable set to nothing counts as unset.
    if (const char* dir = std::getenv(GH_ASSETS_VARIABLE); dir && *dir) search.overrideDir = dir;
    // SDL knows the running binary on every platform, without being started.
    if (char* base = SDL_GetBasePath()) {
        search.binaryDir = base;
        // SDL hands over ownership of the string.
        SDL_free(base);
    }
    search.besideBinary = {GH_ASSETS_BESIDE_BINARY, GH_ASSETS_FROM_INSTALLED_BINARY};
    search.installedDir = GH_ASSETS_INSTALLED;
    search.marker = GH_ASSETS_MARKER;
    return search;
}

}  // namespace rt
