#pragma once

#include <array>

// The forward axis (0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z) that an IMU with
// this up axis (SETIMUORIENTATION value 1 to 6) points forward by default;
// 1 (+Y) for any other value.
int defaultForwardAxis(int upAxis);

// Whether the forward axis lies on the up axis (so the pair is no mounting).
bool isForwardAxisParallel(int upAxis, int forwardAxis);

// The rotation (X, Y, Z, whole degrees) from the IMU body frame to the
// vehicle frame once the receiver's own rotation for the up axis is taken
// out of the given angles (degrees, X, Y, Z; rotation order Z, X, Y).
std::array<double, 3> imuOrientationToRotation(double x, double y, double z, int upAxis);
