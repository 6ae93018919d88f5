// SPDX-License-Identifier: MIT
// The large suit signs of the aces, as equations rather than pixel art, so
// that one shape serves every box size.
#include "Glyphs.h"

#include <cmath>

namespace tarvel::cardart {

namespace {

// The heart curve (x^2 + y^2 - 1)^3 = x^2 y^3, filled: the heart and the spade's
// blade are this, stretched and turned.
bool InHeartCurve(double x, double y) {
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

}  // namespace

bool InSuitShape(int suit, double u, double v) {
    switch (suit) {
        case kDiamonds:
            return std::abs(u) + std::abs(v) <= 1.0;
        case kHearts:
            return InHeartCurve(1.14 * u, 0.118 - 1.118 * v);
        case kSpades: {
            // A heart upside down, on a stem that flares into a foot.
            if (v <= 0.5 && InHeartCurve(1.14 * u, -1.0 + (v + 1.0) / 1.5 * 2.236)) return true;
            const double t = (v - 0.3) / 0.7;
            return v >= 0.3 && std::abs(u) <= 0.07 + 0.33 * t * t;
        }
        default: {
            // Clubs: three round leaves about a knot, on a stem that flares into a foot.
            const auto inCircle = [&](double cu, double cv, double r) {
                return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
            };
            if (inCircle(0.0, -0.52, 0.46) || inCircle(-0.52, 0.1, 0.46) || inCircle(0.52, 0.1, 0.46)) {
                return true;
            }
            if (std::abs(u) <= 0.22 && v >= -0.3 && v <= 0.3) return true;
            const double t = (v - 0.25) / 0.75;
            return v >= 0.25 && std::abs(u) <= 0.07 + 0.33 * t * t;
        }
    }
}

}  // namespace tarvel::cardart
