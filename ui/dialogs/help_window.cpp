#include "help_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QStringList>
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

// The first that is installed draws the text; the later ones keep its metrics.
// Only installed ones are named: a missing family costs Qt a look-up of its
// aliases and substitutes at start-up.
QStringList FontFamilies() {
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& family :
         {u"MS Sans Serif"_s, QString::fromUtf8(kLiberationSans), u"Arial"_s, QString::fromUtf8(kDejaVuSans)}) {
        if (installed.contains(family)) families << family;
    }
    return families;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Краткая справка"_s);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kHelpLayout.client);

    QFont font;
    font.setFamilies(FontFamilies());
    font.setPixelSize(kHelpLayout.fontPixels);
    setFont(font);

    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(u"Memo1"_s);
    memo->setGeometry(kHelpLayout.memo);
    memo->setReadOnly(true);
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
