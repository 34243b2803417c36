/*
 * Checks dotted paths such as Class.items.0.name and follows them to a value or a method. parse
 * works from the class descriptions and throws on a step they rule out, letting through what they
 * cannot settle. resolve walks the same steps through live objects and checks again, since a
 * reference may be none or hold a derived class; it reports failures in Resolved instead of
 * throwing. Both try a component's own field, then its method, then `transform`, another component
 * on the same object and the scene object's fields, and that order has to stay the same in the
 * two.
 */
#include "platform/scenario/path.h"

#include <cctype>

#include "platform/scenario/words.h"
#include "platform/world.h"

namespace rt::scenario {

namespace {

// What the classes say about a step before the run.
struct Shape {
    // Unknown means the descriptions say nothing about what comes next, so parse accepts any
    // further step and leaves the checking to resolve.
    enum Kind { Unknown, Object, List, Vector, Scalar } kind = Unknown;
    const ClassInfo* cls = nullptr;  // Object: its class; List: the class of its entries, if references
    ValueKind value = ValueKind::None;
};

// A reference without a described target becomes Unknown, but a list without one stays a List: it
// still demands an index, and just its entries are unknown.
Shape shapeOf(const FieldInfo& f) {
    const ClassInfo* target = f.target ? f.target() : nullptr;
    switch (f.kind) {
        case ValueKind::Object:
            return target ? Shape{Shape::Object, target} : Shape{};
        case ValueKind::List:
            return {Shape::List, target};
        case ValueKind::Vec3:
            return {Shape::Vector};
        case ValueKind::None:
            return {};
        default:
            return {Shape::Scalar, nullptr, f.kind};
    }
}

bool isIndex(std::string_view part) {
    // Nine digits at most keeps std::stoi within int, as 999999999 fits. A longer run of digits is
    // treated as a member name.
    if (part.empty() || part.size() > 9) return false;
    for (char c : part)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The transform's members are the scene object's own; `transform` may still be written before them.
bool isTransform(std::string_view name) {
    return name == "transform" || name == "Transform";
}

bool isAxis(std::string_view name) {
    return name == "x" || name == "y" || name == "z";
}

// Any name other than x or y gives z, so callers check isAxis first.
float axis(Vec3 v, std::string_view name) {
    return name == "x" ? v.x : name == "y" ? v.y : v.z;
}

const ClassInfo& sceneObjectInfo() {
    return classInfoOf<SceneObject>();
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string describeObject(const Object& o) {
    if (const auto* so = dynamic_cast<const SceneObject*>(&o)) return "the object " + inQuotes(so->path());
    if (const auto* c = dynamic_cast<const Component*>(&o))
        return std::string(c->classInfo().name()) + " on " + inQuotes(c->object().path());
    return "<" + std::string(o.classInfo().name()) + ">";
}

}  // namespace

std::string_view kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "nothing";
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a quoted text";
        case ValueKind::Vec3:
            return "a vector x,y,z";
        case ValueKind::Object:
            return "a reference (none)";
        case ValueKind::List:
            return "a list";
    }
    return "?";
}

// Says whether a script's value can stand where `kind` is wanted. A whole number serves as a
// number but not the reverse; a reference can be given just as none, and a list cannot be given at
// all.
bool fits(ValueKind kind, const Value& value) {
    switch (kind) {
        case ValueKind::Float:
            return value.kind() == ValueKind::Float || value.kind() == ValueKind::Int;
        case ValueKind::Object:
            return value.isNone();
        case ValueKind::List:
            return false;
        default:
            return value.kind() == kind;
    }
}

std::string describeValue(const Value& value) {
    if (const Object* o = value.asObject()) return describeObject(*o);
    return value.describe();
}

Path Path::parse(std::string_view text, const ClassRegistry& classes, End end) {
    Path p;
    p.text_ = std::string(text);
    p.end_ = end;
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t dot = text.find('.', start);
        // Without a further dot the count is npos, which takes the rest of the text. "A.b.0"
        // splits into A, b and 0, while "A..b" and "A.b." leave an empty part and are refused.
        parts.emplace_back(text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (parts.back().empty()) throw ScriptError("\"" + p.text_ + "\" has an empty step");
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) throw ScriptError("\"" + p.text_ + "\" names no member; write Class.member");
    p.root_ = classes.find(parts[0]);
    if (!p.root_) throw ScriptError("unknown class \"" + parts[0] + "\"");
    if (p.root_ == &sceneObjectInfo())
        throw ScriptError("\"" + p.text_ + "\" must start at a component class, not at SceneObject");

    // shape describes what the path has reached so far, and each step replaces it. In
    // Class.items.2.name, items gives a List, 2 gives an Object if the entries' class is
    // described, and name is then looked up in that class.
    Shape shape{Shape::Object, p.root_};
    std::string prefix = parts[0];
    bool endsInMethod = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        bool last = i + 1 == parts.size();
        Step step{part};
        if (isIndex(part)) step.index = std::stoi(part);
        p.steps_.push_back(step);
        // An index may follow a list or something Unknown. After an Unknown the shape stays
        // Unknown, so the rest of the path is accepted as written.
        if (step.index >= 0) {
            if (shape.kind == Shape::List) {
                shape = shape.cls ? Shape{Shape::Object, shape.cls} : Shape{};
            } else if (shape.kind != Shape::Unknown) {
                throw ScriptError(prefix + " is not a list, so " + part + " cannot index it");
            }
        } else if (shape.kind == Shape::Vector) {
            if (!isAxis(part)) throw ScriptError(prefix + " is a vector: only x, y or z may follow it");
            shape = {Shape::Scalar, nullptr, ValueKind::Float};
        } else if (shape.kind == Shape::Scalar) {
            throw ScriptError(prefix + " holds " + std::string(kindName(shape.value)) +
                              "; nothing follows it");
        } else if (shape.kind == Shape::List) {
            throw ScriptError(prefix + " is a list; the next step is an index from 0");
        } else if (shape.kind == Shape::Object) {
            const ClassInfo& cls = *shape.cls;
            const FieldInfo* field = nullptr;
            const MethodInfo* method = nullptr;
            // Scene object fields are left to the last branch, so that `transform` and component
            // names are tried before them.
            if (&cls != &sceneObjectInfo()) {
                field = cls.field(part);
                method = field ? nullptr : cls.method(part);
                // A reference to a base class may hold a derived one that has the member.
                for (const ClassInfo* c : classes.all()) {
                    // The first derived class with the member settles the shape. Others that
                    // describe the same name differently are not consulted; resolve later uses the
                    // actual object's class.
                    if (field || method) break;
                    if (c == &cls || !c->isA(cls)) continue;
                    field = c->field(part);
                    method = field ? nullptr : c->method(part);
                }
            }
            const ClassInfo* component = classes.find(part);
            if (field) {
                shape = shapeOf(*field);
            } else if (method) {
                if (!last) throw ScriptError(prefix + "." + part + " is a method; nothing follows it");
                // A path read for its value has the method called with no argument by resolve, so
                // one that needs an argument is turned away here.
                if (end == End::Value && method->argument != ValueKind::None)
                    throw ScriptError(prefix + "." + part + " takes an argument; use call to run it");
                p.method_ = method;
                endsInMethod = true;
                shape = {};
            } else if (isTransform(part)) {
                shape = {Shape::Object, &sceneObjectInfo()};
            } else if (component && component != &sceneObjectInfo()) {
                // A component's class name used as a step moves to that component on the same
                // scene object, so the steps after it are checked against its class.
                shape = {Shape::Object, component};
            } else if (const FieldInfo* f = sceneObjectInfo().field(part)) {
                shape = shapeOf(*f);
            } else {
                throw ScriptError(std::string(cls.name()) + " has no member \"" + part + "\" (in " + p.text_ +
                                  ")");
            }
        }
        prefix += "." + part;
    }
    if (end == End::Method) {
        if (!endsInMethod) throw ScriptError(p.text_ + " is not a method");
        return p;
    }
    if (endsInMethod) return p;  // its result is known only when it runs
    switch (shape.kind) {
        case Shape::Object:
            p.kind_ = ValueKind::Object;
            break;
        case Shape::List:
            throw ScriptError(p.text_ + " is a list; name an index from 0");
        case Shape::Vector:
            p.kind_ = ValueKind::Vec3;
            break;
        case Shape::Scalar:
            p.kind_ = shape.value;
            break;
        // The kind stays as the Path was made, since the descriptions could not tell it.
        case Shape::Unknown:
            break;
    }
    return p;
}

// At each step the walk stands either on an object or, when object is null, on value. Branches
// that use up a step by reading a value clear object, so that the next step looks at value.
Resolved resolve(const Path& path, World& world) {
    Resolved r;
    const auto& steps = path.steps();
    Object* object = nullptr;
    Value value;
    size_t i = 0;
    std::string prefix(path.root().name());
    auto problem = [&](std::string text) {
        r.problem = std::move(text);
        return r;
    };

    // A static field is read without an instance, so the scene needs no component of the root
    // class and the walk starts at the second step. Otherwise a component is found first and the
    // first step is still to be taken.
    if (const FieldInfo* f = path.root().field(steps[0].name); f && f->isStatic) {
        value = f->get(nullptr);
        prefix += "." + steps[0].name;
        i = 1;
    } else {
        object = world.findComponent(path.root());
        if (!object) return problem("no " + prefix + " in the scene");
    }

    for (; i < steps.size(); ++i) {
        const Path::Step& step = steps[i];
        if (!object) {
            if (Object* o = value.asObject()) {
                // No step is used up here: the reference becomes the current object, and the same
                // step is then looked up on it below.
                object = o;
            } else if (value.isNone()) {
                return problem(prefix + " is none");
            } else if (value.kind() == ValueKind::List && step.index >= 0) {
                const Value::List& list = value.asList();
                // A list of three accepts 0 to 2. The cast is sound because step.index is known to
                // be at least 0 here.
                if (static_cast<size_t>(step.index) >= list.size())
                    return problem(prefix + " with " + std::to_string(list.size()) +
                                   (list.size() == 1 ? " entry" : " entries"));
                // The entry is copied out before value is overwritten, because list may refer to
                // storage inside value.
                Value entry = list[static_cast<size_t>(step.index)];
                value = std::move(entry);
                prefix += "." + step.name;
                continue;
            } else if (value.kind() == ValueKind::Vec3 && isAxis(step.name)) {
                value = axis(value.asVec3(), step.name);
                prefix += "." + step.name;
                continue;
            } else {
                return problem(prefix + " = " + value.describe() + ", which has no " + step.name);
            }
        }
        if (step.index >= 0)
            return problem(prefix + " = " + describeObject(*object) + ", which is not a list");
        auto* component = dynamic_cast<Component*>(object);
        // A component also leads to its scene object, which lets the lookups further down serve
        // both a component and a scene object as the current one.
        SceneObject* sceneObject = component ? &component->object() : dynamic_cast<SceneObject*>(object);
        if (component) {
            const ClassInfo& info = component->classInfo();
            if (const FieldInfo* f = info.field(step.name)) {
                value = f->get(component);
                object = nullptr;
                prefix += "." + step.name;
                continue;
            }
            if (const MethodInfo* m = info.method(step.name)) {
                // When a method is wanted, it is handed back uncalled with its target, leaving the
                // call and its argument to the caller.
                if (path.end() == Path::End::Method) {
                    r.ok = true;
                    r.target = component;
                    r.method = m;
                    return r;
                }
                // Reading a value can run game code here. A standard exception from it becomes the
                // reported problem, with the path so far, instead of leaving resolve.
                try {
                    value = m->call(*component, {});
                } catch (const std::exception& e) {
                    return problem(prefix + "." + step.name + " failing: " + e.what());
                }
                object = nullptr;
                prefix += "." + step.name;
                continue;
            }
        }
        if (!sceneObject) return problem(describeObject(*object) + ", which has no " + step.name);
        if (isTransform(step.name)) {
            object = sceneObject;
        } else if (const ClassInfo* cls = world.classes().find(step.name); cls && cls != &sceneObjectInfo()) {
            // The component becomes the current object, so the next step is looked up among its
            // own members first.
            object = sceneObject->getComponent(step.name);
            if (!object) return problem("no " + step.name + " on " + inQuotes(sceneObject->path()));
        } else if (const FieldInfo* f = sceneObjectInfo().field(step.name)) {
            value = f->get(sceneObject);
            object = nullptr;
        } else {
            return problem(describeObject(*object) + ", which has no " + step.name);
        }
        prefix += "." + step.name;
    }
    // A method would have returned from inside the loop, so getting here means that the live
    // objects led to something else.
    if (path.end() == Path::End::Method) return problem(prefix + ", which is not a method");
    r.ok = true;
    // A path that ends on an object, as after `transform` or a component name, gives a reference
    // to it; otherwise the last value read is the result.
    r.value = object ? Value(object) : std::move(value);
    return r;
}

}  // namespace rt::scenario
