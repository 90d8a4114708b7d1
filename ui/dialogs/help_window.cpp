/*
 * Builds the help page once, in the constructor, and leaves it hidden; ShowInFront then shows it
 * as often as it is asked for. The read-only memo fills nearly the whole fixed-size window and is
 * its focus proxy, so keyPressEvent gets the keys that the memo passes on.
 */
#include "help_window.h"

#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QTextOption>

#include "help_text.h"
#include "stand_in_fonts.h"

using namespace Qt::StringLiterals;

namespace {

struct HelpLayout {
    QSize client;
    QRect memo;
    int fontPixels;
};

// Pixels at 96 dots per inch; Qt scales them on denser screens.
constexpr HelpLayout kHelpLayout{{420, 464}, {0, 8, 417, 449}, 11};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Краткая справка"_s);
    // Takes the window out of those Qt counts when it decides whether the last one has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kHelpLayout.client);

    // The face's sans-serif, as the form draws both in "MS Sans Serif".
    QFont font;
    font.setFamilies(InstalledSansSerif());
    // In pixels like the layout, since the text has to fit a memo of fixed size without scroll
    // bars.
    font.setPixelSize(kHelpLayout.fontPixels);
    setFont(font);

    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    // Base is the memo's own background; with the colour of Window the two look like one surface.
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(u"Memo1"_s);
    memo->setGeometry(kHelpLayout.memo);
    memo->setReadOnly(true);
    // After setReadOnly, which sets these flags itself and would drop selecting by keyboard.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setAccessibleName(windowTitle());
    memo->setPlainText(HelpLines().join(u'\n'));
    setFocusProxy(memo);

    if (const QScreen* where = screen()) {
        QRect place(QPoint(), kHelpLayout.client);
        place.moveCenter(where->availableGeometry().center());
        move(place.topLeft());
    }
}

void HelpWindow::ShowInFront() {
    // To Qt a minimized window is already visible, so show() alone would leave it minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
