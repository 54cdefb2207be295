// Draws the program's icon for the desktop's icon theme: the window icon's
// own drawing, rendered at each size asked for and written as
// OUTDIR/<size>x<size>/apps/NAME.png. It runs on the offscreen platform;
// no file is ever left half written.

#include "Pictures.h"
#include "SafeFileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

constexpr int kLargestSize = 1024;

int usage()
{
    std::fputs("usage: verk_icongen OUTDIR NAME SIZE...\n", stderr);
    return 2;
}

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}

// Replaces `path` with `bytes` or leaves whatever was there untouched.
QString writeWhole(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return QStringLiteral("cannot make the folder of %1").arg(path);
    return SafeFileWriter::writeFile(path, bytes);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A build tool: it never needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        return usage();
    const QDir out(args.takeFirst());
    const QString name = args.takeFirst();
    QList<int> sizes;
    for (const QString& arg : args) {
        bool ok = false;
        const int size = arg.toInt(&ok);
        if (!ok || size < 1 || size > kLargestSize) {
            std::fprintf(stderr, "verk_icongen: '%s' is not a size from 1 to %d\n", qPrintable(arg), kLargestSize);
            return 2;
        }
        sizes.append(size);
    }
    for (int size : sizes) {
        const QByteArray png = encodePng(Pictures::windowIcon(size));
        if (png.isEmpty()) {
            std::fprintf(stderr, "verk_icongen: cannot encode the %d-pixel icon\n", size);
            return 1;
        }
        const QString path = out.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(name));
        const QString error = writeWhole(path, png);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "verk_icongen: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
