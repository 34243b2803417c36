// The repository's source files as the rules of the tree read them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/repository_paths.h"

namespace source_tree {

inline const std::filesystem::path kRoot = test_support::sourceDir();
inline const std::filesystem::path kSrc = kRoot / "src";

inline std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every .h and .cpp under `under`, in name order.
inline std::vector<std::filesystem::path> sources(const std::filesystem::path& under) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(under)) {
        std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace source_tree
