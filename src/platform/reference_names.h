// Which field an empty reference is, named the way a scenario script would follow it: the component's
// own field ("Door.sound"), one reached through a class's static `instance` or another reference
// ("Hud.instance.source"), or an element of a list ("Chooser.locks.1").
#pragma once

#include <string>
#include <vector>

namespace rt {

class ClassInfo;
class Component;

// Empty when the reference is none of those (a local copy, a field nobody describes).
std::string nameOfReference(const Component& failing, const void* reference,
                            const std::vector<const ClassInfo*>& classesWithStatics);

}  // namespace rt
