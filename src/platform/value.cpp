/*
 * Reads the kind, number, comparison and text of a Value out of its variant. Everything starts
 * from kind(), which turns the index of the held alternative into a ValueKind; matches() and
 * describe() switch on that before they call a typed getter, since std::get throws when asked for
 * an alternative that is not held. Lists are handled by recursion into their elements.
 */
#include "platform/value.h"

#include <cmath>
#include <cstdio>

#include "platform/describe.h"
#include "platform/object.h"

namespace rt {

// The case numbers are positions in the data_ variant, with 0 (monostate) falling to the default.
// Reordering or inserting an alternative there means renumbering here.
ValueKind Value::kind() const {
    switch (data_.index()) {
        case 1:
            return ValueKind::Bool;
        case 2:
            return ValueKind::Int;
        case 3:
            return ValueKind::Float;
        case 4:
            return ValueKind::String;
        case 5:
            return ValueKind::Vec3;
        case 6:
            // A null Object pointer counts as None, so it matches an empty Value and prints as
            // "none".
            return std::get<Object*>(data_) ? ValueKind::Object : ValueKind::None;
        case 7:
            return ValueKind::List;
        default:
            return ValueKind::None;
    }
}

float Value::asFloat() const {
    if (kind() == ValueKind::Int) return static_cast<float>(std::get<int>(data_));
    return std::get<float>(data_);
}

bool Value::matches(const Value& expected) const {
    ValueKind a = kind(), b = expected.kind();
    bool aNumber = a == ValueKind::Int || a == ValueKind::Float;
    bool bNumber = b == ValueKind::Int || b == ValueKind::Float;
    if (aNumber && bNumber) {
        // Two ints compare exactly: as floats, 16777216 and 16777217 would come out equal. A mixed
        // pair goes through float, so 3 matches 3.0005 but not 3.01.
        if (a == ValueKind::Int && b == ValueKind::Int) return asInt() == expected.asInt();
        return std::fabs(asFloat() - expected.asFloat()) <= 0.001f;
    }
    if (a != b) return false;
    switch (a) {
        case ValueKind::None:
            return true;
        case ValueKind::Bool:
            return asBool() == expected.asBool();
        case ValueKind::String:
            return asString() == expected.asString();
        case ValueKind::Vec3: {
            Vec3 d = asVec3() - expected.asVec3();
            return std::fabs(d.x) <= 0.001f && std::fabs(d.y) <= 0.001f && std::fabs(d.z) <= 0.001f;
        }
        case ValueKind::Object:
            return asObject() == expected.asObject();
        case ValueKind::List: {
            const List& x = asList();
            const List& y = expected.asList();
            if (x.size() != y.size()) return false;
            // Elements follow the same rules, so [1, 2] matches [1.0, 2.0004].
            for (size_t i = 0; i < x.size(); ++i)
                if (!x[i].matches(y[i])) return false;
            return true;
        }
        default:
            return false;
    }
}

namespace {
std::string number(float f) {
    char buf[64];
    // %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 3.0 gives "3".
    std::snprintf(buf, sizeof buf, "%g", f);
    return buf;
}
}  // namespace

std::string Value::describe() const {
    switch (kind()) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return asBool() ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(asInt());
        case ValueKind::Float:
            return number(asFloat());
        case ValueKind::String:
            return "\"" + asString() + "\"";
        case ValueKind::Vec3: {
            Vec3 v = asVec3();
            return number(v.x) + "," + number(v.y) + "," + number(v.z);
        }
        case ValueKind::Object:
            // The pointer cannot be null here, because kind() has already reported a null one as
            // None.
            return std::string("<") + std::string(asObject()->classInfo().name()) + ">";
        case ValueKind::List: {
            std::string s = "[";
            for (size_t i = 0; i < asList().size(); ++i) s += (i ? ", " : "") + asList()[i].describe();
            return s + "]";
        }
    }
    return "?";
}

}  // namespace rt
