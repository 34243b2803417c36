// PromoPicture: frees the decoded pixels of a promotion spot's picture while the spot is hidden, and
// decodes them again from the cached file when it shows. Only a texture that the picture alone holds is
// let go (a video's frame or the account's own picture stays with its owner), so memory is freed, never
// a picture lost.
#pragma once

#include <string>

#include "platform/component.h"

namespace game {

class PromoPicture final : public rt::Component {
    RT_CLASS(PromoPicture)
public:
    static void describe(rt::Describer<PromoPicture>& d);

    void onEnable() override;
    void onDisable() override;

    // The file whose pixels were let go; empty while the picture holds them.
    const std::string& released() const { return released_; }

private:
    std::string released_;
};

}  // namespace game
