// Listeners that name a described method of a component (a button's click, a vehicle's event, an
// animation's event) find it when they are added, not when they fire: an unknown name, or an argument the
// method cannot take, is found while the scene is built.
//
//     button.addListener(menu, &Menu::OnPlay);              // by member: a misspelt name does not compile
//     button.addListener(menu, "OnPlay");                   // by name, for names that come from a table
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/check.h"
#include "platform/component.h"
#include "platform/value.h"

namespace rt {

// Whether `method` can be called with `argument` (none for a method without arguments, a list of that
// many for one with several).
bool takesArgument(const MethodInfo& method, const Value& argument);

// The described method of `target` by that name, checked against the argument; `use` says who asks, for
// the message of the programmer's error when there is none.
const MethodInfo& bindMethod(const Component& target, std::string_view method, const Value& argument,
                             std::string_view use);

template <class M>
requires std::is_member_function_pointer_v<M>
const MethodInfo& bindMethod(const Component& target, M member, const Value& argument, std::string_view use) {
    const MethodInfo* m = target.classInfo().method(member);
    RT_CHECK(m, std::string(use) + ": a method of " + std::string(target.classInfo().name()) + " that " +
                    std::string(target.classInfo().name()) + "::describe does not list");
    return bindMethod(target, m->name, argument, use);
}

}  // namespace rt
