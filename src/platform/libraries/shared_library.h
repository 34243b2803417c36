// The libraries a run needs only now and then (sound, fonts, pictures, videos) are opened on first
// use, so that a run that never needs them, a headless test above all, never pays for loading them.
// The program defines their functions itself, each forwarding through a table that the first call
// fills from the library opened by name; a library that cannot be opened is reported once on stderr,
// by name, and its functions fail as they do for any other error. A build that links the libraries in
// (RT_LINKED_LIBRARIES, the browser's) leaves these files out and calls the libraries directly.
#pragma once

#include <string>
#include <vector>

namespace rt {

class SharedLibrary {
public:
    // Opens the first of `names` that loads; false, with an error naming the library, when none does.
    bool open(const std::vector<const char*>& names, std::string& error);
    // The address of a function; null, with an error naming it and the library, when it has none.
    void* find(const char* name, std::string& error) const;

private:
    void* handle_ = nullptr;
    std::string name_;
};

// One line on stderr: the game's log is not there yet when a library is first needed at start-up.
void reportMissing(const std::string& error);

// A library's table of functions, filled once, on first use, by `bind(table, library, error)`.
template <class Table>
class LoadedLibrary {
public:
    template <class Bind>
    LoadedLibrary(const std::vector<const char*>& names, Bind bind) {
        ready_ = library_.open(names, error_) && bind(table_, library_, error_);
        if (!ready_) reportMissing(error_);
    }
    const Table* get() const { return ready_ ? &table_ : nullptr; }
    const std::string& error() const { return error_; }

private:
    Table table_;
    SharedLibrary library_;
    bool ready_ = false;
    std::string error_;
};

}  // namespace rt

// The three uses of a list of functions, each given as (return type, name, value on failure,
// parameters, arguments): a table member, its binding, and the program's own definition.
#define RT_LIBRARY_MEMBER(ret, name, fail, params, args) decltype(&::name) name = nullptr;
#define RT_LIBRARY_BIND(ret, name, fail, params, args) \
    if (!(table.name = reinterpret_cast<decltype(table.name)>(library.find(#name, error)))) return false;
#define RT_LIBRARY_FORWARD(ret, name, fail, params, args) \
    extern "C" ret name params {                          \
        const auto* t = table();                          \
        return t ? t->name args : fail;                   \
    }
