// Draws the UI model over the 3D view: screen textures, then canvases in sorting order (each in
// hierarchy order, parents under children), then the short on-screen notice as a toast.
#pragma once

#include <deque>
#include <string>

#include "platform/ui.h"
#include "platform/window/frame_scene.h"
#include "platform/window/ui_batch.h"

namespace rt {

class World;
class GpuTextures;
class FontAtlas;
struct RenderStats;

class UiRenderer {
public:
    static constexpr double kToastSeconds = 2.0;

    UiRenderer(World& world, GpuTextures& textures, FontAtlas& fonts);
    bool init(std::string& error);
    void draw(const FrameScene& scene, int width, int height, RenderStats& stats);

private:
    void drawTree(const SceneObject& object, const Canvas& canvas, float alpha);
    void drawImage(const Image& image, Rect rect, float alpha);
    void drawText(const Text& text, Rect rect, float alpha, bool rich);
    void drawSlider(const Slider& slider, Rect rect, float alpha);
    void drawToast(int width, int height);
    float textScale(const SceneObject& object) const;

    World& world_;
    GpuTextures& textures_;
    FontAtlas& fonts_;
    UiBatch batch_;
    size_t noticesSeen_ = 0;
    std::deque<std::string> toasts_;
    double toastShownAt_ = -1;
};

// How a button tints its target graphic: disabled, pressed or normal.
Color buttonTint(const Button& button);

}  // namespace rt
