/*
 * Turns the active UI components into textured quads, queued back to front in one UiBatch. Within
 * a frame, draw() begins the batch, adds the screen textures, walks each canvas with drawTree(),
 * adds the toast and ends the batch, so init() has to succeed first. Alpha travels down the walk
 * as an argument, while the clip rectangle is state kept in the batch, which drawTree() puts back
 * before it returns. Sizes given in canvas units are turned into pixels here, before layout or
 * drawing.
 */
#include "platform/window/ui_renderer.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/window/font_atlas.h"
#include "platform/window/gpu_textures.h"
#include "platform/window/rich_text.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/text_layout.h"
#include "platform/world.h"

namespace rt {

namespace {

// Scales the colour's own alpha instead of replacing it: 0.5 under a group at 0.5 gives 0.25.
Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The numbers are those UiBatch::quad() takes as `fillMethod`; a method without a case gives 0,
// which draws the quad whole.
int fillCode(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return 1;
        case FillMethod::Vertical:
            return 2;
        case FillMethod::Radial360:
            return 3;
    }
    return 0;
}

// The button whose look an image shows: one on the image's object or its parent that targets it (or,
// without a target, the one on the image's own object).
const Button* buttonShownBy(const Image& image) {
    const SceneObject* self = &image.object();
    // The image's own object comes first, so its button wins when the parent's targets the same
    // image. The parent is null for a root object.
    for (const SceneObject* o : {self, static_cast<const SceneObject*>(self->parent())}) {
        if (!o) continue;
        const Button* b = o->getComponent<Button>();
        if (!b || !b->enabled()) continue;
        if (b->targetGraphic.get() == &image || (o == self && !b->targetGraphic)) return b;
    }
    return nullptr;
}

}  // namespace

// One enabled, non-interactable group anywhere up to the root disables the button; an interactable
// group nearer to it does not lift that. Disabled also wins over pressed.
Color buttonTint(const Button& b) {
    bool groupsAllow = true;
    for (const SceneObject* o = &b.object(); o; o = o->parent())
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
            groupsAllow = false;
    if (!b.interactable || !groupsAllow) return b.disabledColor;
    return b.pressed() ? b.pressedColor : b.normalColor;
}

// Only references are kept, so the world, textures and fonts must outlive the renderer.
UiRenderer::UiRenderer(World& world, GpuTextures& textures, FontAtlas& fonts)
    : world_(world), textures_(textures), fonts_(fonts) {}

bool UiRenderer::init(std::string& error) {
    return batch_.init(error);
}

// Pixels per canvas unit for this object's text: the canvas scale times each local y scale up to
// and including the nearest object with a Canvas. With canvas scale 2, text scale 0.5, panel scale
// 1.5 and 1 on the canvas object, the result is 1.5. The absolute value keeps a flipped object
// from giving a negative text size.
float UiRenderer::textScale(const SceneObject& object) const {
    float s = world_.ui().canvasScale();
    for (const SceneObject* o = &object; o; o = o->parent()) {
        s *= std::abs(o->transform().localScale.y);
        if (o->getComponent<Canvas>()) break;
    }
    return s;
}

void UiRenderer::drawImage(const Image& image, Rect r, float alpha) {
    const GpuTexture& tex = textures_.sprite(image.sprite);
    Color c = image.color;
    if (const Button* b = buttonShownBy(image)) c = times(c, buttonTint(*b));
    // The size checks keep both divisions below away from zero. A 200x100 texture has aspect 2: in
    // a 300x100 rectangle it is narrowed to 200 and moved right by 50; in a 100x100 one its height
    // becomes 50 and y moves by 25.
    if (image.preserveAspect && tex.width > 0 && tex.height > 0 && r.width > 0 && r.height > 0) {
        float aspect = static_cast<float>(tex.width) / static_cast<float>(tex.height);
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    bool filled = image.type == ImageType::Filled;
    batch_.quad(tex.id, r, {}, withAlpha(c, alpha), filled ? fillCode(image.fillMethod) : 0,
                filled ? clamp01(image.fillAmount) : 1);
}

void UiRenderer::drawText(const Text& text, Rect r, float alpha, bool rich) {
    if (text.text.empty()) return;
    TextStyle base{text.color, text.fontSize, text.bold};
    std::vector<TextRun> runs =
        rich ? parseRichText(text.text, base) : std::vector<TextRun>{{text.text, base}};
    float scale = textScale(text.object());
    TextLayout layout =
        text.bestFit
            ? layoutTextToFit(fonts_, runs, text.font, r, scale, text.alignment, text.wrap, text.minFontSize)
            : layoutText(fonts_, runs, text.font, r, scale, text.alignment, text.wrap);
    // Shadow, then rim, then the letters: no letter's rim covers its neighbour.
    auto copies = [&](Vec2 offset, Color color) {
        // The copies take the given colour but keep each glyph's own alpha, so a half-transparent
        // letter gets a half-transparent shadow and rim.
        for (const PlacedGlyph& g : layout.glyphs)
            batch_.quad(g.texture, {g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height},
                        {g.u0, g.v0, g.u1, g.v1}, withAlpha(color, alpha * g.color.a));
    };
    if (text.shadowOffset != Vec2{}) copies(text.shadowOffset * scale, text.shadowColor);
    if (text.outlineWidth > 0) {
        float w = text.outlineWidth * scale;
        // Makes the diagonal copies as long as the straight ones: for a width of 2 they sit at
        // about (1.41, 1.41), which is 2 pixels away.
        constexpr float kDiagonal = 0.7071f;
        for (Vec2 d :
             {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{kDiagonal, kDiagonal},
              Vec2{-kDiagonal, kDiagonal}, Vec2{kDiagonal, -kDiagonal}, Vec2{-kDiagonal, -kDiagonal}})
            copies(d * w, text.outlineColor);
    }
    for (const PlacedGlyph& g : layout.glyphs)
        batch_.quad(g.texture, g.rect, {g.u0, g.v0, g.u1, g.v1}, withAlpha(g.color, alpha));
}

void UiRenderer::drawSlider(const Slider& s, Rect r, float alpha) {
    float dim = s.interactable ? 1.0f : 0.5f;
    GLuint white = textures_.white().id;
    batch_.quad(white, r, {}, withAlpha(s.backgroundColor, alpha));
    float v = s.normalizedValue();
    batch_.quad(white, {r.x, r.y, r.width * v, r.height}, {}, withAlpha(s.fillColor, alpha * dim));
    // For a bar 20 high the knob is 12 wide and 32 high, standing out 6 above and below. It is
    // centred on the end of the fill, so at value 0 half of it lies outside the bar.
    float knob = std::max(r.height * 0.6f, 6.0f);
    float grow = r.height * 0.3f;
    batch_.quad(white, {r.x + r.width * v - knob * 0.5f, r.y - grow, knob, r.height + 2 * grow}, {},
                withAlpha(Color::white(), alpha * dim));
}

void UiRenderer::drawTree(const SceneObject& o, const Canvas& canvas, float alpha) {
    if (!o.activeInHierarchy()) return;
    // A canvas inside another is drawn in its own turn, by its own sorting order.
    if (const Canvas* inner = o.getComponent<Canvas>(); inner && inner != &canvas && inner->enabled()) return;
    if (const CanvasGroup* g = o.getComponent<CanvasGroup>(); g && g->enabled())
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Skips the whole subtree, since a child's alpha can only be multiplied down from here.
    if (alpha <= 0) return;
    const Image* image = o.getComponent<Image>();
    const Text* text = o.getComponent<Text>();
    const Slider* slider = o.getComponent<Slider>();
    if ((image && image->enabled()) || (text && text->enabled()) || (slider && slider->enabled())) {
        Rect r = world_.ui().screenRect(o);
        if (image && image->enabled()) drawImage(*image, r, alpha);
        if (slider && slider->enabled()) drawSlider(*slider, r, alpha);
        if (text && text->enabled())
            drawText(*text, r, alpha, dynamic_cast<const RichText*>(text) != nullptr);
    }
    const RectMask* mask = o.getComponent<RectMask>();
    // Read after this object's own graphics are queued, so a mask cuts its descendants but not
    // itself. Nested masks intersect, and the restore after the children keeps the clip from
    // reaching siblings.
    std::optional<Rect> outerClip = batch_.clip();
    if (mask && mask->enabled()) {
        Rect r = world_.ui().screenRect(o);
        batch_.setClip(outerClip ? intersect(r, *outerClip) : r);
    }
    for (const Transform* child : o.transform().children()) drawTree(child->object(), canvas, alpha);
    batch_.setClip(outerClip);
}

void UiRenderer::drawToast(int width, int height) {
    const auto& notices = world_.device().notices();
    // `noticesSeen_` indexes the device's list, so each notice is queued once however many frames
    // pass.
    for (; noticesSeen_ < notices.size(); ++noticesSeen_) toasts_.push_back(notices[noticesSeen_]);
    double now = world_.clock().realTime();
    // A negative `toastShownAt_` means the front toast has not started. Resetting it on removal
    // gives the next one its full time: three notices queued together start about 0, 2 and 4
    // seconds in. Real time keeps this independent of the game's time scale.
    if (!toasts_.empty() && toastShownAt_ >= 0 && now - toastShownAt_ >= kToastSeconds) {
        toasts_.pop_front();
        toastShownAt_ = -1;
    }
    if (toasts_.empty()) return;
    if (toastShownAt_ < 0) toastShownAt_ = now;
    float scale = world_.ui().canvasScale();
    Rect wide{0, 0, static_cast<float>(width) * 0.8f, static_cast<float>(height)};
    std::vector<TextRun> runs{{toasts_.front(), TextStyle{Color::white(), 26, false}}};
    // Laid out twice: this pass wraps at 80% of the width just to learn the size, and the second
    // places the glyphs inside the box built from it.
    TextLayout measured = layoutText(fonts_, runs, "DejaVuSans", wide, scale, TextAlign::TopLeft, true);
    float padX = 28 * scale, padY = 14 * scale;
    float w = measured.width + 2 * padX, h = measured.height + 2 * padY;
    Rect box{(static_cast<float>(width) - w) * 0.5f, static_cast<float>(height) - h - 70 * scale, w, h};
    batch_.quad(textures_.white().id, box, {}, Color::rgb(30, 30, 30, 215));
    // The extra pixel of width is slack, so that a line that just fitted when measured does not
    // wrap now.
    Rect inner{box.x + padX, box.y + padY, measured.width + 1, measured.height};
    TextLayout placed = layoutText(fonts_, runs, "DejaVuSans", inner, scale, TextAlign::Center, true);
    for (const PlacedGlyph& g : placed.glyphs)
        batch_.quad(g.texture, g.rect, {g.u0, g.v0, g.u1, g.v1}, g.color);
}

void UiRenderer::draw(const FrameScene& scene, int width, int height, RenderStats& stats) {
    batch_.begin(width, height);
    for (const ScreenTexture* st : scene.screenTextures) {
        const GpuTexture& tex = textures_.sprite(st->texture);
        Vec3 p = st->transform().position();
        // The position is a fraction of the window and the inset is in pixels: x 0.5 in a window
        // 800 wide with inset x -64 starts at 336.
        Rect r = st->pixelInset;
        r.x += p.x * static_cast<float>(width);
        r.y += p.y * static_cast<float>(height);
        batch_.quad(tex.id, r, {}, st->color);
    }
    // Each walk starts at alpha 1, so groups above the canvas object do not fade it.
    for (const Canvas* canvas : scene.canvases) drawTree(canvas->object(), *canvas, 1);
    drawToast(width, height);
    // Added to the total, so draw calls already counted in `stats` are kept.
    stats.drawCalls += batch_.end();
}

}  // namespace rt
