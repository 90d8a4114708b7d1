#pragma once
// TrackBar1, the two-position angle switch. A screen reader hears where it
// stands as the unit it selects, its name and its value alike, never as the
// number 0 or 1.

#include <QSlider>
#include <QString>

class AngleSwitch final : public QSlider {
public:
    // radians, degrees: what each position is called; it starts at degrees.
    AngleSwitch(QString radians, QString degrees, QWidget* parent);

    QString Unit() const { return value() == 0 ? radians_ : degrees_; }

private:
    QString radians_;
    QString degrees_;
};
