/*
 * Losing the focus draws the key into two off-screen images, one with the focus state and one
 * without. If their pixels match, the base class handles the event with updates disabled, so no
 * repaint follows. Answers are kept in looks_ until the style, palette or font changes.
 */
#include "key_button.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

QImage Drawn(const QStyleOptionButton& option, const QPushButton& key, qreal devicePixelRatio) {
    QImage image(key.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(key.font());
    painter.setPen(key.palette().color(key.foregroundRole()));
    key.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &key);
    return image;
}

}  // namespace

void KeyButton::focusOutEvent(QFocusEvent* event) {
    // A key held down comes up here, and that repaint is needed.
    if (isDown() || testAttribute(Qt::WA_UpdatesDisabled) || !FocusLeavesLookAlone()) {
        QPushButton::focusOutEvent(event);
        return;
    }
    // Everything else that losing the focus does, done; only its repaint is
    // left out, which would draw the same pixels again.
    setAttribute(Qt::WA_UpdatesDisabled);
    QPushButton::focusOutEvent(event);
    // The attribute is cleared directly because setUpdatesEnabled(true) would itself ask for a
    // repaint. False is the right value to restore, since a key whose updates were already
    // disabled returned above.
    setAttribute(Qt::WA_UpdatesDisabled, false);
}

void KeyButton::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    // None of these three is stored in a Look, so an old answer would still match after the
    // drawing had changed.
    case QEvent::FontChange: looks_.clear(); break;
    default: break;
    }
    QPushButton::changeEvent(event);
}

bool KeyButton::FocusLeavesLookAlone() {
    QStyleOptionButton option;
    initStyleOption(&option);
    // Focus is masked out so that one entry serves the key whether or not it has the focus now.
    const QStyle::State state = option.state & ~QStyle::State_HasFocus;
    const qreal dpr = devicePixelRatioF();
    const auto known = std::ranges::find_if(looks_, [&](const Look& look) {
        return look.state == state && look.size == size() && look.text == text() && look.devicePixelRatio == dpr;
    });
    if (known != looks_.end()) return known->focusLeavesLookAlone;
    option.state = state;
    const QImage without = Drawn(option, *this, dpr);
    option.state = state | QStyle::State_HasFocus;
    const bool same = Drawn(option, *this, dpr) == without;
    looks_.push_back({state, size(), text(), dpr, same});
    return same;
}
