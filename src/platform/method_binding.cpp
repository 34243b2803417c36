/*
 * Finds a component's method by name and checks that an argument fits its parameters, without
 * calling it. bindMethod() does both in that order, and its messages name the use, the object's
 * path and the class.
 */
#include "platform/method_binding.h"

#include "platform/scene_object.h"

namespace rt {

namespace {

bool fits(ValueKind parameter, ValueKind given) {
    if (parameter == given) return true;
    // A number written as an integer reads as a float; an empty reference is a reference.
    return (parameter == ValueKind::Float && given == ValueKind::Int) ||
           (parameter == ValueKind::Object && given == ValueKind::None);
}

}  // namespace

bool takesArgument(const MethodInfo& method, const Value& argument) {
    if (method.argument == ValueKind::None) return argument.isNone();
    // A lone parameter is compared directly, even when it is a list itself. From two on, the
    // argument must be a list that matches place by place: for Float and Object, [3, none] fits
    // and [3] does not.
    if (method.argument != ValueKind::List || method.parameters.size() < 2)
        return fits(method.argument, argument.kind());
    if (argument.kind() != ValueKind::List || argument.asList().size() != method.parameters.size())
        return false;
    for (size_t i = 0; i < method.parameters.size(); ++i)
        if (!fits(method.parameters[i], argument.asList()[i].kind())) return false;
    return true;
}

const MethodInfo& bindMethod(const Component& target, std::string_view method, const Value& argument,
                             std::string_view use) {
    std::string where = std::string(use) + " to \"" + target.object().path() + "\": ";
    std::string cls(target.classInfo().name());
    const MethodInfo* m = target.classInfo().method(method);
    // Stands before takesArgument(), which dereferences m.
    RT_CHECK(m, where + cls + " has no method \"" + std::string(method) + "\"");
    RT_CHECK(takesArgument(*m, argument),
             where + cls + "." + m->name + " cannot take the argument " + argument.describe());
    return *m;
}

}  // namespace rt
