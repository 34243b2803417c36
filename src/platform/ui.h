// The UI model: rectangles on a 1280x720 reference canvas, y downwards, scaled to fit the screen's safe
// area whole: a wider screen makes the canvas wider, a taller one taller, so nothing laid out on the
// reference is ever cut, from 4:3 tablets to 21:9 phones; anchors spread what is laid out against the
// edges. Widgets draw in hierarchy order; the pointer hits the topmost raycast target, and a click
// reaches the button on it or on its parents.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/method_binding.h"
#include "platform/ref.h"
#include "platform/value.h"

namespace rt {

class World;
class SceneObject;
class Tweens;

constexpr float kCanvasWidth = 1280;
constexpr float kCanvasHeight = 720;

// Pixels of an image: decoded from a file or made by the game. `version` changes when pixels do.
struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string source;
    uint64_t version = 1;
};

// A sprite names an asset ("ui/button", drawn from assets/sprites) or holds a texture of its own.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // Where the sprite's origin sits on it (0.5, 0.5: the centre), and its size in the 3D world.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.name == b.name && a.texture == b.texture;
    }
};

template <>
struct ValueTraits<Sprite> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const Sprite& s) { return s.name; }
    static bool set(Sprite& s, const Value& v) {
        return v.kind() == ValueKind::String ? (s.name = v.asString(), true) : false;
    }
};

// A texture field reads as the name of where its pixels came from ("" for none).
template <>
struct ValueTraits<std::shared_ptr<const Texture>> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const std::shared_ptr<const Texture>& t) { return t ? t->source : std::string(); }
    static bool set(std::shared_ptr<const Texture>&, const Value&) { return false; }
};

// Placement of a UI object inside its parent's rectangle (the canvas for a root).
class RectTransform final : public Component {
    RT_CLASS(RectTransform)
public:
    static void describe(Describer<RectTransform>& d);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Laid out against the whole screen, the safe area's margins too, instead of its parent: backdrops
    // and dimming layers. What it holds is laid out against it, so keep that in its middle.
    bool ignoresSafeArea = false;

    // Stretches over the whole parent rectangle.
    void stretch();
    // Centred at `pos` from the anchor, with a size.
    void place(Vec2 anchor, Vec2 pos, Vec2 size);
};

class Canvas final : public Component {
    RT_CLASS(Canvas)
public:
    static void describe(Describer<Canvas>& d);
    int sortingOrder = 0;
    // Canvas units to one world unit, for the world positions of the canvas's objects.
    float referencePixelsPerUnit = 100;
};

// Clips what is drawn under this object to its rectangle; presses outside it reach nothing below.
class RectMask final : public Component {
    RT_CLASS(RectMask)
public:
    static void describe(Describer<RectMask>& d);
};

class CanvasGroup final : public Component {
    RT_CLASS(CanvasGroup)
public:
    static void describe(Describer<CanvasGroup>& d);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Base of everything that draws on the canvas.
class Graphic : public Component {
public:
    static constexpr std::string_view kClassName = "Graphic";
    static void describe(Describer<Graphic>& d);
    const ClassInfo& classInfo() const override;
    Color color = Color::white();
    bool raycastTarget = true;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
    RT_CLASS(Text)
public:
    static void describe(Describer<Text>& d);
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 32;
    bool bold = false;
    bool wrap = true;
    // A text longer than its rectangle holds is drawn smaller, down to `minFontSize`, until it fits:
    // for texts the game did not write (a downloaded title).
    bool bestFit = false;
    float minFontSize = 10;
    TextAlign alignment = TextAlign::Center;
    std::string font = "DejaVuSans";
    // A rim round every letter (canvas units; 0: none) and a shadow under it, so that the text reads
    // on any background.
    float outlineWidth = 0;
    Color outlineColor = Color::rgb(0, 0, 0, 220);
    Vec2 shadowOffset;  // canvas units, y downwards; 0, 0: none
    Color shadowColor = Color::rgb(0, 0, 0, 140);
};

// A label whose text may carry <color=#rrggbb>, <size=N> and <b> tags.
class RichText final : public Text {
    RT_CLASS(RichText)
public:
    static void describe(Describer<RichText>& d);
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
    RT_CLASS(Image)
public:
    static void describe(Describer<Image>& d);
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
};

class Slider final : public Component {
    RT_CLASS(Slider)
public:
    static void describe(Describer<Slider>& d);
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Color fillColor = Color::rgb(80, 200, 120);
    Color backgroundColor = Color::rgb(40, 40, 48);
    float normalizedValue() const;
};

// A click listener: a described method of a component, found as the listener is added (with an argument,
// for handlers that take one), or code of the runtime's own.
struct ClickListener {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Value argument;
    std::function<void()> callback;
    bool owned = false;  // a callback whose owner is `target`
};

class Button final : public Component {
    RT_CLASS(Button)
public:
    static void describe(Describer<Button>& d);
    bool interactable = true;
    // An on-screen driving control: held by the finger that went down on it for as long as that finger
    // stays down, wherever it moves and whatever other fingers do; that finger is not the pointer.
    bool followsFinger = false;
    Ref<Image> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(200, 200, 200, 128);
    std::vector<ClickListener> onClick;

    // The method must be one the target's class describes and able to take the argument; anything else is
    // a programmer's error here, as the scene is built, not at the first click.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void addListener(T& target, M method, Value argument = {}) {
        const MethodInfo& m = bindMethod(target, method, argument, "a click listener");
        onClick.push_back({Ref<Component>(target), &m, std::move(argument), {}});
    }
    void addListener(Component& target, std::string_view method, Value argument = {});
    void addListener(std::function<void()> callback);
    // A callback that `owner` added and may take back: it goes with `removeListeners(owner)`, and is
    // not called once the owner is gone.
    void addListener(const Component& owner, std::function<void()> callback);
    void removeListeners(const Component& owner);
    // Calls every listener, as a press does. Whether the player could press it is `pressable()`.
    void click();
    // Active, visible (every canvas group above it has alpha above 0 and lets it be pressed),
    // interactable and enabled.
    bool pressable() const;
    bool pressed() const { return pressed_; }
    // The finger holding a finger-following button down (the first, when several do), or none.
    std::optional<int> finger() const { return finger_; }

private:
    friend class UiSystem;
    bool pressed_ = false;
    std::optional<int> finger_;
};

// A sprite drawn in the 3D world, facing its transform's forward axis.
class SpriteRenderer final : public Component {
    RT_CLASS(SpriteRenderer)
public:
    static void describe(Describer<SpriteRenderer>& d);
    Sprite sprite;
    Color color = Color::white();
    Vec2 size{1, 1};
};

// A texture drawn over the 3D view in its pixel inset (screen pixels, y downwards), moved by its
// transform's x and y as fractions of the screen's width and height.
class ScreenTexture final : public Component {
    RT_CLASS(ScreenTexture)
public:
    static void describe(Describer<ScreenTexture>& d);
    Sprite texture;
    Color color = Color::white();
    Rect pixelInset;
};

class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}

    // Screen pixels per canvas unit: the reference canvas fits the safe area whole. The canvas is at least
    // kCanvasWidth x kCanvasHeight units, as wide and as tall as the safe area's shape makes it.
    float canvasScale() const;
    Vec2 canvasSize() const;
    // Where the canvas lies on the screen, in pixels: the screen less its safe-area margins.
    Rect canvasRect() const;
    // The object's rectangle in screen pixels, with the scales of it and its parents applied.
    Rect screenRect(const SceneObject& object) const;
    // The same at rest: as if no punch were swelling it or its parents. Presses are tested against it.
    Rect restingRect(const SceneObject& object) const;
    // Where the object's pivot stands in world units: canvas units from the canvas's centre (x to the
    // right, y up) over its canvas's referencePixelsPerUnit. z is 0.
    Vec3 worldPosition(const SceneObject& object) const;
    // Alpha from the canvas groups above (and on) the object.
    float groupAlpha(const SceneObject& object) const;
    bool raycastBlocked(const SceneObject& object) const;
    // The topmost active raycast target under a screen point, laid out at rest, or none.
    SceneObject* hitTest(Vec2 screenPoint) const;
    // The button that a press at this point reaches, or none.
    Button* buttonAt(Vec2 screenPoint) const;

    // World::tick, step 1: fingers that went down on driving controls are held by them and those that
    // lifted let go; then the pointer settles, and its presses and releases reach buttons.
    void dispatchPointer();
    // The pointer's press under way reaches no button when it ends (a scroll view has taken it for a
    // drag).
    void cancelPress();

private:
    Rect rectOf(const SceneObject& object, const Tweens* resting) const;
    struct FingerHold {
        int finger;
        Ref<Button> button;
    };
    void dispatchFingers();

    World& world_;
    Ref<Button> pressedButton_;
    std::vector<FingerHold> holds_;
};

}  // namespace rt
