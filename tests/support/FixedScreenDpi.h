#pragma once

#include <memory>

#include "ScreenDpi.h"

// Gives screenDpi() a fixed value while the object lives, then the platform's
// own source again. Widgets read the scale when they are built: make them
// after this.
class FixedScreenDpi
{
public:
    explicit FixedScreenDpi(int dpi) { setAppliedDpiSource(std::make_unique<Source>(dpi)); }
    ~FixedScreenDpi() { setAppliedDpiSource(nullptr); }
    FixedScreenDpi(const FixedScreenDpi&) = delete;
    FixedScreenDpi& operator=(const FixedScreenDpi&) = delete;

private:
    class Source : public IAppliedDpiSource
    {
    public:
        explicit Source(int dpi) : m_dpi(dpi) {}
        QVariant appliedDpi() const override { return m_dpi; }

    private:
        int m_dpi;
    };
};
