#include "announcer.h"

#include <QAccessible>
#include <QEvent>

#include "angle_switch.h"
#include "line_label.h"

// Qt 6.8 sends an announcement, which Orca 48 speaks as it is: that is all
// it takes there. Qt 6.4 has no announcement event, and Orca 43 honours live-region
// attributes only in web content and knows no object:announcement. What it
// does present, wherever the focus is, is a notification (the role browsers
// give an ARIA alert) whose showing state turns on; inside a status bar it
// says just the notification's name, without the word "notification". So the
// text is the name of a notification in a status bar, both hidden, and each
// change is sent as the notification hiding and showing again.

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
void Send(QWidget* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}
#endif

}  // namespace

Announcer::Announcer(QWidget* parent, const LineLabel& x)
    : QWidget(parent), x_(x), spoken_(x.Revision()), latest_(x.Revision()), toldRevision_(x.Revision()) {
    hide();
    setAccessibleName(QStringLiteral("Результат"));
    notice_ = new AnnouncerNotice(this);
    window()->installEventFilter(this);
}

AnnouncerNotice::AnnouncerNotice(Announcer* parent) : QWidget(parent), announcer_(*parent) {}

QString AnnouncerNotice::Told() const { return announcer_.Told(); }

// Orca 43 presents neither the switch's new name nor, from Qt 6.4, a value
// other than a number: the unit is told as a key's change is. Qt 6.8 with
// Orca 48 says the switch's new name itself.
void Announcer::FollowAngleSwitch(const AngleSwitch& angleSwitch) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    connect(&angleSwitch, &QSlider::valueChanged, this, [this, &angleSwitch] { Tell(angleSwitch.Unit()); });
#else
    (void)angleSwitch;
#endif
}

QString Announcer::Told() const { return toldX_ ? x_.text() : told_; }

void Announcer::Show() {
    latest_ = x_.Revision();
    if (pending_) return;
    pending_ = true;
    const auto speak = [this] { SpeakLatest(); };
    QMetaObject::invokeMethod(this, speak, Qt::QueuedConnection);
}

void Announcer::SpeakLatest() {
    pending_ = false;
    if (latest_ == spoken_) return;
    spoken_ = latest_;
    Notify(x_.text());
}

void Announcer::Tell(const QString& speech) {
    spoken_ = latest_ = x_.Revision();
    if (!speech.isEmpty()) Notify(speech);
}

void Announcer::TellWhenActive() {
    latest_ = x_.Revision();
    afterBox_ = true;
    // Queued, so that the screen reader has presented the focus first.
    if (window()->isActiveWindow())
        QMetaObject::invokeMethod(
            this, [this] { TellAfterBox(); }, Qt::QueuedConnection);
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    if (afterBox_ && event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(
            this, [this] { TellAfterBox(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void Announcer::TellAfterBox() {
    if (!afterBox_) return;
    afterBox_ = false;
    Tell(x_.text());
}

void Announcer::Notify(const QString& text) {
    const QString x = x_.text();
    const bool isX = text.constData() == x.constData() && text.size() == x.size();
    const bool renamed = isX ? !toldX_ || toldRevision_ != x_.Revision() : toldX_ || told_ != text;
    toldX_ = isX;
    told_ = isX ? QString() : text;
    toldRevision_ = x_.Revision();
    if (renamed) {
        QAccessibleEvent event(notice_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(notice_, text);
    QAccessible::updateAccessibility(&event);
#else
    Send(notice_, QAccessible::ObjectHide);
    Send(notice_, QAccessible::ObjectShow);
#endif
}
