/*
 * Builds a small 3D stage with three clickable signs and lays a transparent canvas with their
 * captions over it. The signs' faces are painted in code, one picture for each state, and given to
 * a button script; the screen's script receives the sign objects. The captions are not attached to
 * the signs: their places are computed by projecting stage points through the camera's constants.
 * Camera, signs and captions therefore have to be changed through the same constants, or the words
 * drift away from their signs.
 */
#include "content/mode_selection_scene.h"

#include <cmath>

#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "content/painting.h"
#include "menus/btn_script.h"
#include "menus/mode_selection_script.h"
#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "settings/multi_res_element.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec2;
using rt::Vec3;
namespace pal = palette;

// The camera looks straight ahead and keeps a 16:9 screen's width on narrower ones, as the canvas
// does, so a point's place on the canvas, which at 16:9 matches the screen's height, is the same at
// every aspect: the captions stay under their signs.
constexpr Vec3 kCameraAt{0, 1.7f, -9};
// In degrees, from top to bottom. It is used both by the lens and by the projection for the
// captions.
constexpr float kFieldOfView = 50;
// Width and height of the two large signs in stage units. With centres at -2.1 and 2.1 they leave
// a gap of 0.8 between them. Their ratio also sets the height of the painted picture.
constexpr float kSignWidth = 3.4f;
constexpr float kSignHeight = 2.34f;
constexpr Vec3 kCareerAt{-2.1f, 1.8f, 0};
constexpr Vec3 kFreeModeAt{2.1f, 1.8f, 0};
constexpr Vec3 kBackAt{-4.9f, 0.6f, 0};
// The small sign is square, so its picture is too.
constexpr float kBackSize = 0.95f;
constexpr int kSignPixels = 512;

enum class Sign { Career, FreeMode, Back };

// Where a point of the stage shows on the canvas, from its centre.
Vec2 onCanvas(Vec3 p) {
    // Assumes a camera that looks along +z without rotation, and a point in front of it; a point
    // at the camera's own depth would divide by zero.
    float depth = p.z - kCameraAt.z;
    // Canvas units for one stage unit at this depth. Signs at z = 0 are 9 away, where half the
    // screen's height spans 9 * tan(25°), about 4.2 stage units, so a sign at x = 2.1 lies about
    // half of half the canvas height right of the centre.
    float perUnit = rt::kCanvasHeight / 2 / std::tan(kFieldOfView * rt::kDegToRad / 2) / depth;
    // The vertical axis is flipped: y grows upwards on the stage and downwards on the canvas.
    return {(p.x - kCameraAt.x) * perUnit, -(p.y - kCameraAt.y) * perUnit};
}

// Scales the three colour channels and keeps the alpha, so a darker shade doesn't turn
// transparent.
Color darker(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// The face of a sign: a card with a rim and its picture. Pressed, it sinks: darker and a little
// smaller, its rim lit.
rt::Sprite signSprite(Sign sign, bool pressed) {
    // For the large signs the height is 512 * 2.34 / 3.4 = 352 pixels, cut to a whole number.
    // Matching the sign's proportions keeps the picture from being stretched.
    const bool square = sign == Sign::Back;
    const int w = kSignPixels,
              h = square ? kSignPixels : static_cast<int>(kSignPixels * kSignHeight / kSignWidth);
    const Color face = sign == Sign::Career     ? pal::kBuy
                       : sign == Sign::FreeMode ? pal::kLink
                                                : pal::kRowLight;
    const float dim = pressed ? 0.72f : 1.0f;
    // The card shrinks inside a picture of unchanged size, so the sprite and its collider keep
    // their dimensions when the pressed face is shown.
    const float inset = pressed ? 14.0f : 0.0f;
    Painting p(w, h);
    rt::Rect card{inset, inset, w - 2 * inset, h - 2 * inset};
    p.roundedRect(card, 48, pressed ? pal::kGold : darker(face, 0.55f));
    // The face covers all but the outer 14 pixels of the card painted before it, and what remains
    // visible is the rim.
    p.roundedRect({card.x + 14, card.y + 14, card.width - 28, card.height - 28}, 36, darker(face, dim));
    const Color ink = darker(Color::white(), pressed ? 0.85f : 1.0f);
    const Vec2 c{w / 2.0f, h / 2.0f};
    // Gives 1 for the large signs and 512 / 352, about 1.45, for the square one.
    const float s = (square ? w : h) / 352.0f;  // the pictures are drawn for a card 352 pixels tall
    switch (sign) {
        case Sign::Career:
            p.polygon(star({c.x, c.y - 18 * s}, 100 * s), ink);
            for (int i = 0; i < 3; ++i) {
                // Three steps under the star, rising to the right. They are 22, 44 and 66 tall
                // with tops at 110, 88 and 66 below the centre, so all end at 132 and share one
                // base.
                float x = c.x + (i - 1) * 70 * s;
                p.roundedRect({x - 26 * s, c.y + (110 - 22 * i) * s, 52 * s, (22 + 22 * i) * s}, 6 * s, ink);
            }
            break;
        case Sign::FreeMode:
            p.ring(c, 88 * s, 118 * s, ink);
            p.disc(c, 30 * s, ink);
            // The spokes run into the ring, whose band lies between 88 and 118. Their round ends
            // add 13 but still stop short of its outer edge.
            p.bar({c.x - 96 * s, c.y - 10 * s}, {c.x + 96 * s, c.y - 10 * s}, 26 * s, ink);
            p.bar(c, {c.x, c.y + 100 * s}, 26 * s, ink);
            break;
        case Sign::Back:
            // An arrow pointing left: the tip first, then around the head and the shaft.
            p.polygon({{c.x - 120 * s, c.y},
                       {c.x - 10 * s, c.y - 100 * s},
                       {c.x - 10 * s, c.y - 40 * s},
                       {c.x + 110 * s, c.y - 40 * s},
                       {c.x + 110 * s, c.y + 40 * s},
                       {c.x - 10 * s, c.y + 40 * s},
                       {c.x - 10 * s, c.y + 100 * s}},
                      ink);
            break;
    }
    std::string name = sign == Sign::Career ? "career" : sign == Sign::FreeMode ? "freeMode" : "back";
    return {name + (pressed ? "Pressed" : ""), p.texture(name)};
}

// A sign on a post, with a collider the pointer's ray meets and the look of a button.
SceneObject& signpost(rt::SceneBuilder& b, SceneObject& stage, const std::string& name, Sign sign, Vec3 at,
                      Vec2 size) {
    SceneObject& post = b.object(name + "Post", &stage);
    // The post reaches from the ground to the sign's lower edge. For a large sign that is 1.8 -
    // 1.17 = 0.63, so its centre is at 0.315. The sign's lower edge must stay above the ground.
    // The offset in z puts the post behind the sign as seen from the camera.
    post.transform().localPosition = {at.x, (at.y - size.y / 2) / 2, at.z + 0.12f};
    post.addComponent<rt::MeshFilter>().mesh = rt::meshes::box({0.16f, at.y - size.y / 2, 0.16f});
    post.addComponent<rt::MeshRenderer>().material.color = rt::Color::rgb(60, 64, 78);

    SceneObject& o = b.object(name, &stage);
    o.transform().localPosition = at;
    auto& sprite = o.addComponent<rt::SpriteRenderer>();
    sprite.size = size;
    auto& look = o.addComponent<game::BtnScript>();
    look.normalBtnSprite = signSprite(sign, false);
    look.pressBtnSprite = signSprite(sign, true);
    // The normal face is set here as well, so the sign has a picture before the script reacts to
    // any press.
    sprite.sprite = look.normalBtnSprite;
    // Covers exactly the sign's face; the post has no collider and can't be pressed.
    o.addComponent<rt::BoxCollider>().size = {size.x, size.y, 0.1f};
    return o;
}

// Low blocks of the city in the evening light behind the signs.
void skyline(rt::SceneBuilder& b, SceneObject& stage) {
    SceneObject& ground = b.object("Ground", &stage);
    ground.addComponent<rt::MeshFilter>().mesh = rt::meshes::plane(200, 200);
    ground.addComponent<rt::MeshRenderer>().material.color = rt::Color::rgb(52, 48, 58);
    constexpr struct {
        float x, z, width, height;
    } kBlocks[] = {{-26, 30, 8, 14}, {-17, 38, 7, 22}, {-9, 34, 9, 11},   {0, 44, 10, 26}, {9, 33, 8, 16},
                   {17, 40, 9, 20},  {26, 31, 7, 12},  {-34, 44, 10, 18}, {34, 45, 10, 24}};
    int n = 0;
    for (const auto& k : kBlocks) {
        SceneObject& block = b.object("Block" + std::to_string(n++), &stage);
        // Raised by half its height so that the block rests on the ground.
        block.transform().localPosition = {k.x, k.height / 2, k.z};
        block.addComponent<rt::MeshFilter>().mesh = rt::meshes::box({k.width, k.height, k.width});
        auto& r = block.addComponent<rt::MeshRenderer>();
        r.material.color = rt::Color::rgb(86, 80, 104);
        // The blocks don't move after the build, which is what this flag promises; don't animate
        // them while it is set.
        r.isStatic = true;
    }
}

// The emblem in the corner, a screen texture sized for the screen when the scene starts.
void emblem(rt::SceneBuilder& b) {
    // Painted larger than the 40 pixels asked for below, so it has detail to spare when scaled up.
    // The outer disc's radius of 62 leaves two pixels of margin for its soft edge.
    constexpr int kPixels = 128;
    Painting p(kPixels, kPixels);
    const Vec2 c{kPixels / 2.0f, kPixels / 2.0f};
    p.disc(c, 62, pal::kGold);
    p.disc(c, 54, Color::white());
    p.roundedRect({c.x - 14, c.y - 38, 28, 76}, 4, pal::kStop);
    p.roundedRect({c.x - 38, c.y - 14, 76, 28}, 4, pal::kStop);
    SceneObject& o = b.object("Emblem");
    // Its inset starts at the screen point the transform gives, as fractions of the screen.
    o.transform().localPosition = {0.015f, 0.025f, 0};
    auto& texture = o.addComponent<rt::ScreenTexture>();
    texture.texture = {"emblem", p.texture("emblem")};
    auto& sizing = o.addComponent<game::MultiResElement>();
    sizing.pixelWidth = 40;
    sizing.pixelHeight = 40;
}

void caption(rt::SceneBuilder& b, SceneObject& canvas, const std::string& name, Vec3 sign,
             const std::string& title, const std::string& line) {
    Vec2 at = onCanvas({sign.x, sign.y - kSignHeight / 2, sign.z});
    label(uiObject(b, name, canvas, anchor::kCentre, {at.x, at.y + 34}, {360, 44}), title, 34, Color::white(),
          true);
    label(uiObject(b, name + "Line", canvas, anchor::kCentre, {at.x, at.y + 72}, {380, 34}), line, 22,
          pal::kMist);
}

}  // namespace

// The stage comes first and the canvas after it. The texts are loaded at the start because the
// title and captions need them.
void buildModeSelectionScene(rt::SceneBuilder& b) {
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());
    menuMusic(b);

    SceneObject& camera = b.object("Main Camera");
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<rt::Camera>();
    lens.fieldOfView = kFieldOfView;
    // The projection for the captions relies on this ratio, on the field of view and on the
    // unrotated camera.
    lens.keepWidthOfAspect = 16.0f / 9.0f;
    lens.backgroundColor = rt::Color::rgb(238, 150, 96);
    camera.transform().localPosition = kCameraAt;

    SceneObject& sun = b.object("Light");
    auto& light = sun.addComponent<rt::DirectionalLight>();
    light.color = rt::Color::rgb(255, 206, 150);
    // The same colour as the camera's background, so distant blocks fade into the sky instead of
    // standing out against it; change both together.
    light.fogColor = rt::Color::rgb(238, 150, 96);
    light.fogDensity = 0.012f;
    sun.transform().localRotation = rt::Quat::euler(24, -35, 0);

    SceneObject& stage = b.object("Stage");
    skyline(b, stage);
    auto& screen = b.object("ModeSelection").addComponent<game::ModeSelectionScript>();
    // The script gets the sign itself and not its post, because the sign carries the collider.
    screen.carrerButton = signpost(b, stage, "Career", Sign::Career, kCareerAt, {kSignWidth, kSignHeight});
    screen.freemodeButton =
        signpost(b, stage, "FreeMode", Sign::FreeMode, kFreeModeAt, {kSignWidth, kSignHeight});
    screen.backButton = signpost(b, stage, "Back", Sign::Back, kBackAt, {kBackSize, kBackSize});

    // No backdrop, or it would cover the stage.
    SceneObject& canvas = menuCanvas(b, false);
    screenTitle(b, canvas, data.text("modeTitle"));
    caption(b, canvas, "CareerCaption", kCareerAt, data.text("career"), data.text("careerText"));
    caption(b, canvas, "FreeModeCaption", kFreeModeAt, data.text("freeMode"), data.text("freeModeText"));
    // The small sign has its own height, so its caption is placed here: its lower edge is at 0.6 -
    // 0.475 = 0.125.
    Vec2 back = onCanvas({kBackAt.x, kBackAt.y - kBackSize / 2, 0});
    label(uiObject(b, "BackCaption", canvas, anchor::kCentre, {back.x, back.y + 24}, {200, 34}),
          data.text("back"), 24, Color::white(), true);
    label(uiObject(b, "Hint", canvas, anchor::kBottom, {0, -40}, {600, 40}), data.text("modeHint"), 26,
          pal::kMist);
    emblem(b);
}

}  // namespace content
