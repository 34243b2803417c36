/*
 * Checks the names that a loaded scene's objects hold and logs an error for each one that cannot
 * be found. NameRegistry keeps the declared tags and preference keys; SceneCheck walks the
 * objects, their components' described fields and the click listeners of buttons, and compares the
 * names it finds with the registry, the world's scene list or the clips of an Animation component.
 * The check uses what is declared at that moment, so declarations have to come before it runs.
 */
#include "platform/names.h"

#include "platform/animation.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

const char* nameKindText(NameKind kind) {
    switch (kind) {
        case NameKind::Tag:
            return "tag";
        case NameKind::Key:
            return "preference key";
        case NameKind::Scene:
            return "scene";
        case NameKind::Clip:
            return "clip";
        case NameKind::None:
            break;
    }
    return "name";
}

// These two go in without setting gameTags_, so they alone do not switch tag checking on.
NameRegistry::NameRegistry() {
    tags_.emplace(kUntaggedTag);
    tags_.emplace(kMainCameraTag);
}

// Scene, Clip and None are ignored here, and a repeated name is stored once.
void NameRegistry::declare(NameKind kind, std::string_view name) {
    if (kind == NameKind::Tag) {
        tags_.emplace(name);
        gameTags_ = true;
    }
    if (kind == NameKind::Key) keys_.emplace(name);
}

bool NameRegistry::accepts(NameKind kind, std::string_view name) const {
    // With no declared tags "Enemy" passes; after declaring "Player" it fails, while "Player" and
    // "Untagged" pass. Tags need the flag because tags_ holds the built-in ones from the start;
    // keys_ has none, so being empty is enough of a sign.
    if (kind == NameKind::Tag) return !gameTags_ || tags_.count(name) > 0;
    if (kind == NameKind::Key) return keys_.empty() || keys_.count(name) > 0;
    // Scenes and clips are looked up in SceneCheck::name instead.
    return true;
}

namespace {

class SceneCheck {
public:
    SceneCheck(World& world, std::string_view scene) : world_(world), scene_(scene) {}

    void object(const SceneObject& o) {
        if (!world_.names().accepts(NameKind::Tag, o.tag()))
            report("\"" + o.path() + "\" is tagged \"" + o.tag() + "\", which is not one of the game's tags");
        for (const auto& c : o.components()) {
            if (c->destroyed()) continue;
            component(*c);
            if (auto* button = dynamic_cast<const Button*>(c.get())) listeners(*button);
        }
    }

private:
    void report(const std::string& what) {
        world_.log().error("Scene \"" + std::string(scene_) + "\": " + what);
    }

    static bool hasClip(const SceneObject& o, std::string_view clip) {
        const Animation* a = o.getComponent<Animation>();
        return a && a->hasClip(clip);
    }

    // Where the name should be found, and whether it is; empty texts name nothing.
    void name(NameKind kind, const std::string& name, const SceneObject& on, const std::string& holder) {
        if (name.empty()) return;
        // None ends up in accepts, which returns true, so a field described only with clips
        // reports nothing for its own text.
        bool known = kind == NameKind::Scene  ? world_.scenes().indexOf(name) >= 0
                     : kind == NameKind::Clip ? hasClip(on, name)
                                              : world_.names().accepts(kind, name);
        if (known) return;
        std::string where = kind == NameKind::Scene  ? "the scene list"
                            : kind == NameKind::Clip ? "the Animation of \"" + on.path() + "\""
                                                     : std::string("the game's ") + nameKindText(kind) + "s";
        report(holder + " names the " + nameKindText(kind) + " \"" + name + "\", which is not in " + where);
    }

    static std::vector<std::string> texts(const Value& v) {
        if (v.kind() == ValueKind::String) return {v.asString()};
        std::vector<std::string> out;
        if (v.kind() == ValueKind::List)
            for (const Value& e : v.asList())
                if (e.kind() == ValueKind::String) out.push_back(e.asString());
        return out;
    }

    // A value may refer to a scene object or to a component, which stands for the object it is on;
    // a null reference fits neither cast and adds nothing.
    static std::vector<const SceneObject*> targets(const Value& v) {
        std::vector<const SceneObject*> out;
        auto add = [&](const Value& e) {
            Object* o = e.asObject();
            if (auto* so = dynamic_cast<const SceneObject*>(o)) out.push_back(so);
            if (auto* c = dynamic_cast<const Component*>(o)) out.push_back(&c->object());
        };
        if (v.kind() == ValueKind::List)
            for (const Value& e : v.asList()) add(e);
        else
            add(v);
        return out;
    }

    void component(const Component& c) {
        const std::string who = std::string(c.classInfo().name());
        const std::string on = " on \"" + c.object().path() + "\"";
        // Climbs through the first base of each class, so clips and fields described by a base
        // class are checked for a derived component too.
        for (const ClassInfo* info = &c.classInfo(); info;
             info = info->bases().empty() ? nullptr : info->bases()[0]) {
            for (const std::string& clip : info->ownClips())
                if (!hasClip(c.object(), clip))
                    report(who + on + " plays the clip \"" + clip +
                           "\", which the object's Animation does not have");
            for (const FieldInfo& f : info->fields()) {
                if (f.isStatic || (f.names == NameKind::None && f.clips.empty())) continue;
                Value value = f.get(&c);
                std::string holder = who + "." + f.name + on;
                for (const std::string& text : texts(value)) name(f.names, text, c.object(), holder);
                // Two targets and three clips make six lookups, with each miss reported
                // separately.
                for (const SceneObject* target : targets(value))
                    for (const std::string& clip : f.clips) name(NameKind::Clip, clip, *target, holder);
            }
        }
    }

    void listeners(const Button& button) {
        for (const ClickListener& l : button.onClick) {
            // Method and target are tested before they are used below. A clip name is looked up on
            // the target's object, not the button's.
            if (!l.method || l.method->argumentNames == NameKind::None || !l.target.get()) continue;
            for (const std::string& text : texts(l.argument))
                name(l.method->argumentNames, text, l.target->object(),
                     "the click listener of \"" + button.object().path() + "\" (" +
                         std::string(l.target->classInfo().name()) + "." + l.method->name + ")");
        }
    }

    World& world_;
    std::string_view scene_;
};

}  // namespace

// Visits just the objects in the list, not their children, so a child is checked only when it is
// listed itself.
void checkSceneNames(World& world, std::string_view scene,
                     const std::vector<std::unique_ptr<SceneObject>>& objects) {
    SceneCheck check(world, scene);
    for (const auto& o : objects)
        if (!o->destroyed()) check.object(*o);
}

}  // namespace rt
