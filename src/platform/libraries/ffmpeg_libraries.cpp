// FFmpeg's libraries, opened before the first video (platform/libraries/shared_library.h says why).
#ifndef RT_LINKED_LIBRARIES

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdio>

#include "platform/libraries/shared_library.h"

namespace {

// Forwards the FFmpeg calls listed here to four libraries opened at run time, each with its own
// list, function table and namespace. A forwarder asks its namespace's table(), which goes through
// load() to a table built once, and gives the entry's third value when there is none. The four
// load independently, so one may be present while another is missing. av_strerror stands apart
// with its own one-function table, because it must still put a message in the buffer when loading
// fails.
#define RT_AVUTIL_FUNCTIONS(X)                                                                      \
    X(void, av_dict_free, void(), (AVDictionary * *m), (m))                                         \
    X(int, av_dict_set, AVERROR(ENOSYS),                                                            \
      (AVDictionary * *pm, const char* key, const char* value, int flags), (pm, key, value, flags)) \
    X(AVFrame*, av_frame_alloc, nullptr, (void), ())                                                \
    X(void, av_frame_free, void(), (AVFrame * *frame), (frame))                                     \
    X(void, av_log_set_level, void(), (int level), (level))
// The allocators answer null, as they also do when memory runs out, and the decoding calls answer
// a negative AVERROR code, so a missing library looks like an ordinary FFmpeg failure.
#define RT_AVCODEC_FUNCTIONS(X)                                                                        \
    X(AVPacket*, av_packet_alloc, nullptr, (void), ())                                                 \
    X(void, av_packet_free, void(), (AVPacket * *pkt), (pkt))                                          \
    X(void, av_packet_unref, void(), (AVPacket * pkt), (pkt))                                          \
    X(AVCodecContext*, avcodec_alloc_context3, nullptr, (const AVCodec* codec), (codec))               \
    X(void, avcodec_free_context, void(), (AVCodecContext * *avctx), (avctx))                          \
    X(int, avcodec_open2, AVERROR(ENOSYS),                                                             \
      (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options), (avctx, codec, options)) \
    X(int, avcodec_parameters_to_context, AVERROR(ENOSYS),                                             \
      (AVCodecContext * codec, const AVCodecParameters* par), (codec, par))                            \
    X(int, avcodec_receive_frame, AVERROR(ENOSYS), (AVCodecContext * avctx, AVFrame * frame),          \
      (avctx, frame))                                                                                  \
    X(int, avcodec_send_packet, AVERROR(ENOSYS), (AVCodecContext * avctx, const AVPacket* avpkt),      \
      (avctx, avpkt))                                                                                  \
    X(const char*, avcodec_get_name, nullptr, (enum AVCodecID id), (id))
// AVRational() has both num and den at 0, so a rate obtained without the library must be tested
// before it is divided out.
#define RT_AVFORMAT_FUNCTIONS(X)                                                                        \
    X(int, av_find_best_stream, AVERROR(ENOSYS),                                                        \
      (AVFormatContext * ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,           \
       const AVCodec** decoder_ret, int flags),                                                         \
      (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))                                 \
    X(AVRational, av_guess_frame_rate, AVRational(),                                                    \
      (AVFormatContext * ctx, AVStream * stream, AVFrame * frame), (ctx, stream, frame))                \
    X(int, av_read_frame, AVERROR(ENOSYS), (AVFormatContext * s, AVPacket * pkt), (s, pkt))             \
    X(void, avformat_close_input, void(), (AVFormatContext * *s), (s))                                  \
    X(int, avformat_find_stream_info, AVERROR(ENOSYS), (AVFormatContext * ic, AVDictionary * *options), \
      (ic, options))                                                                                    \
    X(int, avformat_open_input, AVERROR(ENOSYS),                                                        \
      (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),       \
      (ps, url, fmt, options))
// A null context and a negative slice height are the failure results of these calls.
#define RT_SWSCALE_FUNCTIONS(X)                                                                           \
    X(void, sws_freeContext, void(), (struct SwsContext * swsContext), (swsContext))                      \
    X(struct SwsContext*, sws_getCachedContext, nullptr,                                                  \
      (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, \
       enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,               \
       const double* param),                                                                              \
      (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))        \
    X(int, sws_scale, -1,                                                                                 \
      (struct SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,      \
       int srcSliceH, uint8_t* const dst[], const int dstStride[]),                                       \
      (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))
// The major version comes from the headers compiled against, because FFmpeg may change its
// structure layouts between major versions and callers read those structures directly. With a
// major of 60, "avcodec" becomes "libavcodec.so.60".
#define RT_AV_NAME(library, major) "lib" library ".so." AV_STRINGIFY(major)

// Each instantiation has its own static, so the four Table types, distinct although they share a
// name, get four separate libraries.
template <class Table, class Bind>
const Table* load(const char* soname, Bind bind) {
    // `soname` and `bind` count only at the first call for a given Table; later calls reuse the
    // object built then.
    static const rt::LoadedLibrary<Table> loaded({soname}, bind);
    return loaded.get();
}

namespace util {
// Kept out of Table so that av_strerror depends on its own symbol alone, not on the rest of the
// avutil list.
struct Strerror {
    decltype(&::av_strerror) av_strerror = nullptr;
};
struct Table {
    // One function pointer for each list entry, so a function added to the list gets its member,
    // binding and forwarder together.
    RT_AVUTIL_FUNCTIONS(RT_LIBRARY_MEMBER)
};
const Table* table() {
    return load<Table>(RT_AV_NAME("avutil", LIBAVUTIL_VERSION_MAJOR),
                       [](Table& table, const rt::SharedLibrary& library, std::string& error) {
                           // Fills the members by name; the expansion relies on the lambda's
                           // parameter names.
                           RT_AVUTIL_FUNCTIONS(RT_LIBRARY_BIND)
                           return true;
                       });
}
}  // namespace util

namespace codec {
struct Table {
    RT_AVCODEC_FUNCTIONS(RT_LIBRARY_MEMBER)
};
const Table* table() {
    return load<Table>(RT_AV_NAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
                       [](Table& table, const rt::SharedLibrary& library, std::string& error) {
                           RT_AVCODEC_FUNCTIONS(RT_LIBRARY_BIND)
                           return true;
                       });
}
}  // namespace codec

namespace format {
struct Table {
    RT_AVFORMAT_FUNCTIONS(RT_LIBRARY_MEMBER)
};
const Table* table() {
    return load<Table>(RT_AV_NAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
                       [](Table& table, const rt::SharedLibrary& library, std::string& error) {
                           RT_AVFORMAT_FUNCTIONS(RT_LIBRARY_BIND)
                           return true;
                       });
}
}  // namespace format

namespace scale {
struct Table {
    RT_SWSCALE_FUNCTIONS(RT_LIBRARY_MEMBER)
};
const Table* table() {
    return load<Table>(RT_AV_NAME("swscale", LIBSWSCALE_VERSION_MAJOR),
                       [](Table& table, const rt::SharedLibrary& library, std::string& error) {
                           RT_SWSCALE_FUNCTIONS(RT_LIBRARY_BIND)
                           return true;
                       });
}
}  // namespace scale

}  // namespace

// The forwarding macro calls a plain table(), but there are four of them, one in each namespace.
// This define points the name at the right one while a list is expanded. It has to come after the
// real table() functions, or it would rewrite their definitions, and each #undef must precede the
// next define. The last #undef also frees the name for the lambda parameter in av_strerror.
#define table util::table
RT_AVUTIL_FUNCTIONS(RT_LIBRARY_FORWARD)
#undef table

#define table codec::table
RT_AVCODEC_FUNCTIONS(RT_LIBRARY_FORWARD)
#undef table

#define table format::table
RT_AVFORMAT_FUNCTIONS(RT_LIBRARY_FORWARD)
#undef table

#define table scale::table
RT_SWSCALE_FUNCTIONS(RT_LIBRARY_FORWARD)
#undef table

// The reason of a failure, also when it is that FFmpeg could not be loaded.
extern "C" int av_strerror(int errnum, char* errbuf, size_t errbuf_size) {
    // A second handle on avutil, separate from the one in util::table(), with its own error text.
    static const rt::LoadedLibrary<util::Strerror> loaded(
        {RT_AV_NAME("avutil", LIBAVUTIL_VERSION_MAJOR)},
        [](util::Strerror& table, const rt::SharedLibrary& library, std::string& error) {
            // Binding needs only the function's name; the other arguments are there to fill the
            // macro's places.
            RT_LIBRARY_BIND(int, av_strerror, -1, (), ())
            return true;
        });
    if (const util::Strerror* t = loaded.get()) return t->av_strerror(errnum, errbuf, errbuf_size);
    // Whatever `errnum` was, the text is the loading error. It is cut to fit: a buffer of 8
    // receives 7 characters and the terminator, and a buffer of size 0 is not touched.
    if (errbuf_size > 0) std::snprintf(errbuf, errbuf_size, "%s", loaded.error().c_str());
    // Negative is also what FFmpeg returns for a code it has no description for; the buffer holds
    // a usable text in both cases.
    return -1;
}

#endif
