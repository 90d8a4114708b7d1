#include "accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "angle_switch.h"
#include "announcer.h"
#include "line_label.h"

namespace {

// Qt's slider offers the position as a number through the value interface,
// and that is what a screen reader speaks: this one offers no number, and
// its name, which a screen reader presents when it changes on the focused
// control, says the unit.
class AngleSwitchAccessible final : public QAccessibleWidget {
public:
    explicit AngleSwitchAccessible(AngleSwitch* angleSwitch) : QAccessibleWidget(angleSwitch, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<const AngleSwitch*>(object())->Unit();
        return QAccessibleWidget::text(t);
    }
};

// The line's text, read when a screen reader asks, so that a digit costs no
// copy of the whole line for a name that nobody reads.
class LineAccessible final : public QAccessibleWidget {
public:
    explicit LineAccessible(LineLabel* line) : QAccessibleWidget(line, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const LineLabel*>(widget())->SpokenText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// Named by what was told last, read when asked.
class NoticeAccessible final : public QAccessibleWidget {
public:
    explicit NoticeAccessible(AnnouncerNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const AnnouncerNotice*>(widget())->Told();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
    if (auto* line = dynamic_cast<LineLabel*>(object)) return new LineAccessible(line);
    if (auto* angleSwitch = dynamic_cast<AngleSwitch*>(object)) return new AngleSwitchAccessible(angleSwitch);
    if (auto* bar = dynamic_cast<Announcer*>(object)) return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (auto* notice = dynamic_cast<AnnouncerNotice*>(object)) return new NoticeAccessible(notice);
    return nullptr;
}

}  // namespace

void InstallAccessibleWidgets() {
    static const bool installed = (QAccessible::installFactory(MakeAccessible), true);
    (void)installed;
}
