// Left out of a build that links its libraries in.
#ifndef RT_LINKED_LIBRARIES

#include "platform/libraries/shared_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace rt {

bool SharedLibrary::open(const std::vector<const char*>& names, std::string& error) {
    for (const char* name : names) {
        // Local: the program reaches the library through its table alone.
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            name_ = name;
            return true;
        }
    }
    // Every place tried is named: the reason is only the last one's.
    error = "cannot load ";
    for (size_t i = 0; i < names.size(); ++i) error += (i ? " or " : "") + std::string(names[i]);
    if (names.empty()) error += "a library";
    if (const char* reason = dlerror()) error += std::string(" (") + reason + ")";
    return false;
}

void* SharedLibrary::find(const char* name, std::string& error) const {
    void* address = handle_ ? dlsym(handle_, name) : nullptr;
    if (!address) error = name_ + " has no " + name;
    return address;
}

void reportMissing(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
}

}  // namespace rt

#endif
