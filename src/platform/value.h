// A value as the scenario scripts and the inspector see a described field or a method's argument.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/math.h"

namespace rt {

class Object;

enum class ValueKind { None, Bool, Int, Float, String, Vec3, Object, List };

class Value {
public:
    using List = std::vector<Value>;

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(i) {}
    Value(float f) : data_(f) {}
    Value(double d) : data_(static_cast<float>(d)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(Vec3 v) : data_(v) {}
    Value(Object* o) : data_(o) {}
    Value(List l) : data_(std::move(l)) {}

    ValueKind kind() const;
    bool isNone() const { return kind() == ValueKind::None; }
    bool asBool() const { return std::get<bool>(data_); }
    int asInt() const { return std::get<int>(data_); }
    float asFloat() const;  // an int reads as a float too
    const std::string& asString() const { return std::get<std::string>(data_); }
    Vec3 asVec3() const { return std::get<Vec3>(data_); }
    Object* asObject() const { return kind() == ValueKind::Object ? std::get<Object*>(data_) : nullptr; }
    const List& asList() const { return std::get<List>(data_); }

    // Same kind and value; floats (and an int against a float) within 0.001; Object by identity.
    bool matches(const Value& expected) const;
    // As a scenario script writes it: 3, 0.5, true, "text", none, 1,2,3.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, int, float, std::string, Vec3, Object*, List> data_;
};

}  // namespace rt
