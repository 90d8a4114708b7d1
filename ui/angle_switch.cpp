#include "angle_switch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <utility>

// Qt's slider offers the position as a number through the value interface,
// and that is what a screen reader speaks: this one offers no number, and
// its name, which a screen reader presents when it changes on the focused
// control, says the unit.

namespace {

class AngleSwitchAccessible final : public QAccessibleWidget {
public:
    explicit AngleSwitchAccessible(AngleSwitch* angleSwitch) : QAccessibleWidget(angleSwitch, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<const AngleSwitch*>(object())->Unit();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
    if (auto* angleSwitch = dynamic_cast<AngleSwitch*>(object)) return new AngleSwitchAccessible(angleSwitch);
    return nullptr;
}

}  // namespace

AngleSwitch::AngleSwitch(QString radians, QString degrees, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), radians_(std::move(radians)), degrees_(std::move(degrees)) {
    static const bool installed = (QAccessible::installFactory(MakeAccessible), true);
    (void)installed;
    setRange(0, 1);
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::NoTicks);
    setValue(1);
    setAccessibleName(Unit());
    connect(this, &QSlider::valueChanged, this, [this] { setAccessibleName(Unit()); });
}
