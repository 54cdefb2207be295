/*
 * Encodes palette-indexed frames as an animated GIF through giflib, whose output goes through a
 * callback into a SafeFileWriter. The stages run in the order the format stores them: screen and
 * palette, loop extension, then a control block and pixels for each frame. A failure at any stage
 * returns a message before the commit, which comes last, after giflib has closed its stream.
 */
#include "GifWriter.h"

#include "GreyPalette.h"

#include "SafeFileWriter.h"

#include <gif_lib.h>

#include <array>
#include <memory>

namespace gifgen {
namespace {

// The file giflib writes into, with the first write failure's text.
struct GifOutput
{
    explicit GifOutput(const QString& path) : file(path) {}
    SafeFileWriter file;
    QString error;
};

// giflib's write callback. UserData is the GifOutput pointer given to EGifOpen, and a return value
// below the requested length tells giflib that the write failed.
int writeToOutput(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<GifOutput*>(gif->UserData);
    // After one failure nothing more is written, so the first message survives the further writes
    // giflib may make while closing.
    if (out->error.isEmpty())
        out->error = out->file.write(QByteArrayView(reinterpret_cast<const char*>(data), length));
    return out->error.isEmpty() ? length : 0;
}

// Closes the encoder on the early returns. Its own error is dropped because the caller is already
// returning one.
struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// A failed write says why in the output's own text; giflib's code only says "write failed".
QString gifError(const GifOutput& out, const char* step, int code)
{
    if (!out.error.isEmpty())
        return out.error;
    const char* text = GifErrorString(code);
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QLatin1String(text ? text : "unknown error"));
}

}  // namespace

QString writeAnimatedGif(const QString& path, const std::vector<AnimationFrame>& frames)
{
    if (frames.empty())
        return QStringLiteral("no frames to write");
    const int width = frames.front().image.width;
    const int height = frames.front().image.height;
    // The pixel count is checked too, since the row copy below trusts it and would otherwise read
    // past the vector.
    for (const AnimationFrame& f : frames) {
        if (f.image.width != width || f.image.height != height
            || f.image.pixels.size() != std::size_t(width) * std::size_t(height))
            return QStringLiteral("frames differ in size");
    }

    // Declared before the encoder so that it is destroyed after it: closing still writes through
    // this object.
    GifOutput out(path);
    if (const QString error = out.file.open(); !error.isEmpty())
        return error;

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, writeToOutput, &error));
    if (!gif)
        return gifError(out, "open", error);

    std::array<GifColorType, kGreyLevels.size()> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {kGreyLevels[i], kGreyLevels[i], kGreyLevels[i]};
    ColorMapObject* palette = GifMakeMapObject(int(colours.size()), colours.data());
    // Must come before the screen descriptor, because giflib writes the version header along with
    // it.
    EGifSetGifVersion(gif.get(), true);
    const bool screenOk = EGifPutScreenDesc(gif.get(), width, height, 8, kTransparentIndex, palette) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(palette);
    if (!screenOk)
        return gifError(out, "screen", gif->Error);

    // Application extension NETSCAPE2.0, sub-block 1: loop count 0, endless.
    const std::array<GifByteType, 3> loop = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK
        || EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") != GIF_OK
        || EGifPutExtensionBlock(gif.get(), int(loop.size()), loop.data()) != GIF_OK
        || EGifPutExtensionTrailer(gif.get()) != GIF_OK)
        return gifError(out, "loop extension", gif->Error);

    for (const AnimationFrame& f : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = f.disposal;
        control.UserInputFlag = false;
        control.DelayTime = f.delayHundredths;
        control.TransparentColor = kTransparentIndex;
        std::array<GifByteType, 4> extension{};
        EGifGCBToExtension(&control, extension.data());
        // A control block applies to the image that follows it, so it is written before each
        // descriptor.
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(extension.size()), extension.data()) != GIF_OK)
            return gifError(out, "graphic control", gif->Error);
        // The null colour map makes the frame use the global palette.
        if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) != GIF_OK)
            return gifError(out, "image", gif->Error);
        // EGifPutLine takes a mutable line and may mask its pixels, so each row is copied out of
        // the const frame.
        std::vector<GifPixelType> row(static_cast<std::size_t>(width));
        for (int y = 0; y < height; ++y) {
            const auto begin = f.image.pixels.begin() + std::ptrdiff_t(y) * width;
            std::copy(begin, begin + width, row.begin());
            if (EGifPutLine(gif.get(), row.data(), width) != GIF_OK)
                return gifError(out, "pixels", gif->Error);
        }
    }

    // Ownership is given up first so that GifCloser cannot close the encoder a second time. The
    // code arrives in a local variable because the closed handle can no longer be read.
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK)
        return gifError(out, "close", error);
    return out.file.commit();
}

}  // namespace gifgen
