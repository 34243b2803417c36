/*
 * Builds both paths from GH_SOURCE_DIR, so the assets folder follows the root.
 */
#include "support/repository_paths.h"

namespace test_support {

std::string sourceDir() {
    return GH_SOURCE_DIR;
}

std::string assetDir() {
    return sourceDir() + "/assets";
}

}  // namespace test_support
