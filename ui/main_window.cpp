#include "main_window.h"

#include <QAbstractButton>
#include <QApplication>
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
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "accessible_widgets.h"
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

QString SpokenState(const SpokenStates& states, bool on) { return Text(on ? states.on : states.off); }

void SetColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
    if (colour == Colour::Default) return;
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(Rgb(colour)));
    widget->setPalette(palette);
}

QLabel* MakeLabel(const Component& c, QWidget* parent, const QFont& font) {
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
LineLabel* MakeDisplayLine(const Component& c, QWidget* parent, const QFont& font) {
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
AngleSwitch* MakeTrackBar(const Component& c, QWidget* parent) {
    auto* slider = new AngleSwitch(SpokenState(c.spokenStates, false), SpokenState(c.spokenStates, true), parent);
    slider->setGeometry(c.rect);
    return slider;
}

}  // namespace

MainWindow::MainWindow(const FontFamilies& families) {
    InstallAccessibleWidgets();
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
    announcer_->FollowAngleSwitch(*trackBar1_);
    // Once the focus has moved on, so that the change is not read as the
    // key's that had it.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && old == keptDescription_) QTimer::singleShot(0, this, &MainWindow::DescribeKeptKey);
    });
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
    std::vector<std::pair<QLabel*, const Component*>> markers;
    for (const Component& c : Components()) {
        QWidget* parent = c.parent ? byName.value(QString::fromUtf8(c.parent)) : client;
        Q_ASSERT(parent);
        const QFont font = c.font.role == FontRole::Inherited ? parent->font() : MakeFont(families, c.font);
        QWidget* widget = nullptr;
        switch (c.kind) {
        case Kind::Bevel: widget = MakeBevel(c, parent); break;
        case Kind::Panel: widget = MakePanel(c, parent); break;
        case Kind::Label: {
            auto* label = MakeLabel(c, parent, font);
            if (c.markerBit != 0) markers.emplace_back(label, &c);
            widget = label;
            break;
        }
        case Kind::DisplayLine: {
            auto* line = MakeDisplayLine(c, parent, font);
            lines_[static_cast<std::size_t>(c.line)] = line;
            widget = line;
            break;
        }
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
            // The row's key goes with the click: the handler need not ask
            // which button it was.
            if (c.click) {
                Q_ASSERT(c.key);
                connect(button, &QPushButton::clicked, this, [this, key = c.key] { Press(*key); });
            }
            if (c.storesInto || c.recallsFrom) registerKeys_.emplace_back(button, &c);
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

    // R first: the higher bit, and the order their changes are told in.
    Q_ASSERT(markers.size() == markers_.size());
    std::ranges::sort(markers, std::greater{}, [](const auto& marker) { return marker.second->markerBit; });
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        markers_[i] = markers[i].first;
        markerRows_[i] = markers[i].second;
        markers_[i]->setAccessibleName(SpokenState(markerRows_[i]->spokenStates, false));
    }
    // The stack passes each number on from line to line: measured once.
    const TextWidth measure = RememberingWidth(FontMetricsWidth());
    for (LineLabel* line : lines_) line->SetMeasure(measure);
    // Each line repaints only what no later line covers: a later line is
    // opaque, so the rows under it never show.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        QRegion shown(lines_[i]->rect());
        for (std::size_t later = i + 1; later < lines_.size(); ++later) {
            const QLabel* over = lines_[later];
            if (!over->isHidden() && over->autoFillBackground())
                shown -= over->geometry().translated(-lines_[i]->pos());
        }
        lines_[i]->SetShownPart(shown);
    }
    label37_ = lines_[static_cast<std::size_t>(zv71::DisplayLine::LineX)];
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
        if (item.click) connect(action, &QAction::triggered, this, item.click);
        // The item that the clipboard's text enables.
        if (item.click == &MainWindow::N8Click) n8_ = action;
    }
}

// The face goes before the style that draws it.
MainWindow::~MainWindow() {
    // The keys going give the focus away while the window is no longer whole.
    disconnect(focusFollower_);
    delete takeCentralWidget();
}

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
