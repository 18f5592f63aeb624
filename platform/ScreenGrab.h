#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

/// Copies the whole X screen into memory (shared memory when the server offers it),
/// optionally with the mouse pointer drawn in. Used from one thread at a time.
class ScreenGrab
{
public:
    ScreenGrab();
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab &) = delete;
    ScreenGrab &operator=(const ScreenGrab &) = delete;

    // Opens the display (empty: $DISPLAY) and prepares an image of the whole screen.
    bool open(const QString &displayName);
    void close();
    bool isOpen() const;

    int width() const;
    int height() const;
    // Grabs the screen into 32-bit pixels, blue in the lowest byte; false on an X error.
    bool grab(bool drawCursor);
    uint8_t *pixels(); // writable, for filters applied in place
    int bytesPerLine() const;

private:
    struct Connection;
    std::unique_ptr<Connection> m_x;
};

} // namespace platform
