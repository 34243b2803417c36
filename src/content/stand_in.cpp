/*
 * Copies the look of a UI control into fresh objects by reading its components and setting the
 * same drawing values on new ones. A caller makes the first object with placedLike and fills it
 * with drawAlike, which uses both again for each child it copies, down the tree. The copy is taken
 * once: later changes to the control do not show in it.
 */
#include "content/stand_in.h"

#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace content {

using rt::SceneObject;

namespace {

void placeAlike(rt::RectTransform& to, const rt::RectTransform& from) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    to.ignoresSafeArea = from.ignoresSafeArea;
}

void copyFace(SceneObject& copy, const rt::Image& from) {
    auto& face = copy.addComponent<rt::Image>();
    face.color = from.color;
    face.sprite = from.sprite;
    face.type = from.type;
    face.fillMethod = from.fillMethod;
    face.fillAmount = from.fillAmount;
    face.preserveAspect = from.preserveAspect;
    // Touches pass through the copy to whatever lies beneath; the caption does the same.
    face.raycastTarget = false;
}

void copyCaption(SceneObject& copy, const rt::Text& from) {
    auto& caption = copy.addComponent<rt::Text>();
    caption.color = from.color;
    caption.text = from.text;
    caption.fontSize = from.fontSize;
    caption.bold = from.bold;
    caption.wrap = from.wrap;
    caption.bestFit = from.bestFit;
    caption.minFontSize = from.minFontSize;
    caption.alignment = from.alignment;
    caption.font = from.font;
    caption.outlineWidth = from.outlineWidth;
    caption.outlineColor = from.outlineColor;
    caption.shadowOffset = from.shadowOffset;
    caption.shadowColor = from.shadowColor;
    caption.raycastTarget = false;
}

}  // namespace

SceneObject& placedLike(rt::SceneBuilder& b, const std::string& name, SceneObject& parent,
                        const SceneObject& control) {
    SceneObject& o = b.object(name, &parent);
    auto& place = o.addComponent<rt::RectTransform>();
    // A control without a rectangle leaves the new one at its defaults.
    if (const auto* from = control.getComponent<rt::RectTransform>()) placeAlike(place, *from);
    return o;
}

void drawAlike(rt::SceneBuilder& b, SceneObject& copy, const SceneObject& control) {
    if (const auto* face = control.getComponent<rt::Image>(); face && face->enabled()) copyFace(copy, *face);
    if (const auto* caption = control.getComponent<rt::Text>(); caption && caption->enabled())
        copyCaption(copy, *caption);
    for (int i = 0; i < control.childCount(); ++i) {
        const SceneObject& part = control.child(i);
        // Only children are tested for being active, so a hidden control is still copied, while a
        // hidden child is left out with all below it. `copy` must not lie inside `control`, or the
        // walk would reach its own output.
        if (part.activeSelf() && part.getComponent<rt::RectTransform>())
            drawAlike(b, placedLike(b, part.name(), copy, part), part);
    }
}

}  // namespace content
