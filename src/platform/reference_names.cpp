/*
 * Turns the address of a reference into a readable path such as Door.targets.2, by a breadth-first
 * walk over reflected fields. The queue starts with the failing component and the given classes'
 * statics, and the components their fields point to join at the back. The address is only
 * compared, not dereferenced, so it may belong to an empty reference.
 */
#include "platform/reference_names.h"

#include <algorithm>
#include <deque>

#include "platform/component.h"

namespace rt {

namespace {

// How far from the failing component the search follows references: its own fields, and two steps on.
constexpr int kDepth = 2;

struct Place {
    std::string path;
    const Object* object;  // null for a class's statics
    const ClassInfo* info;
    int depth;
};

// Own fields come before those of the bases. The walk cannot be stopped early, so a callback that
// is done has to ignore the remaining calls.
template <class F>
void eachField(const ClassInfo& info, F&& f) {
    for (const FieldInfo& field : info.fields()) f(field);
    for (const ClassInfo* base : info.bases()) eachField(*base, f);
}

}  // namespace

std::string nameOfReference(const Component& failing, const void* reference,
                            const std::vector<const ClassInfo*>& classesWithStatics) {
    std::deque<Place> places;
    places.push_back({std::string(failing.classInfo().name()), &failing, &failing.classInfo(), 0});
    for (const ClassInfo* info : classesWithStatics)
        places.push_back({std::string(info->name()), nullptr, info, 0});
    // Keeps cycles from being walked again; a component reachable by several paths keeps the first
    // one found.
    std::vector<const Object*> seen{&failing};

    // Nearest first, so the shortest way to the reference is the one named.
    while (!places.empty()) {
        Place at = std::move(places.front());
        places.pop_front();
        std::string found;
        eachField(*at.info, [&](const FieldInfo& f) {
            // A class's statics are searched once, from the class; computed values have no place.
            if (!found.empty() || f.isStatic != (at.object == nullptr) || !f.address(at.object)) return;
            std::string path = at.path + "." + f.name;
            if (f.address(at.object) == reference) {
                found = path;
                return;
            }
            // List elements have addresses of their own, so a match inside a list gets its
            // zero-based index: the third element of targets ends in targets.2.
            std::vector<const void*> elements =
                f.elements ? f.elements(at.object) : std::vector<const void*>{};
            for (size_t i = 0; i < elements.size(); ++i)
                if (elements[i] == reference) {
                    found = path + "." + std::to_string(i);
                    return;
                }
            if (f.kind != ValueKind::Object && !(f.target && f.target())) return;
            // Places at depth 2 still have their fields compared above, but lead no further:
            // Door.key.owner.target can be named, nothing beyond target.
            if (at.depth >= kDepth) return;
            Value value = f.get(at.object);
            std::vector<std::pair<std::string, Object*>> targets;
            if (value.kind() == ValueKind::Object) targets.emplace_back(path, value.asObject());
            if (value.kind() == ValueKind::List)
                for (size_t i = 0; i < value.asList().size(); ++i)
                    targets.emplace_back(path + "." + std::to_string(i), value.asList()[i].asObject());
            for (auto& [next, target] : targets) {
                // The cast also drops null targets and objects that are not components.
                auto* component = dynamic_cast<const Component*>(target);
                if (!component || std::find(seen.begin(), seen.end(), component) != seen.end()) continue;
                seen.push_back(component);
                places.push_back({next, component, &component->classInfo(), at.depth + 1});
            }
        });
        if (!found.empty()) return found;
    }
    // Empty when no searched field sits at that address, as with a reference copied into a local
    // variable.
    return {};
}

}  // namespace rt
