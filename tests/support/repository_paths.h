// Where the tests find the repository they were built from. The paths are compiled into one object
// (repository_paths.cpp) and nowhere else, so that every other test object is the same whichever
// folder a clone is in, and a compiler cache filled by one clone builds the next.
#pragma once

#include <string>

namespace test_support {

// The repository's root folder.
std::string sourceDir();
// Its assets folder, as the game's loaders take it.
std::string assetDir();

}  // namespace test_support
