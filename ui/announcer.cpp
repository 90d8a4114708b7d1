#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>

// Qt 6.8 sends an announcement, which Orca 48 speaks as it is: that is all
// it takes there. Qt 6.4 has no announcement event, and Orca 43 honours live-region
// attributes only in web content and knows no object:announcement. What it
// does present, wherever the focus is, is a notification (the role browsers
// give an ARIA alert) whose showing state turns on; inside a status bar it
// says just the notification's name, without the word "notification". So the
// text is the name of a notification in a status bar, both hidden, and each
// change is sent as the notification hiding and showing again.

namespace {

class Notice final : public QWidget {
public:
    using QWidget::QWidget;
};

QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
    if (auto* bar = dynamic_cast<Announcer*>(object)) return new QAccessibleWidget(bar, QAccessible::StatusBar);
    if (auto* notice = dynamic_cast<Notice*>(object)) return new QAccessibleWidget(notice, QAccessible::Notification);
    return nullptr;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
void Send(QWidget* widget, QAccessible::Event type) {
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}
#endif

}  // namespace

Announcer::Announcer(QWidget* parent, const QString& shown) : QWidget(parent), spoken_(shown), latest_(shown) {
    // Before any name is set: a name change already makes Qt build and keep
    // the accessible object, from whatever factory it knows by then.
    static const bool installed = (QAccessible::installFactory(MakeAccessible), true);
    (void)installed;
    hide();
    setAccessibleName(QStringLiteral("Результат"));
    notice_ = new Notice(this);
    notice_->setAccessibleName(shown);
    window()->installEventFilter(this);
}

void Announcer::Show(const QString& text) {
    latest_ = text;
    if (pending_) return;
    pending_ = true;
    const auto speak = [this] { SpeakLatest(); };
    QMetaObject::invokeMethod(this, speak, Qt::QueuedConnection);
}

void Announcer::SpeakLatest() {
    pending_ = false;
    if (latest_ == spoken_) return;
    spoken_ = latest_;
    Notify(spoken_);
}

void Announcer::Tell(const QString& speech, const QString& shown) {
    spoken_ = latest_ = shown;
    if (!speech.isEmpty()) Notify(speech);
}

void Announcer::TellWhenActive(const QString& shown) {
    latest_ = shown;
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
    Tell(latest_, latest_);
}

void Announcer::Notify(const QString& text) {
    notice_->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(notice_, text);
    QAccessible::updateAccessibility(&event);
#else
    Send(notice_, QAccessible::ObjectHide);
    Send(notice_, QAccessible::ObjectShow);
#endif
}
