#pragma once
// Tells a screen reader what a key changed, though the focus stays on the
// key: the display lines and markers are labels, and a screen reader
// presents changes only of the object with the focus.

#include <QString>
#include <QWidget>

class Announcer final : public QWidget {
public:
    // A hidden child of parent that holds the latest text; nothing on the
    // face changes. shown: what the X line shows now, not spoken.
    Announcer(QWidget* parent, const QString& shown);

    // The X line now shows text, changed by something other than a key (a
    // paste). Spoken once when the event that changed it is done, and not at
    // all when it ends where it began.
    void Show(const QString& text);

    // What a key changed (KeySpeech): spoken now, though it be what was said
    // last, since each key is confirmed; nothing when empty. shown: what the
    // X line shows now.
    void Tell(const QString& speech, const QString& shown);

    // A key opened a box: once its window is active again, with the focus
    // back on the key, the X line is told once.
    void TellWhenActive(const QString& shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpeakLatest();
    void TellAfterBox();
    void Notify(const QString& text);

    QWidget* notice_ = nullptr;
    QString spoken_;
    QString latest_;
    bool pending_ = false;
    bool afterBox_ = false;
};
