#pragma once
// A calculator key: a push button that skips the repaint of losing the focus
// when the style draws the focus the same as no focus, as it does for a
// click with the mouse. The click then paints two keys, not three.

#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStyle>
#include <vector>

class KeyButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Whether the key looks the same with and without the focus, as it
    // stands now; decided once per look by drawing both.
    bool FocusLeavesLookAlone();

    struct Look {
        QStyle::State state;  // without State_HasFocus
        QSize size;
        QString text;
        qreal devicePixelRatio;
        bool focusLeavesLookAlone;
    };
    std::vector<Look> looks_;
};
