/*
 * Relates IMU axis codes to each other and to rotation angles, without state. Two switches give
 * the default forward axis and reject a parallel one. imuOrientationToRotation turns the given
 * angles and the up axis's angles into matrices, multiplies one by the transpose of the other and
 * reads whole-degree angles back from the product.
 */
#include "FusorOrientationMaths.h"

#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Rotation of angles a, b, c (radians) about X, Y and Z, order Z, X, Y.
Matrix rotation(double a, double b, double c)
{
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    return {{{cc * cb - sb * sa * sc, cc * sa * sb + sc * cb, -ca * sb},
             {-ca * sc, ca * cc, sa},
             {cb * sa * sc + cc * sb, sc * sb - cc * cb * sa, cb * ca}}};
}

// To three decimals downwards, then to the nearest whole, halves away from zero.
double roundedWhole(double value)
{
    // The floor makes the halves uneven around zero: 0.4999 becomes 0.499 and then 0, but -0.4999
    // becomes -0.5 and then -1.
    return std::round(std::floor(1000.0 * value) / 1000.0);
}

} // namespace

int defaultForwardAxis(int upAxis)
{
    switch (upAxis) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 0;
    case 4: return 2;
    case 5: return 1;
    case 6: return 0;
    default: return 1;
    }
}

bool isForwardAxisParallel(int upAxis, int forwardAxis)
{
    // Each up axis excludes both directions of its own line. Automatic (0) and unknown codes
    // exclude nothing.
    switch (upAxis) {
    case 1:
    case 2: return forwardAxis == 0 || forwardAxis == 3;
    case 3:
    case 4: return forwardAxis == 1 || forwardAxis == 4;
    case 5:
    case 6: return forwardAxis == 2 || forwardAxis == 5;
    default: return false;
    }
}

std::array<double, 3> imuOrientationToRotation(double x, double y, double z, int upAxis)
{
    constexpr double kToRadians = 0.0174533;
    constexpr double kExactToRadians = 0.017453292519943295;
    constexpr double kToDegrees = 57.2958;
    double up[3] = {0, 0, 0};
    switch (upAxis) {
    case 1: up[0] = 90; up[1] = 90; break;
    case 2: up[1] = -90; break;
    case 3: up[1] = -90; up[2] = -90; break;
    case 4: up[0] = 90; break;
    case 6: up[1] = 180; up[2] = -90; break;
    default: break;
    }
    const Matrix a = rotation(x * kToRadians, y * kToRadians, z * kToRadians);
    const Matrix b = rotation(up[0] * kExactToRadians, up[1] * kExactToRadians, up[2] * kExactToRadians);
    // The transpose of a rotation matrix is its inverse. For up axis 5, B is the identity, so
    // angles (0, 0, 90) come back as (0, 0, -90).
    Matrix t{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += b[i][k] * a[j][k];   // B times the transpose of A
            t[i][j] = sum;
        }
    }
    const double s = roundedWhole(t[1][0]);
    double first = -s;
    // Negating a zero gives -0.0, and atan2(-0.0, -1) is -180 degrees where atan2(0.0, -1) is
    // +180.
    if (first == 0.0)
        first = 0.0;   // positive zero
    const double rz = std::atan2(first, t[1][1]);
    // In the layout rotation() builds, once rz is the Z angle, u and v reduce to cos(ry) and
    // sin(ry), and the difference passed for rx to cos(rx).
    const double u = t[0][0] * std::cos(rz) + t[0][1] * std::sin(rz);
    const double v = t[2][0] * std::cos(rz) + t[2][1] * std::sin(rz);
    const double ry = std::atan2(v, u);
    const double rx = std::atan2(t[1][2], t[2][2] * u - t[0][2] * v);
    // Adding 0.0 turns a rounded -0.0 into plain zero.
    return {roundedWhole(rx * kToDegrees) + 0.0, roundedWhole(ry * kToDegrees) + 0.0,
            roundedWhole(rz * kToDegrees) + 0.0};
}
