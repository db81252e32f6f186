// What the platform a widget test runs on cannot give, so that a test needing it skips
// itself with the reason instead of failing, or of being left out by a list kept elsewhere.
#pragma once

#include <QGuiApplication>
#include <QLatin1String>

#include <gtest/gtest.h>

inline bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Why keyboard focus and typing cannot be tested here, or nullptr when they can. The
// Wayland runs use a headless Weston, which has no seat: no window ever becomes active
// and no keyboard exists, and Qt's Wayland text input crashes on a key sent to a text
// field without one.
inline const char* noSeatHere()
{
    return onWayland() ? "the headless Wayland compositor has no seat: no active window, no keyboard focus, no typing"
                       : nullptr;
}

// Why a window's own place on the screen cannot be tested here, or nullptr when it can:
// on Wayland the compositor places every window, and a client can neither choose nor
// learn where.
inline const char* compositorPlacesWindows()
{
    return onWayland() ? "on Wayland the compositor places the windows" : nullptr;
}

// Skips the calling test when reason is not nullptr. GTEST_SKIP returns from the function
// it stands in, so this has to be a macro used in the test body itself.
#define ZELLORA_SKIP_IF(reason)                            \
    do {                                                   \
        if (const char* zelloraSkipReason = (reason))      \
            GTEST_SKIP() << zelloraSkipReason;             \
    } while (false)
