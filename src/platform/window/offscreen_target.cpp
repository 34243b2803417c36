/*
 * Draws go into a framebuffer made of a mipmapped colour texture and a depth renderbuffer. A user
 * calls begin, draws, then calls makeMipmaps before sampling the texture, since drawing fills
 * level 0 only. The three GL names are made together on first use and kept through size changes,
 * which only replace their storage.
 */
#include "platform/window/offscreen_target.h"

namespace rt {

OffscreenTarget::~OffscreenTarget() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::begin(int width, int height) {
    // An unchanged size skips straight to the binding, and the earlier contents stay until the
    // caller clears them.
    if (!framebuffer_ || width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenTextures(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Allocates the smaller levels at once: the mipmap filter makes a texture without them
        // incomplete, and it would sample as black.
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

// The framebuffer must not be drawn into while its texture is sampled, so callers bind another one
// first or next.
void OffscreenTarget::makeMipmaps() {
    glBindTexture(GL_TEXTURE_2D, color_);
    glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace rt
