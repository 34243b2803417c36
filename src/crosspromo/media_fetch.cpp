/*
 * Downloads one media file into the cache folder under a size budget. fetchMedia works out the
 * room left, streams the response into a partial file, has `unusable` inspect it on disk, and
 * commits it only if no step left an error. Each way out yields one text, empty on success.
 */
#include "crosspromo/media_fetch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/data_files.h"
#include "platform/image_decoder.h"
#include "platform/video_decoder.h"
#include "platform/world.h"

namespace game::promo {

namespace {

// The first bytes of a file, enough for a video's signature.
std::string fileStart(const std::string& path) {
    std::string bytes(16, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read: a file that cannot be opened gives an empty string, a short one
    // only its own bytes.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// Why the streamed file is not one the game can show; empty when it is.
std::string unusable(const rt::PartialFile& file, MediaKind kind, const PromoSettings& settings) {
    std::string why;
    // A video is judged by its opening bytes alone; a picture is read whole, up to its size cap.
    if (kind == MediaKind::Video) return rt::looksLikeVideoFile(fileStart(file.path()), why) ? "" : why;
    rt::ImageLimits limits;
    limits.maxFileBytes = settings.maxImageBytes;
    std::optional<std::string> bytes = rt::readCappedFile(file.path(), limits.maxFileBytes, why);
    if (bytes) rt::checkImage(*bytes, limits, why);
    return why;
}

}  // namespace

// The strings are taken by value because the routine outlives the call while the download runs;
// `world` and `settings` are references and must stay alive until it ends.
rt::Routine fetchMedia(rt::World& world, std::string url, std::string fileName, MediaKind kind,
                       const PromoSettings& settings, double deadlineSeconds) {
    if (url.empty()) {
        co_yield std::string("no address to fetch " + fileName + " from");
        co_return;
    }
    rt::DataFiles& files = world.files();
    // The file this one replaces makes room for it.
    std::error_code ec;
    const std::uintmax_t old =
        files.exists(fileName) ? std::filesystem::file_size(files.path(fileName), ec) : 0;
    const size_t total = files.totalBytes();
    // With 127 MiB in the folder and a 5 MiB file to replace, 122 count as used. A size that
    // cannot be read counts as 0, and the min keeps the unsigned subtraction from wrapping.
    const size_t used = total - std::min(total, ec ? size_t(0) : size_t(old));
    if (used >= settings.maxCacheBytes) {
        co_yield std::string("the cache folder holds " + std::to_string(used) + " bytes, at its limit of " +
                             std::to_string(settings.maxCacheBytes) + ": no new media is fetched");
        co_return;
    }
    std::string error;
    std::shared_ptr<rt::PartialFile> file = files.startWrite(fileName, error);
    if (!file) {
        co_yield fileName + " is not cached: " + error;
        co_return;
    }
    rt::WebRequestOptions options;
    const size_t kindMax = kind == MediaKind::Video ? settings.maxVideoBytes : settings.maxImageBytes;
    // Cannot wrap, since `used` is below the cap here. With 122 of 128 MiB used, a picture gets 6
    // MiB instead of its own 8.
    options.maxBytes = std::min(kindMax, settings.maxCacheBytes - used);
    options.deadlineSeconds = deadlineSeconds;
    options.into = file;
    rt::WebRequestHandle r = co_await world.web().get(url, options);
    error = r->error();
    // Depends on the wording of the web request's error text; if that changes, the hint about
    // cache room is lost.
    if (options.maxBytes < kindMax && error.find("larger than the limit") != std::string::npos)
        error += ", the room left in the cache folder";
    if (error.empty()) {
        if (std::string why = unusable(*file, kind, settings); !why.empty()) error = url + " is " + why;
    }
    if (error.empty() && !file->commit(error)) error = fileName + " is not cached: " + error;
    co_yield error;
}

}  // namespace game::promo
