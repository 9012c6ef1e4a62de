#pragma once

// The one factor by which every handshake wait and time-out of the devices is
// multiplied. The product keeps 1.0; tests lower it so that a 120000 ms
// identifier wait runs in a fraction of a second. Set it on the GUI thread
// before a handshake starts.
class CTimeScale
{
public:
    static double factor();
    static void setFactor(double factor);

    // `productMs` scaled, never below 1 ms.
    static int scaled(int productMs);
};
