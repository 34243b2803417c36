// Where the assets are, wherever the build was made, installed or moved to.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt {

struct AssetSearch {
    std::optional<std::string> overrideDir;  // the environment's choice, when it makes one
    std::string binaryDir;                   // the folder of the running binary; empty when unknown
    std::vector<std::string> besideBinary;   // folders relative to it, in order
    std::string installedDir;                // where the install prefix the build was made for keeps them
    std::string marker;                      // a file every assets folder holds, relative to it
};

// The override when there is one; else the first folder beside the binary that holds the marker; else
// the install prefix's folder, so that what is missing is named there.
std::string findAssetDir(const AssetSearch& search);
// This build's search (the build names the variable, the folders and the marker): the environment, then
// a build tree's staged assets or an unpacked folder beside the binary, then the install layout around
// it, so that a moved install still finds its own, then the install prefix.
AssetSearch buildAssetSearch();

}  // namespace rt
