// describe(): each class lists its scene-set fields and its named methods once. Delayed calls,
// animation events, button bindings, scenario scripts and the inspector all look names up here.
//
//     static void describe(Describer<Door>& d) { d.field("speed", &Door::speed).routine("Open", &Door::open);
//     }
#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/check.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/value.h"

namespace rt {

class ClassInfo;

// How a field's C++ type reads as a Value. Specialise for further types (sprites, clips: by name).
template <class M, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Value get(bool v) { return v; }
    static bool set(bool& m, const Value& v) {
        return v.kind() == ValueKind::Bool ? (m = v.asBool(), true) : false;
    }
};
template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value get(int v) { return v; }
    static bool set(int& m, const Value& v) {
        return v.kind() == ValueKind::Int ? (m = v.asInt(), true) : false;
    }
};
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value get(float v) { return v; }
    static bool set(float& m, const Value& v) {
        if (v.kind() != ValueKind::Float && v.kind() != ValueKind::Int) return false;
        m = v.asFloat();
        return true;
    }
};
template <>
struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const std::string& v) { return v; }
    static bool set(std::string& m, const Value& v) {
        return v.kind() == ValueKind::String ? (m = v.asString(), true) : false;
    }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value get(Vec3 v) { return v; }
    static bool set(Vec3& m, const Value& v) {
        return v.kind() == ValueKind::Vec3 ? (m = v.asVec3(), true) : false;
    }
};
template <>
struct ValueTraits<Quat> {  // read as Euler angles in degrees
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value get(Quat q) { return q.eulerAngles(); }
    static bool set(Quat& m, const Value& v) {
        return v.kind() == ValueKind::Vec3 ? (m = Quat::euler(v.asVec3()), true) : false;
    }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value get(Color c) { return Value::List{c.r, c.g, c.b, c.a}; }
    static bool set(Color&, const Value&) { return false; }
};
template <>
struct ValueTraits<Rect> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value get(Rect r) { return Value::List{r.x, r.y, r.width, r.height}; }
    static bool set(Rect&, const Value&) { return false; }
};
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value get(E v) { return static_cast<int>(v); }
    static bool set(E& m, const Value& v) {
        return v.kind() == ValueKind::Int ? (m = static_cast<E>(v.asInt()), true) : false;
    }
};
template <class T>
struct ValueTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    using Target = T;
    static Value get(const Ref<T>& r) { return static_cast<Object*>(r.get()); }
    static bool set(Ref<T>& m, const Value& v) {
        if (v.isNone()) return m.reset(), true;
        T* target = dynamic_cast<T*>(v.asObject());
        return target ? (m = Ref<T>(target), true) : false;
    }
};
template <class E>
struct ValueTraits<std::vector<E>> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value get(const std::vector<E>& list) {
        Value::List out;
        out.reserve(list.size());
        for (const auto& e : list) out.push_back(ValueTraits<E>::get(e));
        return out;
    }
    static bool set(std::vector<E>&, const Value&) { return false; }
};

template <class M>
concept Describable = requires {
    ValueTraits<M>::kind;
};

// The class a reference field (or the elements of a list of references) points to, for paths.
template <class M>
struct RefTarget {
    static const ClassInfo* get() { return nullptr; }
};
template <class T>
const ClassInfo& classInfoOf();
template <class T>
struct RefTarget<Ref<T>> {
    static const ClassInfo* get() { return &classInfoOf<T>(); }
};
template <class T>
struct RefTarget<std::vector<Ref<T>>> {
    static const ClassInfo* get() { return &classInfoOf<T>(); }
};

struct FieldInfo {
    std::string name;
    ValueKind kind;
    const ClassInfo* (*target)() = nullptr;   // for references: the class they point to
    std::function<Value(const Object*)> get;  // object is ignored for static fields
    std::function<bool(Object*, const Value&)> set;
    std::function<const void*(const Object*)> address;
    // For a list: where each element is, so that an empty reference in a list can be named.
    std::function<std::vector<const void*>(const Object*)> elements;
    bool isStatic = false;
    NameKind names = NameKind::None;  // a text (or list of texts) that is a name of that kind
    std::vector<std::string> clips;   // the objects it refers to play these clips
};

template <class M>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

template <class M>
std::function<std::vector<const void*>(const Object*)> elementsOf(std::function<const M*(const Object*)> at) {
    if constexpr (!IsList<M>::value) {
        return {};
    } else {
        return [at](const Object* o) {
            std::vector<const void*> out;
            for (const auto& e : *at(o)) out.push_back(&e);
            return out;
        };
    }
}

struct MethodInfo {
    std::string name;
    // None: takes no argument; List: takes several, handed over as a list of that many values.
    ValueKind argument = ValueKind::None;
    std::vector<ValueKind> parameters;  // the kind of each argument, in order
    std::function<Value(Object&, const Value&)> call;
    std::any member;  // the member pointer it was described with, by which code names it
    NameKind argumentNames = NameKind::None;  // the text argument is a name of that kind
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Object&)> make;  // none for a routine that takes arguments
    std::any member;
};

// Which lifecycle hooks a component class overrides, so the world calls only those.
struct HookMask {
    bool awake = false, onEnable = false, start = false, fixedUpdate = false, update = false,
         lateUpdate = false, onDisable = false, onDestroy = false;
    bool onApplicationPause = false, onLowMemory = false;
};

class ClassInfo {
public:
    explicit ClassInfo(std::string_view name) : name_(name) {}
    std::string_view name() const { return name_; }

    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const RoutineInfo* routine(std::string_view name) const;
    // By the member pointer the class described it with (`&Door::open`); none when it did not.
    template <class M>
    requires std::is_member_function_pointer_v<M>
    const MethodInfo* method(M member) const { return byMember(&ClassInfo::methods_, member); }
    template <class M>
    requires std::is_member_function_pointer_v<M>
    const RoutineInfo* routine(M member) const { return byMember(&ClassInfo::routines_, member); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    // The class's own fields and methods come first, then its described bases'.
    const std::vector<const ClassInfo*>& bases() const { return bases_; }
    bool isA(const ClassInfo& other) const;
    const HookMask& hooks() const { return hooks_; }
    // Clips the Animation on the component's own object must have.
    const std::vector<std::string>& ownClips() const { return ownClips_; }
    // Static references (the game's `instance` fields) that are cleared when a world ends.
    const std::vector<RefBase*>& statics() const { return statics_; }
    // Other static fields, which go back to their first value when a world ends: they hold one run's
    // state, and a test may run many worlds in one process.
    const std::vector<std::function<void()>>& staticResets() const { return staticResets_; }

private:
    template <class T>
    friend class Describer;
    template <class T>
    friend const ClassInfo& classInfoOf();
    template <class Info, class M>
    const Info* byMember(std::vector<Info> ClassInfo::*list, M member) const {
        for (const Info& i : this->*list)
            if (const M* m = std::any_cast<M>(&i.member); m && *m == member) return &i;
        for (const ClassInfo* b : bases_)
            if (const Info* i = b->byMember(list, member)) return i;
        return nullptr;
    }
    std::string name_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<RoutineInfo> routines_;
    std::vector<const ClassInfo*> bases_;
    std::vector<RefBase*> statics_;
    std::vector<std::function<void()>> staticResets_;
    std::vector<std::string> ownClips_;
    HookMask hooks_;
};

template <class T>
class Describer {
public:
    explicit Describer(ClassInfo& info) : info_(info) {}

    // The member described last holds names of that kind: a field's text, or a method's text argument
    // (`.method("Load", &Loader::load).names(NameKind::Scene)`).
    Describer& names(NameKind kind) {
        if (last_ == Last::Field) info_.fields_.back().names = kind;
        if (last_ == Last::Method) info_.methods_.back().argumentNames = kind;
        RT_CHECK(last_ != Last::None,
                 std::string(info_.name()) + "::describe: names() follows a field or method");
        return *this;
    }
    // The field described last refers to objects whose Animation has these clips.
    Describer& clips(std::vector<std::string> names) {
        RT_CHECK(last_ == Last::Field, std::string(info_.name()) + "::describe: clips() follows a field");
        info_.fields_.back().clips = std::move(names);
        return *this;
    }
    // The Animation on the component's own object has these clips.
    Describer& ownClips(std::vector<std::string> names) {
        info_.ownClips_ = std::move(names);
        return *this;
    }

    template <class C, class M>
    requires std::is_base_of_v<C, T> && Describable<M> Describer& field(const char* name, M C::*member) {
        FieldInfo f{name, ValueTraits<M>::kind, &RefTarget<M>::get};
        f.get = [member](const Object* o) { return ValueTraits<M>::get(static_cast<const T*>(o)->*member); };
        f.set = [member](Object* o, const Value& v) {
            return ValueTraits<M>::set(static_cast<T*>(o)->*member, v);
        };
        f.address = [member](const Object* o) -> const void* { return &(static_cast<const T*>(o)->*member); };
        f.elements =
            elementsOf<M>([member](const Object* o) { return &(static_cast<const T*>(o)->*member); });
        info_.fields_.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }

    // A static field, such as the `instance` reference most screens keep.
    template <class M>
    requires Describable<M> Describer& field(const char* name, M* staticMember) {
        FieldInfo f{name, ValueTraits<M>::kind, &RefTarget<M>::get};
        f.get = [staticMember](const Object*) { return ValueTraits<M>::get(*staticMember); };
        f.set = [staticMember](Object*, const Value& v) { return ValueTraits<M>::set(*staticMember, v); };
        f.address = [staticMember](const Object*) -> const void* { return staticMember; };
        f.elements = elementsOf<M>([staticMember](const Object*) -> const M* { return staticMember; });
        f.isStatic = true;
        if constexpr (std::is_base_of_v<RefBase, M>)
            info_.statics_.push_back(staticMember);
        else
            info_.staticResets_.push_back([staticMember, first = *staticMember] { *staticMember = first; });
        info_.fields_.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }

    // A read-only value computed by a const member function, listed like a field.
    template <class C, class R>
    requires std::is_base_of_v<C, T> Describer& property(const char* name, R (C::*getter)() const) {
        using M = std::remove_cvref_t<R>;
        FieldInfo f{name, ValueTraits<M>::kind, &RefTarget<M>::get};
        f.get = [getter](const Object* o) {
            return ValueTraits<M>::get((static_cast<const T*>(o)->*getter)());
        };
        f.set = [](Object*, const Value&) { return false; };
        f.address = [](const Object*) -> const void* { return nullptr; };
        info_.fields_.push_back(std::move(f));
        last_ = Last::Field;
        return *this;
    }

    template <class C, class R>
    requires std::is_base_of_v<C, T> Describer& method(const char* name, R (C::*fn)()) {
        info_.methods_.push_back({name,
                                  ValueKind::None,
                                  {},
                                  [fn](Object& o, const Value&) -> Value {
                                      return invokeResult([&] { return (static_cast<T&>(o).*fn)(); });
                                  },
                                  fn});
        last_ = Last::Method;
        return *this;
    }

    // A const method that answers something (`pressable`, `isPlaying`): callable and readable.
    template <class C, class R>
    requires std::is_base_of_v<C, T> Describer& method(const char* name, R (C::*fn)() const) {
        info_.methods_.push_back({name,
                                  ValueKind::None,
                                  {},
                                  [fn](Object& o, const Value&) -> Value {
                                      return invokeResult([&] { return (static_cast<const T&>(o).*fn)(); });
                                  },
                                  fn});
        last_ = Last::Method;
        return *this;
    }

    template <class C, class R, class A>
    requires std::is_base_of_v<C, T> Describer& method(const char* name, R (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods_.push_back({name,
                                  ValueTraits<Arg>::kind,
                                  {ValueTraits<Arg>::kind},
                                  [fn](Object& o, const Value& v) -> Value {
                                      Arg arg{};
                                      if (!ValueTraits<Arg>::set(arg, v)) fail("wrong kind of argument");
                                      return invokeResult([&] { return (static_cast<T&>(o).*fn)(arg); });
                                  },
                                  fn});
        last_ = Last::Method;
        return *this;
    }

    // A method of several arguments; callers hand them over as a list (`Typer(message, delay)`).
    template <class C, class R, class A1, class A2, class... Rest>
    requires std::is_base_of_v<C, T> Describer& method(const char* name, R (C::*fn)(A1, A2, Rest...)) {
        using Args =
            std::tuple<std::remove_cvref_t<A1>, std::remove_cvref_t<A2>, std::remove_cvref_t<Rest>...>;
        MethodInfo m{name, ValueKind::List, {}, {}, fn};
        std::apply(
            [&](const auto&... a) {
                (m.parameters.push_back(ValueTraits<std::remove_cvref_t<decltype(a)>>::kind), ...);
            },
            Args{});
        m.call = [fn](Object& o, const Value& v) -> Value {
            if (v.kind() != ValueKind::List || v.asList().size() != std::tuple_size_v<Args>)
                fail("expects " + std::to_string(std::tuple_size_v<Args>) + " arguments");
            Args args;
            size_t i = 0;
            std::apply(
                [&](auto&... a) {
                    ((ValueTraits<std::remove_cvref_t<decltype(a)>>::set(a, v.asList()[i++])
                          ? void()
                          : fail("wrong kind of argument")),
                     ...);
                },
                args);
            return invokeResult(
                [&] { return std::apply([&](auto&... a) { return (static_cast<T&>(o).*fn)(a...); }, args); });
        };
        info_.methods_.push_back(std::move(m));
        last_ = Last::Method;
        return *this;
    }

    // A routine that takes arguments is started by code only (`startRoutine(&C::typeText, line, 0.1f)`);
    // one without can be started by name too.
    template <class C, class... P>
    requires std::is_base_of_v<C, T> Describer& routine(const char* name, Routine (C::*fn)(P...)) {
        RoutineInfo r{name, {}, fn};
        if constexpr (sizeof...(P) == 0) r.make = [fn](Object& o) { return (static_cast<T&>(o).*fn)(); };
        info_.routines_.push_back(std::move(r));
        last_ = Last::None;
        return *this;
    }

    // Members described by a base class are found through the derived class too.
    template <class B>
    requires std::is_base_of_v<B, T> Describer& base() {
        info_.bases_.push_back(&classInfoOf<B>());
        last_ = Last::None;
        return *this;
    }

private:
    template <class F>
    static Value invokeResult(F&& f) {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            f();
            return {};
        } else {
            return ValueTraits<std::remove_cvref_t<R>>::get(f());
        }
    }
    ClassInfo& info_;
    enum class Last { None, Field, Method } last_ = Last::None;
};

template <class T>
HookMask hookMaskOf();  // defined in component.h, where the hooks are declared

// The class's description, built once from T::describe. Every described class names itself with
// `static constexpr std::string_view kClassName`.
template <class T>
const ClassInfo& classInfoOf() {
    static const ClassInfo info = [] {
        ClassInfo built(T::kClassName);
        Describer<T> d(built);
        T::describe(d);
        built.hooks_ = hookMaskOf<T>();
        return built;
    }();
    return info;
}

// Every class the game knows by name, so a scenario script can be checked before anything runs. The
// runtime registers its own classes as a world is made; each game folder registers its own, under the
// folder's name (`registerStartupClasses`), as a module of an engine does.
class ClassRegistry {
public:
    // Registers into one folder: `classes.folder("doors").add<Door>().add<Lock>();`
    class Folder {
    public:
        template <class T>
        Folder& add() {
            registry_.add(classInfoOf<T>(), name_);
            return *this;
        }

    private:
        friend class ClassRegistry;
        Folder(ClassRegistry& registry, std::string name) : registry_(registry), name_(std::move(name)) {}
        ClassRegistry& registry_;
        std::string name_;
    };
    Folder folder(std::string name) { return Folder(*this, std::move(name)); }

    // Without a folder: a test's own classes.
    template <class T>
    void add() {
        add(classInfoOf<T>(), {});
    }
    // A class comes once; a second registration of the same name is ignored.
    void add(const ClassInfo& info, std::string_view folder);
    const ClassInfo* find(std::string_view name) const;
    const std::vector<const ClassInfo*>& all() const { return classes_; }
    // The source folder that registered the class ("platform", "level" …); empty when none did.
    std::string_view folderOf(const ClassInfo& info) const;

private:
    std::vector<const ClassInfo*> classes_;
    std::vector<std::string> folders_;  // one for each class, in the same order
};

}  // namespace rt

// Inside a described class: its name and the virtual that tells an object's class at run time.
#define RT_CLASS(Name)                                    \
public:                                                   \
    using DescribedClass = Name;                          \
    static constexpr std::string_view kClassName = #Name; \
    const ::rt::ClassInfo& classInfo() const override {   \
        return ::rt::classInfoOf<Name>();                 \
    }
