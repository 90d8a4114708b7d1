#pragma once
// Looking at the window's own picture: the client area as grabbed, and
// whether the calculator's identity colours are where they belong.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <cmath>
#include <cstdlib>

// The client area as it is painted, in device pixels.
inline QImage Picture(QWidget* client) { return client->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Whether any device pixel of the logical rectangle has exactly this colour.
inline bool Shows(const QImage& picture, QRect logical, QRgb colour) {
    const qreal dpr = picture.devicePixelRatio();
    const QRect device(QPoint(qRound(logical.x() * dpr), qRound(logical.y() * dpr)),
                       QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)));
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (picture.valid(x, y) && picture.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// Whether every device pixel of the logical rectangle has this colour.
inline bool Fills(const QImage& picture, QRect logical, QRgb colour) {
    const qreal dpr = picture.devicePixelRatio();
    for (int y = qRound(logical.top() * dpr); y < qRound((logical.bottom() + 1) * dpr); ++y) {
        for (int x = qRound(logical.left() * dpr); x < qRound((logical.right() + 1) * dpr); ++x) {
            if (!picture.valid(x, y) || picture.pixel(x, y) != colour) return false;
        }
    }
    return true;
}

// Whether some device pixel of the logical rectangle is text of this colour
// on that background: the colour itself or, antialiased, a blend of the two
// at least halfway towards the colour.
inline bool ShowsText(const QImage& picture, QRect logical, QRgb colour, QRgb background) {
    const qreal dpr = picture.devicePixelRatio();
    const int channels[3][2] = {
        {qRed(colour), qRed(background)}, {qGreen(colour), qGreen(background)}, {qBlue(colour), qBlue(background)}};
    for (int y = qRound(logical.top() * dpr); y < qRound((logical.bottom() + 1) * dpr); ++y) {
        for (int x = qRound(logical.left() * dpr); x < qRound((logical.right() + 1) * dpr); ++x) {
            if (!picture.valid(x, y)) continue;
            const QRgb p = picture.pixel(x, y);
            const int seen[3] = {qRed(p), qGreen(p), qBlue(p)};
            // One blend factor t for all three channels, within rounding.
            double t = -1;
            bool blend = true;
            for (int i = 0; i < 3 && blend; ++i) {
                const int span = channels[i][0] - channels[i][1];
                if (span == 0) {
                    blend = std::abs(seen[i] - channels[i][1]) <= 2;
                    continue;
                }
                const double ti = double(seen[i] - channels[i][1]) / span;
                if (t < 0) t = ti;
                blend = std::abs(ti - t) * std::abs(span) <= 3;
            }
            if (blend && t >= 0.5 && t <= 1.02) return true;
        }
    }
    return false;
}

struct IdentityColour {
    const char* what;
    QRect where;  // client-area logical pixels
    QRgb colour;
    bool filled;  // the whole area, or else text on the background
    QRgb background = 0;
};

// At start: "0" on the Y and X lines, the legends, "Cx" and "Cf".
inline constexpr IdentityColour kIdentityColours[] = {
    {"silver face", {4, 120, 8, 100}, qRgb(192, 192, 192), true},
    {"black display", {20, 20, 100, 44}, qRgb(0, 0, 0), true},
    {"green Y line", {150, 16, 60, 25}, qRgb(0, 128, 0), false, qRgb(0, 0, 0)},
    {"lime X line", {150, 40, 60, 25}, qRgb(0, 255, 0), false, qRgb(0, 0, 0)},
    {"olive legend sin", {16, 114, 26, 18}, qRgb(128, 128, 0), false, qRgb(192, 192, 192)},
    {"maroon Cf", {151, 233, 11, 14}, qRgb(128, 0, 0), false, qRgb(192, 192, 192)},
    {"red Cx", {146, 250, 22, 22}, qRgb(255, 0, 0), false, qRgb(192, 192, 192)},
    {"black register letter", {112, 272, 26, 17}, qRgb(0, 0, 0), false, qRgb(192, 192, 192)},
};
