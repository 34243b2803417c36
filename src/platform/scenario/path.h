// Names of the game as a script writes them: `Class.member…`. The first step is a field or method of
// the first component of that class in scene order (active or not); further steps follow references
// (a component also answers its scene object's members and the classes of the components beside it),
// take an index from 0 into a list, or x, y, z of a vector. The path is checked against the described
// classes before the run, and followed through the live scene when a line runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace rt {
class ClassInfo;
class ClassRegistry;
class Component;
class World;
struct MethodInfo;
}  // namespace rt

namespace rt::scenario {

class Path {
public:
    enum class End { Value, Method };
    struct Step {
        std::string name;
        int index = -1;  // 0 or more: an index into a list
    };

    // Throws ScriptError when a name is not described or a step cannot follow the one before.
    static Path parse(std::string_view text, const ClassRegistry& classes, End end);

    const std::string& text() const { return text_; }
    End end() const { return end_; }
    const ClassInfo& root() const { return *root_; }
    const std::vector<Step>& steps() const { return steps_; }
    // The kind of value at the end, when the classes tell it before the run.
    std::optional<ValueKind> kind() const { return kind_; }
    // For a path that ends in a method: the method as its class describes it.
    const MethodInfo* method() const { return method_; }

private:
    std::string text_;
    End end_ = End::Value;
    const ClassInfo* root_ = nullptr;
    std::vector<Step> steps_;
    std::optional<ValueKind> kind_;
    const MethodInfo* method_ = nullptr;
};

// A path followed through the live scene.
struct Resolved {
    bool ok = false;
    std::string problem;          // when not ok: what stood in the way, as "found …" text
    Value value;                  // a path to a value
    Component* target = nullptr;  // a path to a method: the component that has it
    const MethodInfo* method = nullptr;
};

Resolved resolve(const Path& path, World& world);

// A value as a failure line shows it: objects by their path in the scene.
std::string describeValue(const Value& value);

// Whether `value` may be given for something of `kind` (an argument, an expected field value).
bool fits(ValueKind kind, const Value& value);
std::string_view kindName(ValueKind kind);

}  // namespace rt::scenario
