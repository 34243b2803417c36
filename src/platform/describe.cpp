/*
 * Looks up described members and classes by name. Member lookups search the class itself and then
 * its bases, depth first, so a derived class's entry hides a base's entry of the same name. The
 * registry stores pointers, so a registered ClassInfo must outlive it; those from classInfoOf()
 * are static.
 */
#include "platform/describe.h"

namespace rt {

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    for (const ClassInfo* b : bases_)
        if (const FieldInfo* f = b->field(name)) return f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view name) const {
    for (const auto& m : methods_)
        if (m.name == name) return &m;
    for (const ClassInfo* b : bases_)
        if (const MethodInfo* m = b->method(name)) return m;
    return nullptr;
}

const RoutineInfo* ClassInfo::routine(std::string_view name) const {
    for (const auto& r : routines_)
        if (r.name == name) return &r;
    for (const ClassInfo* b : bases_)
        if (const RoutineInfo* r = b->routine(name)) return r;
    return nullptr;
}

// Compares addresses, which works because classInfoOf() keeps one description for each class.
bool ClassInfo::isA(const ClassInfo& other) const {
    if (this == &other) return true;
    for (const ClassInfo* b : bases_)
        if (b->isA(other)) return true;
    return false;
}

void ClassRegistry::add(const ClassInfo& info, std::string_view folder) {
    // Returns before either push, which keeps both lists the same length; folderOf() relies on
    // equal indexes.
    if (find(info.name())) return;
    classes_.push_back(&info);
    folders_.emplace_back(folder);
}

std::string_view ClassRegistry::folderOf(const ClassInfo& info) const {
    for (size_t i = 0; i < classes_.size(); ++i)
        if (classes_[i] == &info) return folders_[i];
    return {};
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    for (const ClassInfo* c : classes_)
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace rt
