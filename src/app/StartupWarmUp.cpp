#include "StartupWarmUp.h"

#include <QBuffer>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

StartupWarmUp::StartupWarmUp() : m_fonts([] { FcInit(); }) {}

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.join();
    if (m_imageFormats.joinable())
        m_imageFormats.join();
}

void StartupWarmUp::applicationMade()
{
    m_imageFormats = std::thread([] {
        // Asking whether any plugin reads a format makes Qt load them all.
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, "png").canRead();
    });
}
