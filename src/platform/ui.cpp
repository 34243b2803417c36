/*
 * Lays out UI objects, finds what lies under a screen point and turns touches and pointer presses
 * into button clicks. Rectangles are worked out afresh on each query: place resolves anchors in
 * canvas units, then rectOf applies the scales up to the canvas and converts to screen pixels. Hit
 * tests go through the resting rectangles. dispatchPointer serves held fingers before the pointer,
 * and presses are remembered through Ref because a listener may destroy a button between press and
 * release.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void RectTransform::describe(Describer<RectTransform>& d) {
    d.base<Component>();
}

// With the anchors on opposite corners the size is the parent's plus sizeDelta, here zero, so the
// rectangle follows the parent as it changes.
void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::place(Vec2 anchor, Vec2 pos, Vec2 size) {
    // Equal anchors span nothing, so sizeDelta is the whole size.
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = pos;
    sizeDelta = size;
}

void Canvas::describe(Describer<Canvas>& d) {
    d.base<Component>()
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

void RectMask::describe(Describer<RectMask>& d) {
    d.base<Component>();
}

void CanvasGroup::describe(Describer<CanvasGroup>& d) {
    d.base<Component>()
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Graphic::describe(Describer<Graphic>& d) {
    d.base<Component>().field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

const ClassInfo& Graphic::classInfo() const {
    return classInfoOf<Graphic>();
}

void Text::describe(Describer<Text>& d) {
    d.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("bold", &Text::bold)
        .field("bestFit", &Text::bestFit)
        .field("alignment", &Text::alignment)
        .field("outlineWidth", &Text::outlineWidth);
}

void RichText::describe(Describer<RichText>& d) {
    d.base<Text>();
}

void Image::describe(Describer<Image>& d) {
    d.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount);
}

void Slider::describe(Describer<Slider>& d) {
    d.base<Component>()
        .field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable);
}

// A value of 15 between 10 and 20 gives 0.5. An empty or reversed range gives 0, which also avoids
// dividing by zero.
float Slider::normalizedValue() const {
    return maxValue > minValue ? clamp01((value - minValue) / (maxValue - minValue)) : 0.0f;
}

void Button::describe(Describer<Button>& d) {
    d.base<Component>()
        .field("interactable", &Button::interactable)
        .field("followsFinger", &Button::followsFinger)
        .property("pressed", &Button::pressed)
        .field("targetGraphic", &Button::targetGraphic)
        .property("pressable", &Button::pressable)
        .method("click", &Button::click);
}

void Button::addListener(Component& target, std::string_view method, Value argument) {
    // Bound before the argument is moved away. The listener keeps a pointer to the method's
    // description, so that must outlive it.
    const MethodInfo& m = bindMethod(target, method, argument, "a click listener");
    onClick.push_back({Ref<Component>(target), &m, std::move(argument), {}});
}

void Button::addListener(std::function<void()> callback) {
    onClick.push_back({{}, {}, {}, std::move(callback)});
}

void Button::addListener(const Component& owner, std::function<void()> callback) {
    // The final true marks the target as an owner; without it, removeListeners would pass this
    // callback over and click would call it after the owner had gone.
    onClick.push_back({Ref<Component>(const_cast<Component&>(owner)), {}, {}, std::move(callback), true});
}

void Button::removeListeners(const Component& owner) {
    // Method listeners aimed at the same component stay, since they are not marked as owned.
    std::erase_if(onClick, [&](const ClickListener& l) { return l.owned && l.target.get() == &owner; });
}

void Button::click() {
    // A listener may destroy the button or change its listeners; walk a copy.
    std::vector<ClickListener> listeners = onClick;
    for (const ClickListener& l : listeners) {
        if (l.callback) {
            // An owned callback goes with its owner.
            if (l.owned && !l.target.get()) continue;
            world().guarded(*this, "click", l.callback);
        } else if (Component* target = l.target.get()) {
            // A method listener whose target has gone is passed over silently.
            world().callMethod(*target, *l.method, l.argument);
        }
    }
}

// One enabled group that refuses, on the object or anywhere above it, is enough; disabled groups
// have no say. Unlike raycastBlocked this also heeds `interactable`, so a greyed-out button can
// still take the hit and keep it from what lies beneath.
bool Button::pressable() const {
    if (!isActiveAndEnabled() || !interactable) return false;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled())
            if (g->alpha <= 0 || !g->interactable || !g->blocksRaycasts) return false;
    return true;
}

void SpriteRenderer::describe(Describer<SpriteRenderer>& d) {
    d.base<Component>().field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
}

void ScreenTexture::describe(Describer<ScreenTexture>& d) {
    d.base<Component>()
        .field("texture", &ScreenTexture::texture)
        .field("color", &ScreenTexture::color)
        .field("pixelInset", &ScreenTexture::pixelInset);
}

Rect UiSystem::canvasRect() const {
    const Device& d = world_.device();
    // At least one pixel each way, so that a screen reporting no size does not lead to a zero
    // scale, which canvasSize and rectOf divide by.
    float w = static_cast<float>(std::max(d.screenWidth(), 1)),
          h = static_cast<float>(std::max(d.screenHeight(), 1));
    const SafeArea& m = d.safeArea();
    // Margins that would leave nothing are too big to heed.
    float left = static_cast<float>(m.left), right = static_cast<float>(m.right);
    float top = static_cast<float>(m.top), bottom = static_cast<float>(m.bottom);
    // Each axis is judged alone: side margins that are too big do not cancel the top and bottom
    // ones.
    if (left + right >= w) left = right = 0;
    if (top + bottom >= h) top = bottom = 0;
    return {left, top, w - left - right, h - top - bottom};
}

float UiSystem::canvasScale() const {
    Rect r = canvasRect();
    // The smaller ratio lets both reference sides fit. A 2400x1080 area gives min(1.875, 1.5) =
    // 1.5, and so a canvas of 1600x720 units.
    return std::min(r.width / kCanvasWidth, r.height / kCanvasHeight);
}

Vec2 UiSystem::canvasSize() const {
    Rect r = canvasRect();
    float s = canvasScale();
    return {r.width / s, r.height / s};
}

namespace {

// Where an object sits in its parent's own frame (before the parent's scale), in canvas units.
struct Placed {
    Rect rect;
    // A point in canvas units, unlike RectTransform::pivot, which is a fraction of the rectangle.
    Vec2 pivot;
    // Stays at 1 for an object without a RectTransform, whose transform scale is thus ignored in
    // layout.
    Vec2 scale{1, 1};
};

// The canvas, and the whole screen around it, in canvas units from the canvas's top-left corner.
struct Frame {
    // With margins on the left and top, `screen` starts at negative coordinates, because the
    // origin is the canvas's corner.
    Rect canvas, screen;
};

// `resting`: the scales that punches leave when they end, in place of the scales they give now.
Placed place(const SceneObject& object, const Frame& frame, const Tweens* resting) {
    // Recurses upwards until a root, a canvas or an object that ignores the safe area. Only
    // unscaled rectangles are passed down; rectOf applies the scales afterwards, so applying them
    // here too would count them twice.
    const RectTransform* rt = object.getComponent<RectTransform>();
    // A root (or a canvas) is laid out against the whole canvas, anything else against its parent; what
    // asks for it, against the whole screen.
    Rect parentRect = frame.canvas;
    if (rt && rt->ignoresSafeArea)
        parentRect = frame.screen;
    else if (object.parent() && !object.getComponent<Canvas>())
        parentRect = place(*object.parent(), frame, resting).rect;
    if (!rt) return {parentRect, {parentRect.x + parentRect.width / 2, parentRect.y + parentRect.height / 2}};
    // In a 1280x720 parent at the origin, anchors at 0.5, a centred pivot, position (0, -50) and
    // sizeDelta 200x100 give the pivot point (640, 310) and the rectangle (540, 260, 200, 100). As
    // y runs downwards, -50 moves it up.
    Vec2 amin{parentRect.x + rt->anchorMin.x * parentRect.width,
              parentRect.y + rt->anchorMin.y * parentRect.height};
    Vec2 amax{parentRect.x + rt->anchorMax.x * parentRect.width,
              parentRect.y + rt->anchorMax.y * parentRect.height};
    // Between spread anchors sizeDelta is a difference: a 1280 span with -40 is 1240 wide.
    Vec2 size{amax.x - amin.x + rt->sizeDelta.x, amax.y - amin.y + rt->sizeDelta.y};
    Vec2 pivotPos{lerp(amin.x, amax.x, rt->pivot.x) + rt->anchoredPosition.x,
                  lerp(amin.y, amax.y, rt->pivot.y) + rt->anchoredPosition.y};
    Vec3 sc = resting ? resting->restingScale(object) : object.transform().localScale;
    return {{pivotPos.x - size.x * rt->pivot.x, pivotPos.y - size.y * rt->pivot.y, size.x, size.y},
            pivotPos,
            {sc.x, sc.y}};
}

// A scale shrinks or grows the object and everything inside it about the object's pivot.
Rect scaledAbout(Rect r, Vec2 pivot, Vec2 scale) {
    // Both edges move about the pivot: 100 to 200 about 150 at scale 2 becomes 50 to 250. A
    // negative scale swaps the edges, hence the min and fabs below.
    float x0 = pivot.x + (r.x - pivot.x) * scale.x, x1 = pivot.x + (r.x + r.width - pivot.x) * scale.x;
    float y0 = pivot.y + (r.y - pivot.y) * scale.y, y1 = pivot.y + (r.y + r.height - pivot.y) * scale.y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

}  // namespace

Rect UiSystem::screenRect(const SceneObject& object) const {
    return rectOf(object, nullptr);
}

Rect UiSystem::restingRect(const SceneObject& object) const {
    return rectOf(object, &world_.tweens());
}

Rect UiSystem::rectOf(const SceneObject& object, const Tweens* resting) const {
    Rect area = canvasRect();
    float s = canvasScale();
    Vec2 size = canvasSize();
    const Device& d = world_.device();
    Frame frame{{0, 0, size.x, size.y},
                {-area.x / s, -area.y / s, static_cast<float>(d.screenWidth()) / s,
                 static_cast<float>(d.screenHeight()) / s}};
    Placed own = place(object, frame, resting);
    Rect r = scaledAbout(own.rect, own.pivot, own.scale);
    // Goes from the inside out, each ancestor scaling the result so far about its own pivot. The
    // nearest canvas is the last one applied. An object that ignores the safe area is still scaled
    // by its parents.
    for (const SceneObject* at = &object; at->parent() && !at->getComponent<Canvas>();) {
        at = at->parent();
        Placed outer = place(*at, frame, resting);
        r = scaledAbout(r, outer.pivot, outer.scale);
    }
    return {area.x + r.x * s, area.y + r.y * s, r.width * s, r.height * s};
}

Vec3 UiSystem::worldPosition(const SceneObject& object) const {
    Rect r = screenRect(object);
    const RectTransform* rect = object.getComponent<RectTransform>();
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    float s = canvasScale();
    Vec2 size = canvasSize();
    Rect area = canvasRect();
    // Pixels go back to canvas units, then the origin moves to the centre and y flips. On a
    // 1280x720 canvas a pivot at (960, 180) gives (320, 180), or (3.2, 1.8) at 100 units per world
    // unit.
    float x = (r.x - area.x + r.width * pivot.x) / s - size.x * 0.5f;
    float y = size.y * 0.5f - (r.y - area.y + r.height * pivot.y) / s;
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    // Without a canvas above, or with a value of 0 or less, the result stays in canvas units.
    float unitsPerWorldUnit =
        canvas && canvas->referencePixelsPerUnit > 0 ? canvas->referencePixelsPerUnit : 1;
    return {x / unitsPerWorldUnit, y / unitsPerWorldUnit, 0};
}

float UiSystem::groupAlpha(const SceneObject& object) const {
    // Groups multiply: 0.5 inside 0.5 draws at 0.25.
    float a = 1;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

bool UiSystem::raycastBlocked(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled())
            if (!g->blocksRaycasts || g->alpha <= 0) return true;
    return false;
}

namespace {
// Visits parents before children and siblings in order, each hit replacing the last, so `top` ends
// as the one drawn last. An inactive object ends its whole branch.
void collectTargets(const UiSystem& ui, SceneObject& o, Vec2 p, SceneObject*& top) {
    if (!o.activeInHierarchy()) return;
    // Nothing under a mask can be hit outside it.
    if (const RectMask* m = o.getComponent<RectMask>(); m && m->enabled() && !ui.restingRect(o).contains(p))
        return;
    bool target = false;
    if (const Graphic* g = o.getComponent<Graphic>(); g && g->enabled() && g->raycastTarget) target = true;
    // A button counts even without a graphic of its own.
    if (const Button* b = o.getComponent<Button>(); b && b->enabled()) target = true;
    // A miss here does not stop the walk, since children may reach outside their parent's
    // rectangle.
    if (target && !ui.raycastBlocked(o) && ui.restingRect(o).contains(p)) top = &o;
    for (Transform* c : o.transform().children()) collectTargets(ui, c->object(), p, top);
}
}  // namespace

SceneObject* UiSystem::hitTest(Vec2 p) const {
    // Canvases in sorting order, later ones on top; within a canvas, hierarchy order.
    std::vector<Canvas*> canvases;
    for (const auto& o : world_.objects())
        if (!o->destroyed() && o->activeInHierarchy())
            if (Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) canvases.push_back(c);
    // The stable sort keeps canvases of equal order as the world lists them, so the later one
    // wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    SceneObject* top = nullptr;
    for (Canvas* c : canvases) {
        SceneObject* hit = nullptr;
        collectTargets(*this, c->object(), p, hit);
        // A canvas with no hit leaves the one found beneath it standing.
        if (hit) top = hit;
    }
    return top;
}

Button* UiSystem::buttonAt(Vec2 p) const {
    // A hit on a label or icon climbs to the button holding it. The nearest enabled button decides
    // alone: if it cannot be pressed the answer is none, and buttons further up are not tried.
    for (SceneObject* o = hitTest(p); o; o = o->parent())
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return b->pressable() ? b : nullptr;
    return nullptr;
}

void UiSystem::dispatchFingers() {
    Input& in = world_.input();
    // Every held button is cleared first and set again below from the holds that remain. If two
    // fingers hold one button and the first lifts, it stays pressed and finger() becomes the
    // second.
    for (const FingerHold& h : holds_)
        if (Button* b = h.button.get()) b->pressed_ = false, b->finger_.reset();
    // A finger that lifted lets its control go; lifted over it, it clicks it, as any press does.
    std::vector<Ref<Button>> clicked;
    std::erase_if(holds_, [&](const FingerHold& h) {
        Button* b = h.button.get();
        std::optional<Touch> t = in.touch(h.finger);
        // The hold lasts while the touch does, even when the finger has slid off the button. A
        // vanished button or touch ends it without a click.
        if (b && t && !t->up) return false;
        if (b && t && buttonAt(t->position) == b) clicked.emplace_back(b);
        return true;
    });
    for (const Touch& t : in.touches()) {
        if (!t.down) continue;
        Button* b = buttonAt(t.position);
        if (!b || !b->followsFinger) continue;
        in.holdByControl(t.id);
        holds_.push_back({t.id, Ref<Button>(b)});
    }
    for (const FingerHold& h : holds_) {
        // Safe to dereference: holds with a gone button were just dropped, and no listener has run
        // since.
        Button& b = *h.button;
        b.pressed_ = true;
        if (!b.finger_) b.finger_ = h.finger;
    }
    // A listener may destroy another button: each is looked up again before it is clicked.
    for (const Ref<Button>& b : clicked)
        if (Button* alive = b.get()) alive->click();
}

void UiSystem::dispatchPointer() {
    // Comes before settlePointer, so fingers taken by controls are already marked when the pointer
    // is settled.
    dispatchFingers();
    Input& in = world_.input();
    in.settlePointer();
    // Press and release are both checked, in this order, so a tap that begins and ends within one
    // tick still clicks.
    if (in.pointerDown()) {
        // A newer finger takes the pointer from one still down: that one's press reaches nothing.
        if (Button* old = pressedButton_.get()) old->pressed_ = false;
        Button* b = buttonAt(in.pointerPosition());
        // A press on nothing is stored too, so a release over a button does not click it.
        pressedButton_ = Ref<Button>(b);
        if (b) b->pressed_ = true;
    }
    if (in.pointerUp()) {
        Button* b = pressedButton_.get();
        // Let go before the click, so listeners find no press under way.
        pressedButton_.reset();
        if (!b) return;
        b->pressed_ = false;
        // A click is a press and a release on the same button.
        if (buttonAt(in.pointerPosition()) == b) b->click();
    }
}

void UiSystem::cancelPress() {
    // With the button forgotten, the later release finds none and returns without a click. Finger
    // holds are left as they are.
    if (Button* b = pressedButton_.get()) b->pressed_ = false;
    pressedButton_.reset();
}

}  // namespace rt
