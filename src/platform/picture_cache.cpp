/*
 * Returns the decoded picture for a path from memory while the file's size and modification time
 * still match those stored with it, and otherwise decodes it again.
 */
#include "platform/picture_cache.h"

#include <filesystem>
#include <system_error>

#include "platform/image_decoder.h"

namespace rt {

std::shared_ptr<const Texture> PictureCache::get(const std::string& path) {
    std::error_code sizeError, timeError;
    uintmax_t size = std::filesystem::file_size(path, sizeError);
    auto time = std::filesystem::last_write_time(path, timeError);
    if (sizeError || timeError) {
        // Without both stamps a kept picture can't be checked against the file, so it is dropped.
        kept_.erase(path);
        return loadImageFile(path, log_);
    }
    int64_t ticks = time.time_since_epoch().count();
    if (auto it = kept_.find(path); it != kept_.end() && it->second.size == size && it->second.time == ticks)
        return it->second.picture;
    // The stamps were read before decoding, so a file rewritten meanwhile mismatches on the next
    // call and is decoded again.
    std::shared_ptr<const Texture> picture = loadImageFile(path, log_);
    if (picture)
        kept_[path] = {size, ticks, picture};
    else
        kept_.erase(path);
    return picture;
}

}  // namespace rt
