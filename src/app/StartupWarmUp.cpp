#include "StartupWarmUp.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

StartupWarmUp::StartupWarmUp() : m_fonts([] { FcInit(); }) {}

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.join();
    if (m_busAndImageFormats.joinable())
        m_busAndImageFormats.join();
}

void StartupWarmUp::applicationMade()
{
    m_busAndImageFormats = std::thread([] {
        QDBusConnection::sessionBus();  // wanted first: by the toolbar's first button
        // Asking whether any plugin reads a format makes Qt load them all.
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        QImageReader(&nothing, "png").canRead();
    });
}
