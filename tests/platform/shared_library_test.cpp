// The libraries opened on first use: a missing one is named in the error, and so is a missing function.
#include "platform/libraries/shared_library.h"

#include <gtest/gtest.h>

namespace {

#ifndef RT_LINKED_LIBRARIES
// Neither name can be loaded, so open returns false and its message lists them in the order given.
// The comparison ends at the opening bracket, leaving the text inside it free to differ between
// systems.
TEST(SharedLibrary, AMissingLibraryIsNamedInTheError) {
    rt::SharedLibrary library;
    std::string error;
    EXPECT_FALSE(library.open({"libgoldenhour-missing.so.7", "libgoldenhour-missing.so"}, error));
    EXPECT_NE(error.find("cannot load libgoldenhour-missing.so.7 or libgoldenhour-missing.so ("),
              std::string::npos)
        << error;
    // A lookup after a failed open gives null.
    EXPECT_EQ(library.find("anything", error), nullptr);
}

TEST(SharedLibrary, TheFirstNameThatLoadsIsUsedAndAMissingFunctionIsNamed) {
    rt::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.open({"libgoldenhour-missing.so.7", "libm.so.6"}, error)) << error;
    EXPECT_NE(library.find("cos", error), nullptr);
    EXPECT_EQ(library.find("no_such_function", error), nullptr);
    // The message names the library that did load, the second in the list, not the first one asked
    // for.
    EXPECT_EQ(error, "libm.so.6 has no no_such_function");
}
#else
TEST(SharedLibrary, TheLoaderIsLeftOutOfABuildThatLinksTheLibraries) {
    GTEST_SKIP() << "this build links the libraries in instead of opening them on first use";
}
#endif

}  // namespace
