#include "main_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSlider>
#include <QStyle>

#include "angle_switch.h"
#include "announcer.h"
#include "app_icon.h"
#include "clipboard_fetch.h"
#include "container_names.h"
#include "desktop_identity.h"
#include "face_style.h"
#include "help_window.h"
#include "key_button.h"
#include "layout_table.h"
#include "line_label.h"
#include "locale_separator.h"

namespace {

QString Text(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

QColor Of(Colour colour) { return QColor(Rgb(colour)); }

// Every role in every group, so that neither the style nor the desktop's
// palette reaches the face; children inherit it whole.
QPalette MakeFacePalette() {
    QPalette palette(Of(kFacePalette.face), Of(kFacePalette.face));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText})
        palette.setColor(role, Of(kFacePalette.text));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, Of(kFacePalette.disabledText));
    palette.setColor(QPalette::PlaceholderText, Of(kFacePalette.disabledText));
    palette.setColor(QPalette::Base, Of(kFacePalette.field));
    palette.setColor(QPalette::AlternateBase, Of(kFacePalette.face));
    palette.setColor(QPalette::ToolTipBase, Of(kFacePalette.field));
    palette.setColor(QPalette::Highlight, Of(kFacePalette.highlight));
    palette.setColor(QPalette::HighlightedText, Of(kFacePalette.highlightedText));
    palette.setColor(QPalette::Link, Of(kFacePalette.highlight));
    palette.setColor(QPalette::LinkVisited, Of(kFacePalette.highlight));
    palette.setColor(QPalette::BrightText, Of(kFacePalette.highlightedText));
    return palette;
}

const SpokenStates* FindSpokenStates(const QString& name) {
    for (const SpokenStates& states : SpokenStateNames()) {
        if (name == QLatin1StringView(states.name)) return &states;
    }
    return nullptr;
}

QString SpokenState(const SpokenStates* states, bool on) { return Text(on ? states->on : states->off); }

using KeyClick = void (MainWindow::*)(const zv71::KeyInfo&);
using MenuClick = void (MainWindow::*)();

// The member that the layout table names; nullptr for None. A switch, so
// that a name added to the table without its member does not compile.
KeyClick Member(KeyHandler handler) {
    switch (handler) {
    case KeyHandler::Button1Click: return &MainWindow::Button1Click;
    case KeyHandler::Button11Click: return &MainWindow::Button11Click;
    case KeyHandler::Button12Click: return &MainWindow::Button12Click;
    case KeyHandler::Button13Click: return &MainWindow::Button13Click;
    case KeyHandler::BitBtn1Click: return &MainWindow::BitBtn1Click;
    case KeyHandler::Button26Click: return &MainWindow::Button26Click;
    case KeyHandler::Button22Click: return &MainWindow::Button22Click;
    case KeyHandler::Button23Click: return &MainWindow::Button23Click;
    case KeyHandler::Button20Click: return &MainWindow::Button20Click;
    case KeyHandler::Button18Click: return &MainWindow::Button18Click;
    case KeyHandler::Button19Click: return &MainWindow::Button19Click;
    case KeyHandler::Button17Click: return &MainWindow::Button17Click;
    case KeyHandler::Button15Click: return &MainWindow::Button15Click;
    case KeyHandler::Button16Click: return &MainWindow::Button16Click;
    case KeyHandler::Button28Click: return &MainWindow::Button28Click;
    case KeyHandler::Button29Click: return &MainWindow::Button29Click;
    case KeyHandler::Button30Click: return &MainWindow::Button30Click;
    case KeyHandler::Button31Click: return &MainWindow::Button31Click;
    case KeyHandler::Button14Click: return &MainWindow::Button14Click;
    case KeyHandler::None: break;
    }
    return nullptr;
}

MenuClick Member(MenuHandler handler) {
    switch (handler) {
    case MenuHandler::N4Click: return &MainWindow::N4Click;
    case MenuHandler::N8Click: return &MainWindow::N8Click;
    case MenuHandler::N11Click: return &MainWindow::N11Click;
    case MenuHandler::N10Click: return &MainWindow::N10Click;
    case MenuHandler::N7Click: return &MainWindow::N7Click;
    case MenuHandler::None: break;
    }
    return nullptr;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
    if (colour == Colour::Default) return;
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(Rgb(colour)));
    widget->setPalette(palette);
}

QWidget* MakeLabel(const Component& c, QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAlignment(c.align);
    label->setFont(font);
    label->setText(Text(c.text));
    SetColour(label, QPalette::WindowText, c.textColour);
    if (c.sizing != Sizing::Fixed) {
        const QFontMetrics metrics(font);
        const QSize size(metrics.horizontalAdvance(label->text()), metrics.height());
        const int left = c.sizing == Sizing::FitTextToRight ? c.rect.x() - size.width() : c.rect.x();
        label->setGeometry(QRect(QPoint(left, c.rect.y()), size));
    } else {
        label->setGeometry(c.rect);
    }
    return label;
}

// A display line starts empty; the core writes it at start-up.
QWidget* MakeDisplayLine(const Component& c, QWidget* parent, const QFont& font) {
    auto* line = new LineLabel(parent, font, c.rect, Text(c.accessibleName));
    line->setAlignment(c.align);
    SetColour(line, QPalette::WindowText, c.textColour);
    return line;
}

QWidget* MakePanel(const Component& c, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(c.bevelWidth);
    panel->setGeometry(c.rect);
    return panel;
}

QWidget* MakeBevel(const Component& c, QWidget* parent) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bevel->setGeometry(c.rect);
    // The etched line runs along the top edge, not through the middle.
    bevel->setFrameRect(QRect(0, 0, c.rect.width(), 2));
    return bevel;
}

// A legend that a key partly covers has nothing to draw under the key, yet
// Qt would lay out and draw its text again each time the key repaints.
void ClipUnderKeys(QLabel* legend) {
    const QObjectList& siblings = legend->parentWidget()->children();
    QRegion shown(legend->rect());
    for (qsizetype i = siblings.indexOf(legend) + 1; i < siblings.size(); ++i) {
        const auto* key = qobject_cast<const QAbstractButton*>(siblings[i]);
        if (key && !key->isHidden()) shown -= key->geometry().translated(-legend->pos());
    }
    if (shown != QRegion(legend->rect())) legend->setMask(shown);
}

// Starts at degrees; spoken as the unit of its position.
QSlider* MakeTrackBar(const Component& c, QWidget* parent) {
    const SpokenStates* units = FindSpokenStates(QString::fromUtf8(c.name));
    Q_ASSERT(units);
    auto* slider = new AngleSwitch(SpokenState(units, false), SpokenState(units, true), parent);
    slider->setGeometry(c.rect);
    return slider;
}

}  // namespace

MainWindow::MainWindow(const FontFamilies& families) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    // The application's, when the program has given it one: the same
    // picture, not read and scaled a second time.
    const QIcon shared = QGuiApplication::windowIcon();
    setWindowIcon(shared.isNull() ? AppIcon() : shared);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    machine.separator = LocaleSeparator(QLocale());
    BuildComponents(families);
    BuildMenus();
    NameContainers(*this);

    // Fixed at the client area plus whatever height the menu bar takes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());

    zv71::StartUp(machine);
    // Last in the client area, so that every component keeps its place in
    // the accessible tree.
    announcer_ = new Announcer(centralWidget(), *label37_);
    faceStyle_ = MakeFaceStyle();
    UseFaceStyle(*centralWidget(), *faceStyle_);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Orca 43 presents neither the switch's new name nor, from Qt 6.4, a
    // value other than a number: the unit is told as a key's change is. Qt
    // 6.8 with Orca 48 says the switch's new name itself.
    connect(trackBar1_, &QSlider::valueChanged, this,
            [this] { announcer_->Tell(static_cast<const AngleSwitch*>(trackBar1_)->Unit()); });
#endif
}

void MainWindow::BuildComponents(const FontFamilies& families) {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->setFont(MakeFont(families, kWindowFont));
    client->setAutoFillBackground(true);
    client->setPalette(MakeFacePalette());
    client->setContextMenuPolicy(Qt::PreventContextMenu);
    setCentralWidget(client);

    QHash<QString, QWidget*> byName;
    for (const Component& c : Components()) {
        QWidget* parent = c.parent ? byName.value(QString::fromUtf8(c.parent)) : client;
        Q_ASSERT(parent);
        const QFont font = c.font.role == FontRole::Inherited ? parent->font() : MakeFont(families, c.font);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case Kind::Bevel: widget = MakeBevel(c, parent); break;
        case Kind::Panel: widget = MakePanel(c, parent); break;
        case Kind::Label: widget = MakeLabel(c, parent, font); break;
        case Kind::DisplayLine: widget = MakeDisplayLine(c, parent, font); break;
        case Kind::TrackBar: widget = trackBar1_ = MakeTrackBar(c, parent); break;
        case Kind::Button:
        case Kind::BitButton: {
            auto* button = new KeyButton(Text(c.text), parent);
            button->setAutoDefault(false);
            QFont face = font;
            // One character has nothing to shape, and the shaper is half the
            // cost of painting a key. The bold keys' few letters draw the
            // same unshaped, so their face needs no shaped twin at the first
            // paint.
            if (button->text().size() == 1 || face.bold()) face.setStyleStrategy(QFont::PreferNoShaping);
            button->setFont(face);
            button->setGeometry(c.rect);
            SetColour(button, QPalette::ButtonText, c.textColour);
            if (c.tag >= 0) button->setProperty("Tag", c.tag);
            // The row's key goes with the click: the handler need not ask
            // which button it was.
            if (const KeyClick click = Member(c.click)) {
                Q_ASSERT(c.key);
                connect(button, &QPushButton::clicked, this, [this, click, key = c.key] { (this->*click)(*key); });
            }
            widget = button;
            break;
        }
        }
        widget->setObjectName(QString::fromUtf8(c.name));
        if (c.fill != Colour::Default) {
            widget->setAutoFillBackground(true);
            SetColour(widget, QPalette::Window, c.fill);
        }
        if (c.accessibleName) widget->setAccessibleName(Text(c.accessibleName));
        if (c.accessibleDescription) widget->setAccessibleDescription(Text(c.accessibleDescription));
        widget->setEnabled(c.enabled);
        if (!c.shown) widget->hide();
        byName.insert(widget->objectName(), widget);
    }

    const auto label = [&](const char* name) { return static_cast<QLabel*>(byName.value(QString::fromUtf8(name))); };
    const auto line = [&](const char* name) { return static_cast<LineLabel*>(byName.value(QString::fromUtf8(name))); };
    lines_ = {line("Label34"), line("Label35"), line("Label36"), line("Label37")};
    markers_ = {label("Label39"), label("Label40"), label("Label41"), label("Label42")};
    // The stack passes each number on from line to line: measured once.
    const TextWidth measure = RememberingWidth(FontMetricsWidth());
    for (LineLabel* line : lines_) line->SetMeasure(measure);
    // Each line repaints only what no later line covers: a later line is
    // opaque, so the rows under it never show.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        QRegion shown(lines_[i]->rect());
        for (std::size_t later = i + 1; later < lines_.size(); ++later) {
            const QLabel* over = lines_[later];
            if (!over->isHidden() && over->autoFillBackground()) shown -= over->geometry().translated(-lines_[i]->pos());
        }
        lines_[i]->SetShownPart(shown);
    }
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        markerNames_[i] = FindSpokenStates(markers_[i]->objectName());
        Q_ASSERT(markerNames_[i]);
        markers_[i]->setAccessibleName(SpokenState(markerNames_[i], false));
    }
    label37_ = lines_[3];
    label37_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label37_, &QWidget::customContextMenuRequested, this, &MainWindow::OpenPopupMenu1);

    for (QLabel* legend : client->findChildren<QLabel*>()) {
        if (!legend->autoFillBackground()) ClipUnderKeys(legend);
    }

    QWidget* previous = nullptr;
    for (const char* name : TabOrder()) {
        QWidget* next = byName.value(QString::fromUtf8(name));
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
    byName.value(QString::fromUtf8(TabOrder().front()))->setFocus();
}

void MainWindow::BuildMenus() {
    QMenuBar* mainMenu1 = menuBar();
    mainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    // A text still on its way when the pop-up closes is no longer wanted.
    clipboard_ = std::make_unique<ClipboardFetch>();
    connect(popupMenu1_, &QMenu::aboutToHide, this, [this] { clipboard_->Cancel(); });

    QHash<QString, QMenu*> menus{{popupMenu1_->objectName(), popupMenu1_}};
    for (const MenuItem& item : MenuItems()) {
        const QString name = QString::fromUtf8(item.name);
        const QString parent = QString::fromUtf8(item.parent);
        if (parent == mainMenu1->objectName()) {
            QMenu* menu = mainMenu1->addMenu(Text(item.caption));
            menu->setObjectName(name);
            menus.insert(name, menu);
            continue;
        }
        QMenu* menu = menus.value(parent);
        QAction* action = qstrcmp(item.caption, "-") == 0 ? menu->addSeparator() : menu->addAction(Text(item.caption));
        action->setObjectName(name);
        action->setEnabled(item.enabled);
        // Connected first, so that the help window exists when N10Click runs.
        if (name == QLatin1StringView("N10")) connect(action, &QAction::triggered, this, &MainWindow::CreateHelpWindow);
        if (const MenuClick click = Member(item.click)) connect(action, &QAction::triggered, this, click);
        if (name == QLatin1StringView("N8")) n8_ = action;
    }
}

// The face goes before the style that draws it.
MainWindow::~MainWindow() { delete takeCentralWidget(); }

// Hidden until asked for, so it costs nothing at start-up. Without a parent,
// as a window of its own, like the one a caller may attach.
void MainWindow::CreateHelpWindow() {
    if (form2_) return;
    ownForm2_ = std::make_unique<HelpWindow>();
    form2_ = ownForm2_.get();
}

void MainWindow::OpenPopupMenu1(const QPoint& pos) {
    if (PopupMenu1Popup()) popupMenu1_->popup(label37_->mapToGlobal(pos));
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) machine.separator = LocaleSeparator(QLocale());
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the calculator ends the program, help window or not.
    event->accept();
    N7Click();
}
