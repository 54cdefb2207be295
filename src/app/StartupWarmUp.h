#pragma once

#include <thread>

// Parts of the toolkit that the first frame waits for the first time they
// are used, set up on threads of their own while the window is being built:
// fontconfig's configuration and font caches, read before the application
// object is made, while the display connection comes up; then the session
// bus, which the first widget text set makes Qt's accessibility bridge
// connect to (or look for in vain); and the image format plugins, which Qt
// loads, every one of them, before it reads the first image file (the
// style's own pictures included). Each guards its set-up itself, so anything
// that needs one meanwhile merely waits or repeats the work, never goes
// wrong. The threads are joined when the object goes.
class StartupWarmUp final
{
public:
    StartupWarmUp();  // before the application object
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Once the application object exists.
    void applicationMade();

private:
    std::thread m_fonts;
    std::thread m_busAndImageFormats;
};
