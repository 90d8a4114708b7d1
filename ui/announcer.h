#pragma once
// Tells a screen reader what the X line shows after each key, though the
// focus stays on the key: the line itself is a label, and a screen reader
// presents changes only of the object with the focus.

#include <QString>
#include <QWidget>

class Announcer final : public QWidget {
public:
    // A hidden child of parent that holds the latest text; nothing on the
    // face changes. shown: what the X line shows now, not spoken.
    Announcer(QWidget* parent, const QString& shown);

    // The X line now shows text. Spoken once when the event that changed it
    // is done, so that a key that rewrites the line several times is heard
    // once, and not at all when it ends where it began.
    void Show(const QString& text);

private:
    void SpeakLatest();

    QWidget* notice_ = nullptr;
    QString spoken_;
    QString latest_;
    bool pending_ = false;
};
