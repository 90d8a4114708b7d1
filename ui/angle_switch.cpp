/*
 * A slider held to 0 and 1 whose accessible name follows its position.
 */
#include "angle_switch.h"

#include <utility>

AngleSwitch::AngleSwitch(QString radians, QString degrees, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), radians_(std::move(radians)), degrees_(std::move(degrees)) {
    setRange(0, 1);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::NoTicks);
    setValue(1);
    // setValue ran before the connection below, so the first name is set here.
    setAccessibleName(Unit());
    connect(this, &QSlider::valueChanged, this, [this] { setAccessibleName(Unit()); });
}
