/*
 * Each helper adds its components to a scene object and returns a reference, so calls nest: a
 * builder makes an object with one of the three placing functions, then passes it to fill, label
 * or button.
 */
#include "content/ui_kit.h"

#include "platform/scene_object.h"
#include "platform/scenes.h"

namespace content {

using rt::SceneObject;
using rt::Vec2;

SceneObject& uiObject(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, Vec2 at, Vec2 pos,
                      Vec2 size) {
    SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>().place(at, pos, size);
    return o;
}

SceneObject& fullScreen(rt::SceneBuilder& b, const std::string& name, SceneObject& parent) {
    SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>().stretch();
    return o;
}

SceneObject& edgeToEdge(rt::SceneBuilder& b, const std::string& name, SceneObject& parent) {
    SceneObject& o = fullScreen(b, name, parent);
    // The lookup needs no null check, because fullScreen has just added the RectTransform.
    o.getComponent<rt::RectTransform>()->ignoresSafeArea = true;
    return o;
}

rt::Image& fill(SceneObject& o, rt::Color color, bool catchesPresses) {
    auto& image = o.addComponent<rt::Image>();
    image.color = color;
    // False suits decoration drawn over a button, which then is not itself a target for presses.
    image.raycastTarget = catchesPresses;
    return image;
}

rt::Text& label(SceneObject& o, const std::string& words, float fontSize, rt::Color color, bool bold,
                rt::TextAlign align) {
    auto& t = o.addComponent<rt::Text>();
    t.text = words;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    return t;
}

rt::Button& button(SceneObject& o, rt::Image* face) {
    auto& b = o.addComponent<rt::Button>();
    // A null face leaves targetGraphic as the new Button set it.
    if (face) b.targetGraphic = face;
    return b;
}

}  // namespace content
